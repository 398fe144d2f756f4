#pragma once

#include "data/json/Json.h"

/// A skill's numbers from one level upwards.
struct SkillLevelInfo {
    int32_t skill_lv_id = 0;
    int32_t skill_lv = 0;
    int32_t power_cost = 0;
    int32_t ef_value = 0;
    int32_t ef_time = 0;
    int32_t need_ticket_num = 0;
    int32_t cool_time = 0;
    int32_t ef_value_multi = 0;  ///< The value in cooperative battles.

    void serialize(json::Archive& ar)
    {
        JSON_FIELDS(ar, skill_lv_id, skill_lv, power_cost, ef_value, ef_time, need_ticket_num);
        if (!ar.optional("cool_time", cool_time))
            cool_time = ef_time;
        if (!ar.optional("ef_value_multi", ef_value_multi))
            ef_value_multi = ef_value;
    }
};

/// An active skill of a character or boss.
struct SkillDataBase {
    int32_t skill_id = 0;
    std::string name;
    std::string omit_name;  ///< Short name.
    std::string comment;
    std::string simple_comment;
    int32_t skill_icon = 0;
    std::string se_name;
    std::string ext_string;
    int32_t ef_type = 0;
    int32_t ef_color = 0;
    int32_t ef_durability_bit = 0;  ///< 1: lasts for seconds, 2: for turns.
    int32_t ex_skill_id = 0;
    int32_t ef_notice = 0;
    int32_t ef_target = 0;  ///< Not 0: acts on the enemy team.
    std::string csb_screen;
    std::string csb_unit;
    int32_t is_csb_screen_loop = 0;
    int32_t is_csb_unit_loop = 0;
    int32_t overlay_id = 0;
    int32_t non_target_percent = 0;
    int32_t ef_condition = 0;
    int32_t ef_judge1 = 0;
    int32_t ef_judge2 = 0;
    int32_t ef_judge3 = 0;
    int32_t ef_judge4 = 0;
    int32_t ignore_guard = 0;
    std::string se_cutin;
    int32_t ef_type_category = 0;
    int32_t contribution_id = 0;
    int32_t charge_id = 0;
    int32_t charge_lv_id = 0;
    int32_t not_kill = 0;
    int32_t skill_lv_id = 0;
    const SkillDataBase* exSkillBase = nullptr;  ///< The skill that ex_skill_id names.

    bool isTimeSkill() const { return (ef_durability_bit & 1) != 0; }
    /// The name, followed by the level when that is above 0.
    std::string getName(int32_t level) const;
    std::string getStringForStamp(int32_t level) const;
    const SkillLevelInfo* getLevelInfo(int32_t level) const;
    double getValue(int32_t level, bool multi) const;
    int32_t getCost(int32_t level) const;
    double getDurability(int32_t level) const;
    double getCoolTime(int32_t level) const;

    void serialize(json::Archive& ar)
    {
        JSON_FIELDS(ar, skill_id, name, omit_name, comment, simple_comment, skill_icon, se_name, ext_string, ef_type,
                    ef_color, ef_durability_bit, ex_skill_id, ef_notice, ef_target, csb_screen, csb_unit,
                    is_csb_screen_loop, is_csb_unit_loop, overlay_id, non_target_percent, ef_condition, ef_judge1,
                    ef_judge2, ef_judge3, ef_judge4, ignore_guard);
        JSON_OPTIONAL(ar, se_cutin, ef_type_category, contribution_id, charge_id, charge_lv_id, not_kill);
        if (!ar.optional("skill_lv_id", skill_lv_id))
            skill_lv_id = skill_id;
    }
};

/// The skill and the extra skills that it links, in order. The master data comes from the server: a chain that comes
/// back to a skill already in it ends before that skill runs again.
std::vector<const SkillDataBase*> skillChain(const SkillDataBase* first);

/// The value of a charge skill at one charge level.
struct SkillChargeLevelInfo {
    int32_t charge_lv_id = 0;
    int32_t lv = 0;
    int32_t ef_value = 0;
    int32_t ef_value_multi = 0;

    void serialize(json::Archive& ar)
    {
        JSON_FIELDS(ar, charge_lv_id, lv, ef_value);
        if (!ar.optional("ef_value_multi", ef_value_multi))
            ef_value_multi = ef_value;
    }
};

/// A rule by which using a skill earns points in a cooperative battle.
struct SkillContributionInfo {
    int32_t contribution_id = 0;
    int32_t point = 0;
    int32_t judge_cond = 0;
    int32_t judge_effect_param = 0;
    int32_t judge_cond_param = 0;
    int32_t judge_number = 0;
    int32_t judge_attribute = 0;

    void serialize(json::Archive& ar)
    {
        JSON_FIELDS(ar, contribution_id, point, judge_cond, judge_effect_param, judge_cond_param, judge_number,
                    judge_attribute);
    }
};

/// A skill category that character lists can be narrowed to.
struct SkillNallowInfo {
    int32_t skill_ef_category_id = 0;
    int32_t skill_icon = 0;
    std::string category_name;

    void serialize(json::Archive& ar) { JSON_OPTIONAL(ar, skill_ef_category_id, skill_icon, category_name); }
};

/// A passive effect of a leader or an accessory.
struct AbilityDataBase {
    int32_t ability_id = 0;
    std::string name;
    std::string comment;
    std::string omit_name;
    int32_t ef_type = 0;
    int32_t ef_condition = 0;
    int32_t ef_judge = 0;
    int32_t check_value1 = 0;
    int32_t check_value2 = 0;
    int32_t check_value3 = 0;
    int32_t check_value4 = 0;
    int32_t is_ef_rate = 0;
    int32_t icon_no = 0;
    int32_t ability_lv_id = 0;
    int32_t ef_type_category = 0;
    int32_t ex_ability_id = 0;
    const AbilityDataBase* exAbilityBase = nullptr;  ///< The ability that ex_ability_id names.

    /// The name, followed by the level when that is above 0.
    std::string getName(int32_t level) const;
    double getValue(int32_t level) const;

    void serialize(json::Archive& ar)
    {
        JSON_FIELDS(ar, ability_id, name, comment, omit_name, ef_type, ef_condition, ef_judge, check_value1,
                    check_value2, check_value3, check_value4, is_ef_rate, icon_no);
        JSON_OPTIONAL(ar, ability_lv_id, ef_type_category, ex_ability_id);
    }
};

/// The ability and the extra abilities that it links, in order, ending before one already in it, as `skillChain` does.
std::vector<const AbilityDataBase*> abilityChain(const AbilityDataBase* first);

/// An ability's value from one level upwards.
struct AbilityLevelInfo {
    int32_t ability_lv_id = 0;
    int32_t ability_lv = 0;
    int32_t ef_value = 0;
    int32_t need_ticket_num = 0;

    void serialize(json::Archive& ar) { JSON_FIELDS(ar, ability_lv_id, ability_lv, ef_value, need_ticket_num); }
};

/// An ability category that character lists can be narrowed to.
struct AbilityNarrowInfo {
    int32_t ability_ef_category_id = 0;
    std::string category_name;

    void serialize(json::Archive& ar) { JSON_OPTIONAL(ar, ability_ef_category_id, category_name); }
};
