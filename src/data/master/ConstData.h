#pragma once

#include "data/master/AssetObjectData.h"
#include "data/master/RunningInstance.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The records are defined by family in data/master/records/.
struct AbilityDataBase;
struct AbilityLevelInfo;
struct AbilityNarrowInfo;
struct AccessoryCostGroup;
struct AccessoryCostNum;
struct AccessoryDataBase;
struct AreaInfo;
struct BossActionBase;
struct BossMessageBase;
struct Difficulty;
struct EditBoxCharCode;
struct ErrorCodeInfo;
struct ErrorHandlingInfo;
struct EventCollaborationInfo;
struct EventDetailInfo;
struct HiRateMultiInfo;
struct HiRateStageInfo;
struct ItemDataBase;
struct ItemDataDetailUnka;
struct ItemUnitExp;
struct ItemUnitTicket;
struct JoinProofInfo;
struct LoginBonus;
struct LoginBonusDetail;
struct LoginBonusGroup;
struct LoginBonusReward;
struct MGameBasicInfo;
struct MasterTables;
struct MiscellaneousAssetInfo;
struct MissionRewardInfo;
struct MultiPlayStageInfo;
struct MultiPlayStageSchedule;
struct NewsSettings;
struct PlayerExperienceInfo;
struct PlayerTitleInfo;
struct PronounInfo;
struct SkillChargeLevelInfo;
struct SkillContributionInfo;
struct SkillDataBase;
struct SkillLevelInfo;
struct SkillNallowInfo;
struct SoulInfo;
struct SpecialLoginBonus;
struct StageClearReward;
struct StageContinueInfo;
struct StageDropGroupInfo;
struct StageHeartInfo;
struct StageInfo;
struct StageMissionInfo;
struct TipsGameoverInfo;
struct TipsLoadingInfo;
struct TipsSkillInfo;
struct TutorialData;
struct UnitAwakenInfo;
struct UnitDataBase;
struct UnitExperienceInfo;
struct UnitLevelInfo;
struct UnitRarity;
struct UnitRensenSpeechInfo;
struct UnitSpriteInfo;
struct UnitVoiceInfo;
enum class eTextSizeVariableScreenId : int32_t;

/// The master data: read-only tables, loaded at boot.
///
/// A lookup gives the first match or null, or every match in table order. What it returns points into the tables and
/// is valid until the next load. Once loaded, the store may be read from any thread.
class ConstData {
public:
    static std::unique_ptr<ConstData> createInstance();
    /// The newest store that is alive, or null.
    static ConstData* getInstance();

    ConstData();
    virtual ~ConstData();

    /// Loads only the error tables, which the first requests need. False when either is empty.
    bool loadFirstData(const std::string& directory = "dat");
    /// False when a table that the game cannot do without is missing; the tables after it stay as they were.
    bool loadData(const std::string& directory = "dat");
    /// Appends bought login bonuses to the ordinary days and rewards.
    void convertSpecialLoginBonus(const std::vector<SpecialLoginBonus>& rows);

    /// For walking a table whole; include MasterTables.h.
    const MasterTables& tables() const { return *_tables; }

    /// Unix seconds of the server's "2026-01-31 23:59:59"; 0 for a text of another form.
    static int64_t serverTimeToUnixTime(const std::string& text);

    // Players and constants
    const PlayerExperienceInfo* getPlayerExp(int32_t level) const;
    const PlayerExperienceInfo* getPlayerExperienceInfoFromLv(int32_t level) const;
    const PlayerExperienceInfo* getPlayerExperienceInfoFromExp(int32_t exp) const;
    const PlayerTitleInfo* getPlayerTitle(int32_t id) const;
    const SoulInfo* getSoul(int32_t unitId) const;
    const PronounInfo* getPronounInfoFromID(int32_t id) const;
    const PronounInfo* getPronounInfoFromKeyString(const std::string& key) const;
    const PronounInfo* getPronounInfoFromKeyStringU16(const std::u16string& key) const;
    const MGameBasicInfo* getMGameBasicInfo(int32_t id) const;

