/*
 * Turns the server's drop lists into numbered drops and moves each boss's drops towards won as the
 * battle goes on. Treasures are handed to targets in list order, so mAppearNoiseCount splits
 * mDropNoise into a front part already handed out and a rest that waits. Targets then report by
 * id, and breaking the boss wins whatever is still hidden in that rest. Selecting the boss by
 * index decides which entry the handing out and the breaking act on, while results are matched
 * across all bosses.
 */
#include "battle/engine/records/DropListManager.h"

#include "battle/engine/requests/StageEndRequests.h"

#include <algorithm>
#include <span>

namespace {

using Kind = TreasureDropData::Kind;
using Status = TreasureDropData::Status;

void setKind(std::vector<TreasureDropData>& drops, Kind kind)
{
    for (TreasureDropData& drop : drops)
        drop.mDropKind = kind;
}

// Skipping all but hidden drops means that a second call over the same span adds nothing.
void winHidden(std::span<TreasureDropData> drops, DropListManager::Drops& won)
{
    for (TreasureDropData& drop : drops) {
        if (drop.mStatus != Status::Hidden)
            continue;
        drop.mStatus = Status::Won;
        won.push_back(&drop);
    }
}

void append(const std::vector<TreasureDropData>& drops, DropListManager::Drops& list)
{
    for (const TreasureDropData& drop : drops)
        list.push_back(&drop);
}

DropListManager::Drops takeOnce(const std::vector<TreasureDropData>& drops, bool& taken)
{
    DropListManager::Drops list;
    if (!std::exchange(taken, true))
        append(drops, list);
    return list;
}

// Needs mAppearNoiseCount to lie between 0 and the list's size, since a subspan from beyond the
// end is undefined behaviour.
std::span<TreasureDropData> treasuresLeft(BossDropData& boss)
{
    return std::span(boss.mDropNoise).subspan(static_cast<size_t>(boss.mAppearNoiseCount));
}

}  // namespace

void TreasureDropData::serialize(json::Archive& ar)
{
    ar("data.mID", mID);
    ar("data.mSrcData", mSrcData);
    ar("data.mStatus", mStatus);
}

void BossDropData::serialize(json::Archive& ar)
{
    ar("data.mDropNormal", mDropNormal);
    ar("data.mDropNoise", mDropNoise);
    ar("data.mAppearNoiseCount", mAppearNoiseCount);
    ar("data.mDropSpeed", mDropSpeed);
    ar("data.mbGetSpeedBonus", mbGetSpeedBonus);
    if (!ar.isReading())
        return;
    // The kind is not stored, so it is put back from the list that each drop was read into.
    setKind(mDropNormal, Kind::Normal);
    setKind(mDropNoise, Kind::Noise);
    setKind(mDropSpeed, Kind::Speed);
    // A stored count outside the list would break treasuresLeft, so it is brought into range here.
    mAppearNoiseCount = std::clamp(mAppearNoiseCount, 0, static_cast<int32_t>(mDropNoise.size()));
}

void DropListManager::serialize(json::Archive& ar)
{
    ar("data.mDropList", mDropList);
    ar("data.mTableIndex", mTableIndex);
}

bool DropListManager::setupFromResponseJson(const std::string& text)
{
    using Records = std::vector<ResponseDropList>;
    std::vector<std::vector<Records>> bosses;
    Records host, mvp;
    const auto answer = [&](json::Archive& ar) {
        ar("drop_list", bosses);
        ar.optional("host_drop_list", host);
        ar.optional("mvp_drop_list", mvp);
    };
    if (!json::read(text, answer))
        return false;

    // The counter runs on across all lists, because results are matched by id alone. A first boss
    // with 2 normal and 3 treasure drops gets ids 1 to 2 and 3 to 5, and the host's and best
    // player's drops come last.
    int32_t lastId = 0;
    const auto number = [&](const Records& records, Kind kind) {
        std::vector<TreasureDropData> drops;
        for (const ResponseDropList& record : records)
            drops.push_back({++lastId, Status::Hidden, record, kind});
        return drops;
    };
    mDropList.clear();
    for (std::vector<Records>& lists : bosses) {
        // Guarantees the three entries indexed below; a shorter answer gets empty lists and a
        // longer one loses the excess.
        lists.resize(3);
        mDropList.push_back({.mDropNormal = number(lists[0], Kind::Normal),
                             .mDropNoise = number(lists[1], Kind::Noise),
                             .mDropSpeed = number(lists[2], Kind::Speed)});
    }
    mHostDrops = number(host, Kind::Host);
    mMvpDrops = number(mvp, Kind::Mvp);
    return true;
}

