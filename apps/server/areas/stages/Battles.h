#pragma once

#include "server/areas/Assets.h"
#include "server/areas/stages/Drops.h"
#include "server/areas/stages/StageRecords.h"

/// A battle from its beginning to its end, for the map's stages and for events to build on. A player has one battle at
/// a time, in the table `battles`; beginning another forfeits it.
namespace server::stages {

/// What a begin command asks for.
struct Entry {
    const StageInfo* stage = nullptr;  ///< Never null.
    std::string mode;                  ///< Only an end of the same mode is accepted.
    int32_t eventId = 0;
    assets::Asset price;
    int32_t teamNo = 0;
    int32_t luckItemId = 0;
    int32_t helperListNo = 0;  ///< With the next two, from 1; 0 without a helper.
    int32_t helperSlot = 0;
    int64_t helperUserId = 0;  ///< The owner that the player was offered; 0 for a stand-in.
    /// The caller has tested the stage's unlock by its own rule (one that also counts a co-op twin's clear).
    bool isUnlockChecked = false;
};

struct Outcome {
    const StageInfo* stage;
    int32_t eventId;
    bool isCleared;
    Report report;
    Object answer;            ///< The drop lists.
    std::vector<Drop> drops;  ///< What the answer lists, granted.
};

/// From the arguments of "beginStage", at the stage's price in stamina.
Entry readEntry(Call& call, std::string mode);
/// Refuses a stage that is still locked; whether it is on offer at all is for the caller to check.
Object begin(Call& call, const Entry& entry);

/// Pays out what was won. A mode whose "result" is not a flag says itself whether the stage was cleared.
Outcome end(Call& call, std::string_view mode, std::optional<bool> isCleared = {});

/// Runs an end command once for each battle. A device that was cut off after the server had carried the end out, and
/// went back into the battle from its snapshot, ends the battle a second time: it is given the first answer again,
/// and nothing is paid out twice.
Object endOnce(Call& call, std::string_view mode, const std::function<Object(Call&)>& end);

// These two serve every mode as they are.
Object continueBattle(Call& call);
Object giveUp(Call& call);

}  // namespace server::stages