    // Characters
    const UnitDataBase* getUnitBase(int32_t unitId) const;
    /// Id 0 gives the key names of the poses.
    const UnitSpriteInfo* getUnitSpriteInfo(int32_t id) const;
    const UnitSpriteInfo* getUnitSpriteInfoFromUBID(int32_t unitId) const;
    /// Unless `exact`, falls back on the nearest rarity below.
    const UnitRarity* getUnitRarityFromRarity(int32_t rarity, bool exact) const;
    const std::vector<UnitLevelInfo>* getUnitLevelInfoListFromLevelID(int32_t unitLvId) const;
    /// The key levels to interpolate between; `next` is null on a key and past the last. Either output may be null.
    bool getUnitLevelInfoPtrFromLevel(int32_t unitLvId, int32_t level, const UnitLevelInfo** cur,
                                      const UnitLevelInfo** next) const;
    const UnitExperienceInfo* getUnitExperienceInfo(int32_t expType, int32_t level) const;
    /// Null for no experience at all, and from the last level on.
    const UnitExperienceInfo* getUnitExperienceInfoFromExp(int32_t expType, int32_t exp) const;
    const UnitAwakenInfo* getUnitAwakenInfo(int32_t awakenId, int32_t rarity, int32_t phase) const;
    const UnitAwakenInfo* getUnitAwakenInfo(const UnitDataBase* unit, int32_t phase) const;
    const UnitVoiceInfo* getVoiceInfoFromVoiceID(int32_t id) const;
    const UnitVoiceInfo* getVoiceInfoFromUBID(int32_t unitId) const;
    std::vector<UnitVoiceInfo> getVoiceInfoList() const;
    /// The character's lines for the stage, else its lines for any stage, else, if wanted, everybody's.
    std::vector<const UnitRensenSpeechInfo*> getRensenSpeech(int32_t unitId, int32_t stageId, bool useDefault) const;

    // Skills and abilities. Unless `exact`, a level without a record takes the nearest below.
    const SkillDataBase* getSkillBase(int32_t skillId) const;
    const SkillLevelInfo* getSkillLevelInfoFromLevel(const SkillDataBase* skill, int32_t level, bool exact) const;
    const SkillLevelInfo* getSkillLevelInfoFromLevel(int32_t skillId, int32_t level, bool exact) const;
    const std::vector<SkillChargeLevelInfo>* getSkillChargeLevelInfoListFromPtr(const SkillDataBase* skill) const;
    /// Clamps any level but 0 to those of the skill. Either output may be null; the record is only written when found.
    bool getSkillChargeLevelInfoFromPtr(const SkillDataBase* skill, int32_t level, const SkillChargeLevelInfo** record,
                                        int32_t* clampedLevel) const;
    const std::vector<SkillContributionInfo>* getSkillContributionInfoFromContributionId(int32_t contributionId) const;
    const SkillNallowInfo* getSkillNallowInfoFromSkillId(int32_t skillId) const;
    const AbilityDataBase* getAbilityBase(int32_t abilityId) const;
    const AbilityLevelInfo* getAbilityLevelInfoFromLevel(const AbilityDataBase* ability, int32_t level,
                                                         bool exact) const;
    const AbilityLevelInfo* getAbilityLevelInfoFromLevel(int32_t abilityId, int32_t level, bool exact) const;
    const AbilityNarrowInfo* getAbilityNarrowInfoFromAbilityId(int32_t abilityId) const;