int32_t DropListManager::getTreasureNoiseRemain() const
{
    if (!_hasBoss())
        return 0;
    const BossDropData& boss = mDropList[static_cast<size_t>(mTableIndex)];
    return static_cast<int32_t>(boss.mDropNoise.size()) - boss.mAppearNoiseCount;
}

std::vector<int32_t> DropListManager::appairTreasureNoise(int32_t count)
{
    // With 5 treasures of which 3 are handed out, a request for 4 becomes 2. Without a current
    // boss the remainder is 0, so the return below comes before mDropList is indexed.
    count = std::min(count, getTreasureNoiseRemain());
    if (count <= 0)
        return {};
    BossDropData& boss = mDropList[static_cast<size_t>(mTableIndex)];
    std::vector<int32_t> ids;
    for (TreasureDropData& drop : treasuresLeft(boss).first(static_cast<size_t>(count))) {
        if (drop.mStatus != Status::Hidden)
            continue;
        drop.mStatus = Status::Shown;
        ids.push_back(drop.mID);
    }
    // Advances past the whole slice, including drops skipped above, so no treasure is offered
    // twice.
    boss.mAppearNoiseCount += count;
    return ids;
}

const TreasureDropData* DropListManager::setTreasureNoiseResult(int32_t id, bool won)
{
    for (BossDropData& boss : mDropList) {
        const auto drop = std::ranges::find(boss.mDropNoise, id, &TreasureDropData::mID);
        // A drop already won is passed over, so a repeated report neither returns it again nor
        // takes it back.
        if (drop == boss.mDropNoise.end() || drop->mStatus == Status::Won)
            continue;
        drop->mStatus = won ? Status::Won : Status::Shown;
        return won ? &*drop : nullptr;
    }
    return nullptr;
}

DropListManager::Drops DropListManager::bossBreaked(bool speedBonus)
{
    if (!_hasBoss())
        return {};
    BossDropData& boss = mDropList[static_cast<size_t>(mTableIndex)];
    Drops won;
    winHidden(boss.mDropNormal, won);
    winHidden(treasuresLeft(boss), won);
    // The flag is set only when the bonus is earned, and a later call finds it set and adds no
    // speed drops.
    if (speedBonus && !std::exchange(boss.mbGetSpeedBonus, true))
        winHidden(boss.mDropSpeed, won);
    return won;
}

DropListManager::Drops DropListManager::getHostDrop()
{
    return takeOnce(mHostDrops, mHostDropTaken);
}

DropListManager::Drops DropListManager::getMvpDrop()
{
    return takeOnce(mMvpDrops, mMvpDropTaken);
}

DropListManager::Drops DropListManager::getGotSpeedDrop() const
{
    Drops list;
    for (const BossDropData& boss : mDropList)
        if (boss.mbGetSpeedBonus)
            append(boss.mDropSpeed, list);
    return list;
}

void DropListManager::setPostDataKVS(PostDataKVS_endStageBase* request) const
{
    auto* solo = dynamic_cast<PostDataKVS_endStage*>(request);
    if (!solo)
        return;
    solo->noise_drop_flgs.clear();
    for (const BossDropData& boss : mDropList) {
        // Each boss gets its own inner list, even an empty one, so positions match those in
        // mDropList.
        std::vector<int32_t>& flags = solo->noise_drop_flgs.emplace_back();
        for (const TreasureDropData& drop : boss.mDropNoise)
            flags.push_back(drop.mStatus == Status::Won ? 1 : 0);
    }
}
