/*
 * Fills the vectors and groups of a MasterTables from JSON files, one table after another, through
 * LoadJsonToVector. Small templates do the reading: plain, sorted, grouped by a key, or in a
 * required form that also refuses an empty table. Required tables are chained with &&, so the
 * first that fails ends the run and the tables after it keep what they held. Where an answer is
 * dropped the table is optional: a vector then ends up empty, while a grouped table keeps its old
 * groups. Order matters where one step uses another's result, as the unit texts need the units.
 */
#include "data/master/MasterLoader.h"

#include "data/master/JsonSerializeRoot.h"
#include "data/master/MasterTables.h"
#include "data/master/TableSearch.h"
#include "engine/services/Utf.h"

// The loader keeps a reference to the tables, so they must outlive it. The directory may end in a
// slash or not, since TableFile::path adds one when needed.
MasterLoader::MasterLoader(MasterTables& tables, std::string directory)
    : _tables(tables), _directory(std::move(directory))
{}

template <class Record>
bool MasterLoader::_read(const char* name, std::vector<Record>& records)
{
    // On failure this still moves an empty list into the records, so rows from an earlier load do
    // not survive.
    return LoadJsonToVector(name, _directory, records);
}

template <class Record>
bool MasterLoader::_require(const char* name, std::vector<Record>& records)
{
    return loadRequiredTable(name, _directory, records);
}

template <class Record, class Key>
bool MasterLoader::_readSorted(const char* name, std::vector<Record>& records, Key key)
{
    // The answer tells whether the file was read, not whether it had rows: a readable table with
    // no records counts as success here. After a failed read the sort just runs over an empty
    // list.
    const bool isRead = _read(name, records);
    table::sortBy(records, key);
    return isRead;
}

template <class Record>
bool MasterLoader::_requireInDisplayOrder(const char* name, std::vector<Record>& records)
{
    // Adds the test for rows that _readSorted leaves out, so an empty detail table fails like a
    // missing one.
    return _readSorted(name, records, &Record::display_order) && !records.empty();
}

// Spreads the records over groups by an int32_t member. Records with a key below lowestKey are
// dropped; the default of INT32_MIN keeps them all. Within a group the records stay in file order,
// and a group exists only once it has a record, so no group is empty.
template <class Index, class Record>
bool MasterLoader::_readIndex(const char* name, Index& index, int32_t Record::*key, int32_t lowestKey)
{
    // Reading into a local list first is what lets a failed read return with the old index
    // untouched.
    std::vector<Record> records;
    if (!_read(name, records))
        return false;
    index.clear();
    for (Record& record : records) {
        // The key is copied out before the record is moved into its group.
        const int32_t group = record.*key;
        if (group >= lowestKey)
            index[group].push_back(std::move(record));
    }
    return true;
}

template <class Groups, class Record, class Order>
bool MasterLoader::_readGroups(const char* name, Groups& groups, int32_t Record::*key, Order order)
{
    // Groups come back in file order, so each is sorted on its own afterwards. On failure the old
    // groups stay, already sorted by the load that made them.
    if (!_readIndex(name, groups, key))
        return false;
    for (auto& [group, records] : groups)
        table::sortBy(records, order);
    return true;
}

// Can be run alone, ahead of the other tables. loadLinkedTables calls it again, which simply
// replaces both tables.
bool MasterLoader::loadErrors()
{
    return _require("errorcode", _tables.errorCodes) && _require("errorhandling", _tables.errorHandlings);
}

