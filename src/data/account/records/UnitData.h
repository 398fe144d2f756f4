#pragma once

#include "data/json/Json.h"

struct AbilityDataBase;
struct AccessoryDataBase;
struct SkillDataBase;
struct UnitDataBase;

/// One number for each of a character's accessory slots.
using AccessorySlots = std::array<int32_t, 5>;

/// Reads or writes the slots as five members, named by a prefix and the numbers from 1.
void serializeSlots(json::Archive& ar, const std::string& prefix, AccessorySlots& slots);

/// An accessory that a player owns.
struct AccessoryData {
    int32_t user_accessory_id = 0;
    int32_t m_accessory_id = 0;
    int32_t accessory_level = 0;
    int32_t max_level = 0;
    int32_t evolve_num = 0;
    int32_t is_locked = 0;

    // See GameLogic::calcAccessoryData.
    int32_t hp = 0;
    int32_t attack = 0;
    int32_t heal = 0;
    int32_t luck = 0;
    float abilityValue = 0;
    const AccessoryDataBase* accessoryBase = nullptr;

    void init() { *this = {}; }
    float getAbilityValue() const { return abilityValue; }
    bool isAbilityRate() const;
    const AbilityDataBase* getAbilityBasePtr() const;
    std::string getAbilityText() const;
    /// With the ability's value filled in.
    std::string getAbilityName() const;

    void serialize(json::Archive& ar);
};

/// A character that a player owns.
struct UnitData {
    int32_t m_unit_id = 0;
    int32_t unit_level = 0;
    int32_t hp_bonus = 0;
    int32_t power_bonus = 0;
    int32_t heal_bonus = 0;
    int32_t luck_bonus = 0;
    int32_t luck_bonus_via_piece = 0;
    int32_t phase = 0;  ///< The awakening step.
    int32_t combined_num = 0;
    int32_t is_max_awake = 0;
    int32_t is_max_luck = 0;
    int32_t unit_exp = 0;
    AccessorySlots equipment_item{};  ///< Ids of owned accessories; 0 or less is an empty slot.
    int32_t piece_num = 0;
    int32_t skill_level = 0;
    int32_t leader_skill_level = 0;
    int32_t skill_exp = 0;
    int32_t leader_skill_exp = 0;
    int64_t get_unixtime = 0;

    // The server sends neither of these.
    uint32_t flags = 0;
    int32_t evolutionLevel = 0;

    // See GameLogic::calcUnitData. The base values leave out accessories and event bonuses.
    int32_t hp = 0;
    int32_t attack = 0;
    int32_t heal = 0;
    int32_t luck = 0;
    int32_t baseHp = 0;
    int32_t baseAttack = 0;
    int32_t baseHeal = 0;
    int32_t baseLuck = 0;
    int32_t skillCost = 0;
    int32_t defence = 0;  ///< Only a battle's script gives a character any.
    const UnitDataBase* unitBase = nullptr;
    const SkillDataBase* skillBase = nullptr;
    const AbilityDataBase* abilityBase = nullptr;

    static constexpr uint32_t LockedFlag = 1;

    void init() { *this = {}; }
    bool isLock() const { return (flags & LockedFlag) != 0; }
    void setLock() { flags |= LockedFlag; }
    const UnitDataBase* getUnitBase() const;
    /// The id of the character's first form.
    int32_t getBaseUBID() const;
    int32_t getMaxSkillLv() const;
    int32_t getMaxAbilityLv() const;
    int32_t getTotalPower() const { return hp + attack + heal + luck; }
    int32_t getAccessoryCount() const;
    /// Where an attribute comes in the character lists.
    static int32_t getAttributePriority(int32_t attribute);

    void serialize(json::Archive& ar);
};
