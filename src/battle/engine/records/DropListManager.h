#pragma once

#include "net/responses/ResponseDropList.h"

struct PostDataKVS_endStageBase;

/// One drop of a battle.
struct TreasureDropData {
    enum class Status : int32_t { Hidden, Shown, Won };
    enum class Kind : int32_t { Normal, Noise, Speed, Host, Mvp };

    int32_t mID = 0;  ///< unique in the stage, from 1
    Status mStatus = Status::Hidden;
    ResponseDropList mSrcData;
    Kind mDropKind = Kind::Normal;

    /// Leaves out the kind, which the list that holds the drop implies.
    void serialize(json::Archive& ar);
};

/// The drops of one boss.
struct BossDropData {
    std::vector<TreasureDropData> mDropNormal;
    std::vector<TreasureDropData> mDropNoise;  ///< carried by treasure targets
    int32_t mAppearNoiseCount = 0;             ///< how many of those were handed to targets
    std::vector<TreasureDropData> mDropSpeed;  ///< for a quick win
    bool mbGetSpeedBonus = false;

    void serialize(json::Archive& ar);
};

/// The drops that the server dealt when the stage began, and which of them the player has won so far.
class DropListManager {
public:
    /// Valid until the manager is set up, read or assigned again.
    using Drops = std::vector<const TreasureDropData*>;

    /// Takes the answer to the begin-stage request. False, with nothing changed, when it holds no drop list.
    bool setupFromResponseJson(const std::string& text);
    void setBossIndex(int32_t index) { mTableIndex = index; }
    /// No stage limits its drops.
    void setDropLimitFromStageID(int32_t /*stageId*/) {}

    /// The ids for that many new treasure targets; fewer when the boss has no more.
    std::vector<int32_t> appairTreasureNoise(int32_t count);
    int32_t getTreasureNoiseRemain() const;
    /// The drop, if this wins it.
    const TreasureDropData* setTreasureNoiseResult(int32_t id, bool won);
    /// Wins the boss's own drops and the treasures that never appeared.
    Drops bossBreaked(bool speedBonus);

    /// Each is handed out once.
    Drops getHostDrop();
    Drops getMvpDrop();
    const std::vector<TreasureDropData>& getMvpDropBaseList() const { return mMvpDrops; }
    Drops getGotSpeedDrop() const;
    const std::vector<BossDropData>& getDropList() const { return mDropList; }

    /// Tells an ordinary end-of-stage request which treasures were won.
    void setPostDataKVS(PostDataKVS_endStageBase* request) const;
    /// For the snapshot, which keeps neither the host's nor the best player's drops.
    void serialize(json::Archive& ar);

private:
    bool _hasBoss() const { return mTableIndex >= 0 && static_cast<size_t>(mTableIndex) < mDropList.size(); }

    std::vector<BossDropData> mDropList;
    int32_t mTableIndex = 0;
    std::vector<TreasureDropData> mHostDrops;
    std::vector<TreasureDropData> mMvpDrops;
    bool mHostDropTaken = false;
    bool mMvpDropTaken = false;
};