bool MasterLoader::loadLinkedTables()
{
    // The lowest keys filter rows: speeches with a negative ubid are dropped, and so are
    // experience rows whose exp_type is 0 or less. The player levels, titles, speeches and
    // experience rows need just a readable file, while tables read through _require need at least
    // one record.
    const bool isComplete = _readSorted("m_player_exp", _tables.playerLevels, &PlayerExperienceInfo::lv) &&
                            _readSorted("m_title", _tables.titles, &PlayerTitleInfo::id) && _loadUnits() &&
                            _loadSkills() && _loadStages() && _require("item", _tables.items) &&
                            _require("item_unka", _tables.luckItems) && _require("unitsprite", _tables.unitSprites) &&
                            _readIndex("rensen_speech", _tables.rensenSpeeches, &UnitRensenSpeechInfo::ubid, 0) &&
                            loadErrors() && _require("accessory", _tables.accessories) &&
                            _require("m_accessory_cost_group", _tables.accessoryCosts) &&
                            _require("m_accessory_cost_num", _tables.accessoryMaterials) &&
                            _readIndex("m_unit_exp", _tables.unitExperiences, &UnitExperienceInfo::exp_type, 1);
    if (!isComplete)
        return false;
    // The answer is ignored, so a missing awakening file does not fail the run. Steps are ordered
    // by the sum of rarity and phase: rarity 5 with phase 1 gives 6 and comes before rarity 5 with
    // phase 2, which gives 7. The sum is taken in 64 bits so that it cannot overflow.
    _readGroups("m_awaken", _tables.awakenings, &UnitAwakenInfo::awaken_id,
                [](const UnitAwakenInfo& step) { return int64_t{step.rarity} + step.phase; });
    return true;
}

bool MasterLoader::loadUpToLoginBonuses(std::vector<SpecialLoginBonus>& specialBonuses)
{
    // The special bonuses go to the caller's list instead of the tables. They are read last, so
    // when an earlier table fails that list is left as it was.
    return _loadPronouns() && _require("m_game_basic_info", _tables.basicInfos) && _loadBosses() && _loadSchedules() &&
           _loadTips() && _require("unit_voice", _tables.unitVoices) && _require("achievement", _tables.achievements) &&
           _require("event_collaboration", _tables.collaborations) &&
           _require("gacha_cutscene_setting", _tables.gachaCutscenes) && _loadMissions() &&
           _require("m_login_bonus", _tables.loginBonuses) && _require("m_login_bonus_group", _tables.loginBonusDays) &&
           _require("m_login_bonus_reward", _tables.loginBonusRewards) &&
           _require("m_login_bonus_detail", _tables.loginBonusDetails) &&
           _require("m_ingame_currency_exchange_sp_login_bonus", specialBonuses);
}

bool MasterLoader::loadRest()
{
    if (!_require("pick_up_news", _tables.pickUpNews) || !_require("news_settings", _tables.newsSettings))
        return false;
    // Optional, so it stands between the chains: a missing scenario file leaves an empty table and
    // the run goes on.
    _read("news_scenario", _tables.newsScenarios);

    const bool isComplete =
        _require("m_contents_open", _tables.contentsOpens) && _require("lineage", _tables.lineages) &&
        _require("m_home_navigate", _tables.homeNavigations) && _require("difficulty", _tables.difficulties) &&
        _require("join_proof", _tables.joinProofs) && _require("m_text_size_screen_info", _tables.textSizeScreens) &&
        _require("m_text_size_param", _tables.textSizes) && _require("skill_ef_category", _tables.skillCategories) &&
        _require("ability_ef_category", _tables.abilityCategories);
    if (!isComplete)
        return false;

    // None of the reads from here to the bingo tables can fail the run.
    _read("stage_heart", _tables.stageHearts);
    _readIndex("stage_clear_reward", _tables.stageClearRewards, &StageClearReward::stage_id);
    _read("item_unit_exp", _tables.jewels);
    _read("item_unit_ticket", _tables.unitTickets);
    _readIndex("input_charcode", _tables.inputCharCodes, &EditBoxCharCode::group_id);
    _readIndex("icon_mini_from_objtype", _tables.miniIcons, &IconMiniFromObjType::obj_type);
    _loadBingo();

    if (!_require("tutorial_data", _tables.tutorialSteps) ||
        !_require("tutorial_scenario_group", _tables.tutorialScenarios) ||
        !_require("initial_stage_tutorial", _tables.stageTutorials) || !_require("soul", _tables.souls))
        return false;
    // Reached only when the required tutorial and soul tables are in place; neither this table nor
    // the stamps change the answer.
    _readIndex("miscellaneous_asset", _tables.miscellaneousAssets, &MiscellaneousAssetInfo::obj_type);
    _loadStamps();
    return true;
}

