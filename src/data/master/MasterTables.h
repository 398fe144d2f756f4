#pragma once

#include "data/master/records/AccessoryRecords.h"
#include "data/master/records/AssetRecords.h"
#include "data/master/records/BingoRecords.h"
#include "data/master/records/BossRecords.h"
#include "data/master/records/ErrorRecords.h"
#include "data/master/records/GuideRecords.h"
#include "data/master/records/ItemRecords.h"
#include "data/master/records/LoginBonusRecords.h"
#include "data/master/records/MissionRecords.h"
#include "data/master/records/NewsRecords.h"
#include "data/master/records/PlayerRecords.h"
#include "data/master/records/ScheduleRecords.h"
#include "data/master/records/SkillRecords.h"
#include "data/master/records/StageRecords.h"
#include "data/master/records/TextRecords.h"
#include "data/master/records/UnitRecords.h"

#include <unordered_map>

/// Everything that ConstData holds, for those who walk a table whole. A table is in file order unless it says
/// otherwise.
struct MasterTables {
    template <class Record>
    using Groups = std::map<int32_t, std::vector<Record>>;
    template <class Record>
    using Index = std::unordered_map<int32_t, std::vector<Record>>;

    // Players and constants
    std::vector<PlayerExperienceInfo> playerLevels;  ///< By level.
    std::vector<PlayerTitleInfo> titles;             ///< By id.
    std::vector<SoulInfo> souls;
    std::vector<PronounInfo> pronouns;
    std::vector<MGameBasicInfo> basicInfos;

    // Characters
    std::vector<UnitDataBase> units;       ///< By id.
    Groups<UnitLevelInfo> unitLevels;      ///< By curve, then level.
    std::vector<UnitRarity> unitRarities;  ///< By rarity.
    std::vector<UnitSpriteInfo> unitSprites;
    Index<UnitRensenSpeechInfo> rensenSpeeches;  ///< By character.
    Index<UnitExperienceInfo> unitExperiences;   ///< By curve.
    Groups<UnitAwakenInfo> awakenings;           ///< By awaken_id, then rarity plus phase.
    std::vector<UnitVoiceInfo> unitVoices;

    // Skills and abilities
    std::vector<SkillDataBase> skills;                 ///< By id.
    Groups<SkillLevelInfo> skillLevels;                ///< By group, then level.
    Groups<SkillChargeLevelInfo> skillChargeLevels;    ///< By group, then level.
    Groups<SkillContributionInfo> skillContributions;  ///< By group, then most points first.
    std::vector<SkillNallowInfo> skillCategories;
    std::vector<AbilityDataBase> abilities;  ///< By id.
    Groups<AbilityLevelInfo> abilityLevels;  ///< By group, then level.
    std::vector<AbilityNarrowInfo> abilityCategories;

    // Items and accessories
    std::vector<ItemDataBase> items;
    std::vector<ItemDataDetailUnka> luckItems;
    std::vector<ItemUnitExp> jewels;
    std::vector<ItemUnitTicket> unitTickets;
    std::vector<JoinProofInfo> joinProofs;
    std::vector<AccessoryDataBase> accessories;
    std::vector<AccessoryCostGroup> accessoryCosts;
    std::vector<AccessoryCostNum> accessoryMaterials;

    // Stages
    std::vector<StageInfo> stages;
    std::vector<AreaInfo> areas;  ///< By id.
    std::vector<StageMissionInfo> stageMissions;
    Index<StageDropInfo> drops;  ///< By drop group.
    std::vector<StageDropGroupInfo> stageDropGroups;
    std::vector<StageContinueInfo> stageContinues;  ///< By stage.
    std::vector<StageHeartInfo> stageHearts;
    Index<StageClearReward> stageClearRewards;  ///< By stage.
    std::vector<Difficulty> difficulties;
    std::vector<BossActionBase> bosses;         ///< By stage, then battle.
    std::vector<BossMessageBase> bossMessages;  ///< By boss_msg_id.

    // Schedules
    std::vector<EventDetailInfo> events;
    std::vector<EventCollaborationInfo> collaborations;
    std::vector<HiRateStageScheduleInfo> hiRateSchedules;
    std::vector<HiRateStageInfo> hiRateStages;
    std::vector<HiRateMultiInfo> hiRateMultiStages;
    std::vector<MultiPlayStageSchedule> multiSchedules;
    std::vector<MultiPlayStageInfo> multiStages;

    // Missions. The details are in display order.
    std::vector<MissionRewardInfo> missionRewards;
    std::vector<DailyMissionInfo> dailyMissions;
    std::vector<DailyMissionDetailInfo> dailyMissionDetails;
    std::vector<MasterMissionInfo> masterMissions;
    std::vector<MasterMissionDetailInfo> masterMissionDetails;
    std::vector<EventDailyMissionInfo> eventDailyMissions;
    std::vector<EventDailyMissionDetailInfo> eventDailyMissionDetails;
    std::vector<EventMasterMissionInfo> eventMasterMissions;
    std::vector<EventMasterMissionDetailInfo> eventMasterMissionDetails;
    std::vector<AchievementInfo> achievements;
    std::vector<BingoSheet> bingoSheets;
    std::vector<BingoPattern> bingoPatterns;
    std::vector<BingoCell> bingoCells;
    std::vector<BingoPatternReward> bingoPatternRewards;
    std::vector<BingoFullhouseReward> bingoFullhouseRewards;

    // Login bonuses
    std::vector<LoginBonus> loginBonuses;
    std::vector<LoginBonusGroup> loginBonusDays;
    std::vector<LoginBonusReward> loginBonusRewards;
    std::vector<LoginBonusDetail> loginBonusDetails;

    // News, tips and guidance
    std::vector<PickUpNews> pickUpNews;
    std::vector<NewsSettings> newsSettings;
    std::vector<NewsScenario> newsScenarios;
    std::vector<TipsGameoverInfo> gameoverTips;
    std::vector<TipsLoadingInfo> loadingTips;
    std::vector<TipsSkillInfo> skillTips;
    std::vector<TutorialData> tutorialSteps;
    std::vector<TutorialScenarioGroup> tutorialScenarios;
    std::vector<InitialStageTutorial> stageTutorials;
    std::vector<ContentsOpenData> contentsOpens;
    std::vector<HomeNavigateInfo> homeNavigations;

    // Pictures and texts
    std::vector<EffectiveIconData> effectiveIcons;
    Index<IconMiniFromObjType> miniIcons;               ///< By object type.
    Index<MiscellaneousAssetInfo> miscellaneousAssets;  ///< By object type.
    Index<int32_t> defaultStamps;                       ///< Stamp ids by group.
    std::vector<GachaCutsceneSettingInfo> gachaCutscenes;
    std::vector<LineageInfo> lineages;
    std::vector<TextSizeScreenInfo> textSizeScreens;
    std::vector<TextSizeParam> textSizes;
    Index<EditBoxCharCode> inputCharCodes;  ///< By kind of field.
    std::vector<ErrorCodeInfo> errorCodes;
    std::vector<ErrorHandlingInfo> errorHandlings;
};
