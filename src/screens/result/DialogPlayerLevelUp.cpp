/*
 * Builds the dialog in two steps: init makes the shade and the back key handler, and setup then
 * fills in one rise from an old level to a new one. setup loads heading and content, frames the
 * content, and compares the two levels' master records row by row. Each row that changed adds a
 * tween to a list, which runs as one sequence at the end.
 */
#include "screens/result/DialogPlayerLevelUp.h"

#include "base/app/GameApp.h"
#include "base/text/SystemMessage.h"
#include "data/master/ConstData.h"
#include "data/master/records/PlayerRecords.h"
#include "engine/actions/Actions.h"
#include "ui/Ui.h"
#include "ui/dialogs/ScrollWindow.h"

#include <cmath>

using namespace engine;
using namespace engine::act;

namespace {

constexpr int32_t LAYOUT_PRIORITY = 1234;
constexpr uint8_t SHADE = 128;
const Rgb RECOVERY_COLOR{0, 180, 237};

// A row names its two nodes in the content and the record field they show; the member pointer lets
// one loop read that field from both the old and the new record.
struct Row {
    const char* number;
    const char* balloon;
    int32_t PlayerExperienceInfo::*field;
};

constexpr Row ROWS[] = {
    {"root/player_rank/num", "root/player_rank/plus", &PlayerExperienceInfo::lv},
    {"root/friend/num", "root/friend/plus", &PlayerExperienceInfo::friend_max},
    {"root/stamina/num", "root/stamina/plus", &PlayerExperienceInfo::stamina_max},
};

}  // namespace

DialogPlayerLevelUp::~DialogPlayerLevelUp() = default;

bool DialogPlayerLevelUp::init()
{
    if (!Node::init())
        return false;
    _fadeLayout = NodeUtils::createFadeLayout(colors::black, SHADE);
    addChild(_fadeLayout.get());
    onBackKey([this] { removeFromParent(); }, {.soundAfter = true, .whileHidden = true});
    return true;
}

// Starts one above the old level, since that one was reached before: from 10 to 12 it adds the
// stamina_max of 11 and 12. Equal levels give 0, and a level without a record adds nothing.
int32_t DialogPlayerLevelUp::recoveryOf(int32_t fromLevel, int32_t toLevel)
{
    int32_t recovery = 0;
    for (int32_t level = fromLevel + 1; level <= toLevel; ++level)
        if (const PlayerExperienceInfo* record = ConstData::getInstance()->getPlayerExperienceInfoFromLv(level))
            recovery += record->stamina_max;
    return recovery;
}

void DialogPlayerLevelUp::setup(int32_t fromLevel, int32_t toLevel)
{
    setPosition(GameApp::getDesignRect().origin);
    // Removes the frame of an earlier setup before a new one is built under the same name.
    removeChildByName(FRAME_NAME);

    LayoutCache::loadData(CSB_TEXT, LAYOUT_PRIORITY);
    const ui::Element heading = ui::load(CSB_TEXT, this);
    heading.play("text");
    LayoutCache::loadData(CSB_CONTENT, LAYOUT_PRIORITY);
    const ui::Element content = ui::load(CSB_CONTENT);

    const ui::ScrollWindow window = ui::buildScrollWindow(*this, {.size = ScrollFrameParts::FRAME_XS,
                                                                  .name = FRAME_NAME,
                                                                  .title = messageText(MESSAGE_TITLE),
                                                                  .openingSound = JNG_RANKUP,
                                                                  .content = content});
    if (window.root) {
        _frame = window.frame;
        _frame->playAnimCovered(this, ScrollFrameParts::Cover::UntilOpened);
    }

    const ConstData& master = *ConstData::getInstance();
    const PlayerExperienceInfo* from = master.getPlayerExperienceInfoFromLv(fromLevel);
    const PlayerExperienceInfo* to = master.getPlayerExperienceInfoFromLv(toLevel);
    ActionList countUps;
    for (const Row& row : ROWS) {
        const ui::Element number = content[row.number];
        const ui::Element balloon = content[row.balloon];
        // A missing old record counts from 0, while a missing new one repeats the old value, so
        // that its row stays still.
        const int32_t before = from ? from->*row.field : 0;
        const int32_t after = to ? to->*row.field : before;
        number.setText(before);
        balloon.hide();
        if (after == before)
            continue;
        NodeUtils::initParameterBalloon(balloon, after - before, false);
        // Captures by value, because the tween runs after setup has returned. The balloon is shown
        // in here so that it appears when its own row's turn comes.
        countUps.emplace_back(tween(COUNT_SECONDS, 0, 1, [number, balloon, before, after](float progress) {
            balloon.show();
            // Truncation keeps the final value for the end of the tween: from 50 to 53, half way
            // gives 51.5 and shows 51.
            const auto shown =
                static_cast<int32_t>(std::trunc(before + static_cast<double>(progress) * (after - before)));
            number.setText(shown);
            NodeUtils::setParameterTextColor(number, after - before);
        }));
    }

    const int32_t recovery = recoveryOf(fromLevel, toLevel);
    const ui::Element recoveryText = content.optional("root/recovery/text01");
    const ui::Element recoveryNumber = content.optional("root/recovery/num");
    if (recovery < 1) {
        recoveryText.hide();
        recoveryNumber.hide();
    } else {
        recoveryText.show();
        recoveryNumber.show().setText(recovery).setTextColor(Rgba{RECOVERY_COLOR, 255});
    }

    const auto close = [this] {
        removeFromParent();
        return true;
    };
    NodeUtils::addClickEventListenerCommonDesignButton(content.find<Widget>("//root/Button/bg"), close, SE_SYS_OK);

    // The rows count one after another, so three changed rows take 1.8 seconds; with none changed
    // there is no action to run.
    if (!countUps.empty())
        runAction(sequence(std::move(countUps)));
}
