#pragma once

#include "data/account/records/FriendData.h"
#include "data/eGameMode.h"

struct AdventUnitParamBonusInfo;
struct AssetObjectData;
struct ItemDataDetailUnka;
struct TeamData;
struct UnitAwakenInfo;

/// The formulas that turn master data and the account into the numbers the game shows and fights with.
///
/// Any record or output may be null. Where a record is missing the answer is 0, false or null.
class GameLogic {
public:
    // Player levels
    static int32_t playerGetTotalExperience(int32_t level);
    static int32_t playerGetNextExperience(int32_t level);
    static int32_t playerGetMaxStamina(int32_t level);
    static int32_t playerGetMaxCost(int32_t level);
    /// Spends the experience held within the level on as many level-ups as it pays for.
    static void playerLevelupTest(int32_t& level, int32_t& exp);

    // Character levels
    static int32_t getNextExperience(int32_t unitId, int32_t level);
    /// A level below 1 stands for the character's own.
    static bool isCanLevelup(const UnitData* unit, int32_t gained, int32_t* remainder, int32_t level, int32_t held);
    static bool isCanLevelup(int32_t unitId, int32_t gained, int32_t* remainder, int32_t level, int32_t held);
    static int32_t getLevelupNumberOfTime(const UnitData* unit, int32_t gained, int32_t* remainder);
    static int32_t getLevelupNumberOfTime(int32_t unitId, int32_t gained, int32_t* remainder);
    static bool addExp(int32_t unitId, int32_t gained);
    static int32_t getMaxLevel(const UnitDataBase* base);
    static int32_t getMaxLevel(int32_t unitId);
    /// The levels, and the experience, that are still missing to the cap.
    static void getUnitMaxLevelLeftNum(const UnitData* unit, int32_t* levels, int32_t* exp);
    /// What is left of the character's experience once its levels so far are paid for.
    static int32_t getUnitNextLevelHaveExp(const UnitData* unit);
    static int32_t getNextlevelNeedItemNum(const UnitData* unit, int32_t itemId);
    static bool isHaveUnitLevelupExpItem();
    static int32_t calcTotalUnitLevel();
    static bool addNewUnit(int32_t unitId);

    // Awakening
    /// The steps of this form of the character.
    static int32_t getUnitCurrentMaxAwakeCount(int32_t unitId);
    /// The awakenings that lead from its first form to the end of its last.
    static int32_t getUnitGenealogyMaxAwakeCount(int32_t unitId);
    static int32_t getUnitGenealogyCurrentAwakeCount(int32_t unitId, int32_t phase);
    static int32_t getUnitGenealogyCurrentAwakeCount(const UnitData* unit);
    static int32_t getUnitGenealogyCurrentAwakeCount(int32_t ownedUnitId);
    static const UnitAwakenInfo* getUnitNextAwakeInfo(int32_t unitId);
    static bool isCanUnitAwaken(int32_t unitId) { return getUnitNextAwakeInfo(unitId) != nullptr; }
    static bool canEvolve(const UnitData* unit);

    // The game has neither limit breaks nor a sale of characters.
    static bool isLimitbreakUnitAnyOne() { return false; }
    static int32_t calcSellExp(const UnitData*) { return 0; }
    static int32_t calcSellBP(const UnitData*) { return 0; }

    // Parameters
    static bool calcUnitData(UnitData* unit, bool levelFromExp, bool withAccessories);
    static bool calcUnitDataMultiPlay(int32_t playerIndex, UnitData* unit, bool levelFromExp, bool withAccessories);
    /// Applies a luck-up item, if it suits the character's attribute.
    static void calcUnitDataAddUnkaParameter(UnitData* unit, const ItemDataDetailUnka* item);
    static void calcUnitDataAddAdventUnitBonus(UnitData* unit, const AdventUnitParamBonusInfo* bonus);
    static void calcUnitDataAddEventBonus(UnitData* unit, int32_t stageId);

    // Accessories
    static bool calcAccessoryData(AccessoryData* accessory);
    static void getAccessoryAddedParameter(const AccessoryData* accessory, const UnitData* unit, int32_t* attack,
                                           int32_t* hp, int32_t* heal, int32_t* luck);
    static void _addEquipAccessoryParameterToUnit(UnitData* unit);
    static void _addEquipAccessoryParameterToUnitSub(UnitData* unit, const AccessoryData* accessory);
    static bool isCanEquipAccessoryUnit(int32_t unitId, int32_t userAccessoryId);

    // Other players' characters. Their accessories get made-up ids from the slot base.
    /// An id without a master record is set to 0.
    static void calcOtherUserAccessoryData(EquippedAccessories& accessories, AccessorySlots& ids,
                                           const AccessorySlots& levels, UnitData* unit, int32_t slotBase);
    static void calcHelperUnitData(HelperUserData* helper, int32_t slotBase);
    static void calcFriendUnitData(FriendData* player, int32_t slotBase);

    // Teams
    static void calcTeamData(TeamData* team);
    /// `bonus` receives the share that the item and the event add.
    static int32_t calcTotalLuckFromTeamNo(int32_t teamNo, bool withHelper, const ItemDataDetailUnka* item,
                                           bool withAdventBonus, int32_t* bonus);
    static int32_t calcTreasureCountFromTotalLuck(int32_t luck);
    /// 1 when the attacker has the advantage, -1 when the defender has, else 0.
    static int32_t getAttributeCompatibility(int32_t attacker, int32_t defender);

    // Stages
    static bool getStageCost(eGameMode mode, int32_t stageId, AssetObjectData* cost);
    /// `id` receives the stage's event or schedule.
    static bool getGameModeFromStageID(int32_t stageId, eGameMode* mode, int32_t* id);
    /// The filter is a schedule or an event, or 0 for any. A stage without a counterpart answers itself.
    static int32_t stageID2MultiStageID(int32_t stageId, int32_t filter);
    static int32_t multiStageID2StageID(int32_t multiStageId, int32_t filter);

private:
    template <class T>
    static void _give(T* output, T value)
    {
        if (output)
            *output = value;
    }
};
