#pragma once

#include "data/master/records/BossRecords.h"

/// When a row of a boss's pattern applies. HP thresholds are percentages.
enum class eBossActionCondition : int32_t {
    Always,  ///< for a detail: never, so that its base skill is used
    PlayerHpAtMost,
    PlayerHpAtLeast,
    PlayerBuffAtLeast,
    PlayerBuffAtMost,
    EnemyHpAtMost = 1001,
    EnemyHpAtLeast,
    EnemyBuffAtLeast,
    EnemyBuffAtMost,
    Chance = 2001,
    RandomGroup,  ///< one of the neighbouring rows of this kind is drawn, with the parameter as its weight
};

/// The columns that patterns and details share.
struct BossActionCondition {
    eBossActionCondition action_cond = eBossActionCondition::Always;
    int32_t action_effect_param = 0;  ///< the skill category that a buff condition looks at
    int32_t action_cond_param = 0;
    int32_t action_cond_skillid = 0;

    bool isRandomGroup() const { return action_cond == eBossActionCondition::RandomGroup; }
    void serialize(json::Archive& ar)
    {
        JSON_FIELDS(ar, action_cond, action_effect_param, action_cond_param, action_cond_skillid);
    }
};

/// One action of a turn: a skill, and another that replaces it while the condition holds.
struct CBossActionDetailUnit : BossActionCondition {
    int32_t id = 0;
    int32_t action_detail_id = 0;
    int32_t action_no = 0;
    int32_t base_action_skillid = 0;

    bool usesBaseSkill = true;

    int32_t getSkillId() const { return usesBaseSkill ? base_action_skillid : action_cond_skillid; }
    void serialize(json::Archive& ar)
    {
        JSON_FIELDS(ar, id, action_detail_id, action_no, base_action_skillid);
        BossActionCondition::serialize(ar);
    }
};

/// One thing that a boss may do in a turn of its pattern set.
struct CBossActionPatternUnit : BossActionCondition {
    int32_t boss_action_pattern_id = 0;
    int32_t boss_action_id = 0;
    int32_t turn_no = 0;
    int32_t return_turn_no = 0;
    int32_t first_strike = 0;
    int32_t action_count = 0;  ///< how often it may be used; 0 for no limit
    int32_t action_detail_id = 0;

    int32_t useCount = 0;
    std::vector<const CBossActionDetailUnit*> actions;  ///< chosen for the current turn

    void serialize(json::Archive& ar)
    {
        JSON_FIELDS(ar, boss_action_pattern_id, boss_action_id, turn_no, return_turn_no, first_strike, action_count);
        JSON_OPTIONAL(ar, action_detail_id);
        BossActionCondition::serialize(ar);
    }
};

/// What a boss shouts as it acts.
struct CBossBattleMsgUnit {
    int32_t id = 0;
    int32_t battle_msg_id = 0;
    int32_t turn_no = 0;
    int32_t return_turn_no = 0;
    std::string base_action_shout;
    int32_t first_strike = 0;

    void serialize(json::Archive& ar)
    {
        JSON_FIELDS(ar, id, battle_msg_id, turn_no, return_turn_no, base_action_shout, first_strike);
    }
};

/// The boss of one part: its master record, with whatever the chart or a ranked battle overrides.
struct CBossActionBaseUnit : BossActionBase {
    /// The boss of a stage that has no record.
    CBossActionBaseUnit()
    {
        ub_id = 1;
        boss_attribute = -1;
        boss_hp = 5000;
        boss_attack = boss_defense = 100;
        boss_msg_id = -1;
    }
    explicit CBossActionBaseUnit(const BossActionBase& record) : BossActionBase(record) {}
};