bool MasterLoader::_loadUnits()
{
    // The units must be read before their texts, because _loadUnitTexts writes into the unit
    // records. Reading the unit table again replaces those records, so the texts have to be laid
    // in again too.
    return _readSorted("unit", _tables.units, &UnitDataBase::unit_id) &&
           _readGroups("unit_level", _tables.unitLevels, &UnitLevelInfo::unit_lv_id, &UnitLevelInfo::lv) &&
           _loadUnitTexts() && _readSorted("unit_rarity", _tables.unitRarities, &UnitRarity::rarity);
}

bool MasterLoader::_loadUnitTexts()
{
    // The texts are needed only while they are handed to the units, so their index is local.
    MasterTables::Index<UnitTextData> texts;
    if (!_readIndex("unit_text", texts, &UnitTextData::unit_id))
        return false;
    for (UnitDataBase& unit : _tables.units) {
        // Calling front() is sound because _readIndex makes no empty groups. If a unit has several
        // texts, the first in the file wins; a unit without one keeps the textData it has.
        if (const auto* own = table::findGroup(texts, unit.unit_id))
            unit.textData = own->front();
    }
    return true;
}

bool MasterLoader::_loadSkills()
{
    // The skill and ability files must be readable, but the level, charge and contribution tables
    // that go with them are optional.
    if (!_readSorted("skill", _tables.skills, &SkillDataBase::skill_id))
        return false;
    _readGroups("skill_level", _tables.skillLevels, &SkillLevelInfo::skill_lv_id, &SkillLevelInfo::skill_lv);
    _readGroups("skill_charge_lv", _tables.skillChargeLevels, &SkillChargeLevelInfo::charge_lv_id,
                &SkillChargeLevelInfo::lv);
    // Negating the points puts the highest first: 300 becomes -300 and sorts before 100, which
    // becomes -100. Widening to 64 bits first keeps the negation of the lowest int32_t from
    // overflowing.
    _readGroups("skill_contribution", _tables.skillContributions, &SkillContributionInfo::contribution_id,
                [](const SkillContributionInfo& rule) { return -int64_t{rule.point}; });

    if (!_readSorted("ability", _tables.abilities, &AbilityDataBase::ability_id))
        return false;
    _readGroups("ability_level", _tables.abilityLevels, &AbilityLevelInfo::ability_lv_id,
                &AbilityLevelInfo::ability_lv);
    return true;
}

bool MasterLoader::_loadStages()
{
    // Drops with a drop_group of 0 or less are left out, since the lowest key is 1.
    const bool isComplete =
        _require("m_reward", _tables.missionRewards) && _require("m_stage_mission", _tables.stageMissions) &&
        _readIndex("m_stage_drop", _tables.drops, &StageDropInfo::drop_group, 1) &&
        _require("m_stage_drop_group", _tables.stageDropGroups) && _require("stage", _tables.stages);
    if (!isComplete)
        return false;
    // Optional, unlike the areas read after it, whose result decides the answer.
    _readSorted("stage_continue", _tables.stageContinues, &StageContinueInfo::stage_id);
    return _require("area", _tables.areas);
}

bool MasterLoader::_loadPronouns()
{
    if (!_require("pronoun", _tables.pronouns))
        return false;
    // The UTF-16 form is made once here from the text just read, so a later change to text would
    // not reach textU16.
    for (PronounInfo& pronoun : _tables.pronouns)
        pronoun.textU16 = engine::utf::toUtf16(pronoun.text);
    return true;
}

