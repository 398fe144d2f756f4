#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

/// The steps of one hit on the enemy, for the server to check. Shares are fractions of 1.
struct AttackRecordData {
    int32_t power = 0;
    double chain = 0;  ///< the combo bonus, which the scene fills in
    double attribute = 0;
    double enemyGuard = 0;
    double cut = 0;
    double reduction = 0;
    double antiAttribute = 0;
    int32_t damage = 0;
};

/// Uses by skill id.
using SkillUseCounts = std::map<int32_t, int32_t>;

/// What has happened since the player's turn began.
struct TurnRecordData {
    int32_t treasureDrops = 0;
    int32_t score = 0;
    SkillUseCounts skillUses;
    int32_t continues = 0;
    int32_t inspirationBurstsNormal = 0;
    int32_t inspirationBurstsFever = 0;
    int32_t noiseDamage = 0;
    int32_t hearts = 0;
    int32_t attackDamage = 0;
    int32_t harmDamage = 0;

    void init() { *this = {}; }
    bool operator==(const TurnRecordData&) const = default;
};

/// What has happened in the whole stage.
struct StageRecordData {
    int32_t totalBursts = 0;
    int32_t maxBurst = 0;
    std::array<int32_t, 2> treasureDrops{};  ///< ordinary, rare
    int32_t maxChain = 0;
    int32_t maxCombo = 0;
    int32_t noiseTouches = 0;
    int32_t noiseDamage = 0;
    int32_t inspirationBursts = 0;
    int32_t noiseBursts = 0;
    int32_t continues = 0;
    int32_t fevers = 0;
    SkillUseCounts skillUses;
    TurnRecordData turn;
    std::vector<AttackRecordData> attacks;  ///< of this turn

    /// Clears only the members up to `maxChain`.
    void init();
};

/// The turn records that the scene has made for the server.
struct TurnLog {
    enum Status : int32_t { Unsent, Sent, Confirmed };
    /// A status and a text, by the total turn count at which the record was made.
    using Records = std::map<int32_t, std::pair<int32_t, std::string>>;

    Records records;
    int32_t lastTurn = 0;          ///< of the newest record
    int32_t continueCallTurn = 0;  ///< the total turn count when a continue was last asked for
};