    // Items and accessories
    const ItemDataBase* getItemBase(int32_t itemId) const;
    const ItemDataDetailUnka* getItemDetailUnkaFromItemID(int32_t itemId) const;
    const ItemUnitExp* getItemUnitExpFromID(int32_t id) const;
    const ItemUnitTicket* getItemUnitTicket(int32_t itemId) const;
    const ItemUnitTicket* getItemUnitTicketFromPtr(const ItemDataBase* item) const;
    const JoinProofInfo* getJoinProofInfoFromID(int32_t itemId) const;
    const AccessoryDataBase* getAccessoryBase(int32_t accessoryId) const;
    /// What the next strengthening costs at that level.
    const AccessoryCostGroup* getAccessoryCostGroup(int32_t costGroup, int32_t level) const;
    std::vector<const AccessoryCostNum*> getAccessoryCostNum(int32_t costNumGroup) const;

    // Stages, areas, drops and bosses
    const StageInfo* getStageInfoFromStageID(int32_t stageId) const;
    /// The stages that the rows of another table name in their stage_id, leaving out unknown ones.
    template <class Row>
    std::vector<const StageInfo*> getStageInfoListOf(const std::vector<const Row*>& rows) const
    {
        std::vector<const StageInfo*> stages;
        for (const Row* row : rows) {
            if (const StageInfo* stage = getStageInfoFromStageID(row->stage_id))
                stages.push_back(stage);
        }
        return stages;
    }
    const AreaInfo* getAreaInfoFromAreaID(int32_t areaId) const;
    /// Each area once, by id.
    std::vector<const AreaInfo*> getAreaInfoListFromStageInfoList(const std::vector<const StageInfo*>& stages) const;
    /// Difficulty 0 stands for any.
    std::vector<const StageInfo*> getStageInfoListFromAreaIDAndDifficulty(int32_t areaId, int32_t difficulty) const;
    std::vector<const StageInfo*> getOpenStageInfoListFromClearStageID(int32_t stageId) const;
    std::vector<const AreaInfo*> getOpenAreaInfoListFromClearStageID(int32_t stageId) const;
    const StageContinueInfo* getContinueInfoFromStageID(int32_t stageId) const;
    const StageMissionInfo* getStageMissionInfoFromMissionID(int32_t id) const;
    std::vector<const StageHeartInfo*> getStageHeartInfoVec(int32_t heartId) const;
    const std::vector<StageClearReward>* getStageClearRewardFromStageID(int32_t stageId) const;
    std::vector<const StageDropGroupInfo*> getStageDropGroupFromStageID(int32_t stageId) const;
    /// In no particular order.
    std::vector<int32_t> getDropGroupListFromDropObject(int32_t dropType, int32_t objectId) const;
    /// Each stage id once, ascending.
    std::vector<int32_t> getStageListFromDropObject(int32_t dropType, int32_t objectId) const;
    std::vector<int32_t> getStageListFromDropItemID(int32_t itemId) const;
    /// In the order they are fought.
    std::vector<const BossActionBase*> getBossActionBase(int32_t stageId) const;
    const BossActionBase* getBossActionBaseById(int32_t id) const;
    const BossMessageBase* getBossMessageBaseById(int32_t msgId) const;

    // Schedules. One runs from its start up to, but not at, its end; the latest to start comes first.
    std::vector<const EventDetailInfo*> getEventSchedulesCurrentlyHolding() const;
    std::vector<const MultiPlayStageSchedule*> getMultiSchedulesCurrentlyHolding() const;
    const EventDetailInfo* getEventDetailFromEventID(int32_t eventId) const;
    std::vector<const EventDetailInfo*> getEventSchedulesHoldingAt(int64_t time) const;
    std::vector<const MultiPlayStageSchedule*> getMultiSchedulesHoldingAt(int64_t time) const;
    std::vector<const MultiPlayStageInfo*> getMultiStageInfoFromScheduleID(int32_t scheduleId) const;
    const HiRateStageInfo* getHiRateStageInfo(int32_t stageId) const;
    const HiRateStageInfo* getHiRateStageInfoFromStageID(int32_t stageId) const;
    std::vector<const HiRateStageInfo*> getHiRateStageInfoFromScheduleID(int32_t scheduleId) const;
    /// Schedule 0 stands for any, here and in the next.
    const HiRateMultiInfo* getHiRateMultiInfoFromStageID(int32_t stageId, int32_t scheduleId) const;
    const HiRateMultiInfo* getHiRateMultiInfoFromMultiStageID(int32_t multiStageId, int32_t scheduleId) const;
    const EventCollaborationInfo* getCollaborationInfoFromCollaborationID(int32_t id) const;