bool MasterLoader::_loadBosses()
{
    // The read's answer can be dropped because a failed read leaves the list empty, which the next
    // test catches. The pair orders by stage first, then battle: (3, 2), (3, 10), (4, 1).
    _readSorted("Boss_Action_Base", _tables.bosses,
                [](const BossActionBase& boss) { return std::pair(boss.stage_id, boss.battle_no); });
    if (_tables.bosses.empty())
        return false;
    _readSorted("Boss_Message_Base", _tables.bossMessages, &BossMessageBase::boss_msg_id);
    return !_tables.bossMessages.empty();
}

bool MasterLoader::_loadSchedules()
{
    const bool isComplete = _require("m_hi_rate_stage_schedule", _tables.hiRateSchedules) &&
                            _require("m_event", _tables.events) &&
                            _require("m_effective_icon", _tables.effectiveIcons) &&
                            _require("m_multi_stage_schedule", _tables.multiSchedules) &&
                            _require("m_multi_stage_info", _tables.multiStages);
    if (!isComplete)
        return false;
    // Both of these may be missing; the schedules above may not.
    _read("m_hi_rate_stage_info", _tables.hiRateStages);
    _read("m_hi_rate_multi_stage_info", _tables.hiRateMultiStages);
    return true;
}

bool MasterLoader::_loadTips()
{
    if (!_require("tips_gameover", _tables.gameoverTips) || !_require("tips_loading", _tables.loadingTips))
        return false;
    _read("tips_skill", _tables.skillTips);

    // The group members serve only to fill unitIds. The ids are copied into the tips, so nothing
    // points into this list once it is gone. If its file cannot be read the list is empty and no
    // ids are added.
    std::vector<TipsSkillUnitGroup> members;
    _read("tips_skill_unitgroup", members);
    for (TipsSkillInfo& tip : _tables.skillTips) {
        for (const TipsSkillUnitGroup* member : table::select(members, &TipsSkillUnitGroup::unit_group, tip.unit_group))
            tip.unitIds.push_back(member->unit_id);
    }
    return true;
}

bool MasterLoader::_loadMissions()
{
    // For the two detail tables here an empty file is as bad as a missing one, unlike the event
    // daily details below.
    const bool isComplete = _require("m_daily_mission", _tables.dailyMissions) &&
                            _requireInDisplayOrder("m_daily_mission_detail", _tables.dailyMissionDetails) &&
                            _require("m_master_mission", _tables.masterMissions) &&
                            _requireInDisplayOrder("m_master_mission_detail", _tables.masterMissionDetails) &&
                            _require("m_event_daily_mission", _tables.eventDailyMissions);
    if (!isComplete)
        return false;
    // Event daily details may be missing or empty without ending the run, which is why the
    // required chain is split here.
    _readSorted("m_event_daily_mission_detail", _tables.eventDailyMissionDetails,
                &EventDailyMissionDetailInfo::display_order);
    return _require("m_event_master_mission", _tables.eventMasterMissions) &&
           _requireInDisplayOrder("m_event_master_mission_detail", _tables.eventMasterMissionDetails);
}

// The five reads do not depend on each other: one that fails empties its own table and the rest
// still load.
void MasterLoader::_loadBingo()
{
    _read("m_bingo_sheet", _tables.bingoSheets);
    _read("m_bingo_pattern", _tables.bingoPatterns);
    _read("m_bingo_cell", _tables.bingoCells);
    _read("m_bingo_pattern_reward", _tables.bingoPatternRewards);
    _read("m_bingo_fullhouse_reward", _tables.bingoFullhouseRewards);
}

void MasterLoader::_loadStamps()
{
    // Only the stamp ids are kept, grouped by group_id in file order, so the full records stay
    // local.
    std::vector<StampDefaultInfo> stamps;
    if (!_read("stamp_default", stamps))
        return;
    // Cleared only after a good read, so a failure keeps the old stamps, and a repeated load does
    // not list an id twice.
    _tables.defaultStamps.clear();
    for (const StampDefaultInfo& stamp : stamps)
        _tables.defaultStamps[stamp.group_id].push_back(stamp.stamp_id);
}
