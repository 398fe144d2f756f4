// The descent event's short dramas: each plays once on this device, and the ids of those played stay in the
// preferences as "12,7".

#include "base/platform/UserPreferences.h"
#include "data/events/AdventEventData.h"
#include "data/master/records/StageRecords.h"
#include "parts/drama/CharaGekiLayer.h"
#include "screens/advent/AdventEventLayer.h"

#include <algorithm>
#include <charconv>

// Splits the text at its commas and keeps each piece that is a whole positive number, in the order
// read. Duplicates are not filtered here.
std::vector<int32_t> AdventEventLayer::parsePlayedList(const std::string& text)
{
    std::vector<int32_t> ids;
    size_t begin = 0;
    while (begin <= text.size()) {
        // Without a further comma `find` gives npos, which the min turns into the end of the text,
        // so the last id needs no comma after it.
        const size_t end = std::min(text.find(',', begin), text.size());
        int32_t id = 0;
        const char* first = text.data() + begin;
        const char* last = text.data() + end;
        const auto [stop, error] = std::from_chars(first, last, id);
        // The number must fill the piece: "12x" stops before the x and is dropped, as are an empty
        // piece and a number too large for int32_t.
        if (error == std::errc() && stop == last && id > 0)
            ids.push_back(id);
        // After the last piece this is size + 1, which ends the loop.
        begin = end + 1;
    }
    return ids;
}

std::string AdventEventLayer::joinPlayedList(const std::vector<int32_t>& ids)
{
    std::string text;
    for (const int32_t id : ids)
        text += (text.empty() ? "" : ",") + std::to_string(id);
    return text;
}

// Must run before playResultCharaGeki: with an empty list, dramas already played would count as
// due, and the next save would overwrite the stored ids.
void AdventEventLayer::loadCharaGekiPlayedList()
{
    _playedDramas = parsePlayedList(UserPreferences::getInstance()->getStringForKey(PREF_PLAYED_DRAMAS));
}

void AdventEventLayer::saveCharaGekiPlayedList() const
{
    UserPreferences& preferences = *UserPreferences::getInstance();
    preferences.setStringForKey(PREF_PLAYED_DRAMAS, joinPlayedList(_playedDramas));
    preferences.flush();
}

bool AdventEventLayer::isCharaGekiIdPlayedList(int32_t id) const
{
    return std::ranges::find(_playedDramas, id) != _playedDramas.end();
}

void AdventEventLayer::addCharaGekiIdPlayedListIfNeed(int32_t id)
{
    if (!isCharaGekiIdPlayedList(id))
        _playedDramas.push_back(id);
}

void AdventEventLayer::setupAndStartCharaGeki(int32_t id, nsCharaGeki::TriggerCallback handler)
{
    // A drama left before its end is not recorded, and is due again.
    CharaGekiLayer::playOn(
        this, id,
        [this, id, handler] {
            // Recorded and saved before the handler runs, because the handler may start the next
            // drama; leaving that one then does not lose this one.
            addCharaGekiIdPlayedListIfNeed(id);
            saveCharaGekiPlayedList();
            if (handler)
                handler(nsCharaGeki::TriggerType::Finished, nullptr);
        },
        handler);
}

// Collects the dramas that are due, the one for entering the event first, then those of the stages
// in table order. An id of 0 or less means there is none.
void AdventEventLayer::playResultCharaGeki()
{
    const AdventEventData& advent = *AdventEventData::getInstance();
    std::vector<int32_t> due;
    if (const AdventEventDetail* detail = advent.getAdventEventDetailFromCurrentEventID();
        detail && detail->first_enter_chara_geki_id > 0 && !isCharaGekiIdPlayedList(detail->first_enter_chara_geki_id))
        due.push_back(detail->first_enter_chara_geki_id);
    const std::vector<const StageInfo*> stages = advent.getStageInfoFromCurrentEventID();
    for (const AdventStageInfo* row : advent.getAdventStageInfoFromEventID(advent.currentEventId)) {
        if (row->result_after_chara_geki_id <= 0 || isCharaGekiIdPlayedList(row->result_after_chara_geki_id))
            continue;
        const auto stage = std::ranges::find(stages, row->stage_id, &StageInfo::stage_id);
        // The condition is a clear of the stage named by unlock_stage_id, not of the row's own
        // stage.
        if (stage != stages.end() && isClearedStage((*stage)->unlock_stage_id))
            due.push_back(row->result_after_chara_geki_id);
    }
    playResultCharaGekiRecursively(std::move(due), 0);
}

// Each call starts one drama and returns; the next starts from its callback. Any trigger but
// Finished starts nothing, so the rest of the list is dropped and stays due.
void AdventEventLayer::playResultCharaGekiRecursively(std::vector<int32_t> list, size_t index)
{
    if (index >= list.size())
        return;
    // Copied out first, since the list is moved into the callback below.
    const int32_t id = list[index];
    setupAndStartCharaGeki(id, [this, list = std::move(list), index](nsCharaGeki::TriggerType type, const void*) {
        if (type == nsCharaGeki::TriggerType::Finished)
            playResultCharaGekiRecursively(list, index + 1);
    });
}