    // Mission rewards and login bonuses
    const MissionRewardInfo* getMissionRewardInfoFromRewardID(int32_t rewardId) const;
    std::vector<const MissionRewardInfo*> getMatchMissionRewardInfoFromRewardID(int32_t rewardId) const;
    const LoginBonus* getLoginBonusFromId(int32_t id) const;
    std::vector<const LoginBonusGroup*> getLoginBonusGroupListFromGroupId(int32_t groupId) const;
    std::vector<const LoginBonusReward*> getLoginBonusRewardListFromRewardId(int32_t rewardGroup) const;
    /// The text that has most recently begun by that day, or else the group's first.
    const LoginBonusDetail* getLoginBonusDetailFromGroupIdAndDay(int32_t detailGroupId, int32_t day) const;

    // News, tips and tutorials. Where several tips fit, one is picked at random.
    int32_t getTabIdFromInfoCategoryId(int32_t categoryId) const;
    NewsSettings getNewsSettings() const;
    /// Id 0 stands for any.
    const TipsSkillInfo* getLoadingSkillTipsFromID(int32_t id) const;
    const TipsGameoverInfo* getGameoverTipsFromStageID(int32_t stageId) const;
    std::vector<const TipsLoadingInfo*> getLoadingTipsListFromOpenAreaID(int32_t areaId) const;
    const TipsLoadingInfo* getLoadingTipsFromOpenAreaID(int32_t areaId) const;
    bool getTutorialDataFromTutorialId(int32_t tutorialId, TutorialData* out) const;
    bool getTutorialDataFromStep(int32_t step, TutorialData* out) const;
    bool getTutorialDataFromNextStep(int32_t nextStep, TutorialData* out) const;
    int32_t getTutorialScenarioIdFromGroupId(int32_t groupId, int32_t index) const;
    int32_t getInitialStageTutorialId(int32_t stageId) const;

    // Icons and texts
    std::string getEffectiveIconFileNameFromID(int32_t id) const;
    /// -1 when there is none.
    int32_t getEffectiveIconDataIdFromEventGradeSize(int32_t eventKind, int32_t grade, int32_t size) const;
    /// The type is an eServerObjectType, here and in the next.
    std::string getMiniIconPath(int32_t type, int32_t typeId) const;
    const MiscellaneousAssetInfo* getMiscellaneousAssetFromServerType(int32_t type, int32_t typeId) const;
    const MiscellaneousAssetInfo* getMiscellaneousAsset(int32_t assetId) const;
    const std::vector<int32_t>* getStampDefaultList(int32_t groupId) const;
    /// 0 when the tables give no size for the place.
    int32_t getTextSizeFromString(eTextSizeVariableScreenId screenId, const std::string& text) const;
    const std::vector<EditBoxCharCode>* getInputPossibleCharCode(int32_t groupId) const;

    // Errors
    const ErrorCodeInfo* getErrorCodeInfo(int32_t code) const;
    const ErrorHandlingInfo* getErrorHandlingInfoFromHandlingID(int32_t id) const;
    const ErrorHandlingInfo* getErrorHandlingInfoFromErrorCode(int32_t code) const;

private:
    friend void setAreaBaseInStageIds(ConstData& store);

    void _unlinkRecords();
    void _linkRecords();

    std::unique_ptr<MasterTables> _tables;
    RunningInstance<ConstData> _running{this};
};

/// Sorts the areas and gives each its lists of stages.
void setAreaBaseInStageIds(ConstData& store);
