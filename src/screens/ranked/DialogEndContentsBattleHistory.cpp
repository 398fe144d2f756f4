/*
 * Shows two records side by side, the current season's and the best one, each drawn by the same
 * `_fill` under its own root node. `setup` loads the layout before `renew` writes into it, and
 * opens the window last. Closing plays a sound and removes the dialog.
 */
#include "screens/ranked/DialogEndContentsBattleHistory.h"

#include "base/sound/SoundUtils.h"
#include "base/text/FormatText.h"
#include "base/text/SystemMessage.h"
#include "data/events/EndContentsData.h"
#include "engine/actions/Actions.h"
#include "ui/Ui.h"

using namespace engine;

namespace {

constexpr int32_t MESSAGE_TITLE = 200000;
constexpr int32_t SHOWN_MOST = 99999;
constexpr const char* DASH = "-";

}  // namespace

void DialogEndContentsBattleHistory::setup(bool isBetweenSeasons)
{
    _content = ui::load(CSB_FILE);
    setupScrollWindow(ScrollFrameParts::FRAME_L, "pq_ScrollFrame_L", "fade", messageText(MESSAGE_TITLE), false, true);
    setTouchManager(&_lock);
    setName("BattleHistory");
    // The closing callback plays the sound, so the back key gets none of its own.
    _backKeySound = SE_NONE;
    renew(isBetweenSeasons);
    setupCommonButton("//root/pq_Button1/Button", [this] { closeScrollDialog(); });
    setClosingCallback([this] {
        SoundUtils::playSe(SE_SYS_OK);
        runAction(act::removeSelf());
    });
    openScrollDialog();
}

void DialogEndContentsBattleHistory::renew(bool isBetweenSeasons)
{
    EndContentsData& ranked = *EndContentsData::getInstance();
    const ResponseEndContentsRecord& current = ranked.getCurrentRecord();
    const ResponseEndContentsRecord& best = ranked.getBestRecord();
    // The season's record is dashed only between seasons; during one, a player without a battle
    // sees zeros. The best record is dashed whenever it has no battles.
    _fill("root/SeasonRecord_Node/", current, isBetweenSeasons && current.play_count < 1);
    _fill("root/TopRecord_Node/", best, best.play_count < 1);
}

void DialogEndContentsBattleHistory::_fill(const std::string& under, const ResponseEndContentsRecord& record, bool dash)
{
    setRecordString(_content, under + "PlayCountNode/num", "%d", record.play_count, dash);
    // The doubled percent sign prints one, so 57 reads "57%".
    setRecordString(_content, under + "WinPercentNode/num", "%d%%", record.win_rete, dash);
    // Capped for display: a ranking of 123456 reads 99999.
    setRecordString(_content, under + "RankRecordNode/num", "%d", std::min(record.ranking, SHOWN_MOST), dash);
    setRecordString(_content, under + "FanRecordNode/num", "%d", std::min(record.fan, SHOWN_MOST), dash);
    setRecordString(_content, under + "WinCountNode/num", "%d", record.win_count, dash);
    setRecordString(_content, under + "WinRecordNode/num", "%d", record.win_streak, dash);
    const EndContentsClassData* rank = EndContentsData::getInstance()->getClassFromClsssID(record.rank);
    // An unknown class gets the dash even when the other rows show numbers.
    _content.optional(under + "ClassRecordNode/num").setText(dash || !rank ? std::string(DASH) : rank->class_name);
}

void DialogEndContentsBattleHistory::setRecordString(const ui::Element& parent, const std::string& path,
                                                     const std::string& format, int32_t value, bool dash)
{
    const ui::Element text = parent.optional(path);
    if (!text)
        return;
    text.setText(dash ? std::string(DASH) : formatText(format, value));
}
