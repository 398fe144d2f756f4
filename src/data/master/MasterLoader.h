#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct MasterTables;
struct SpecialLoginBonus;

/// Reads the master files in their fixed order, in three runs between which ConstData links and converts records.
/// Each answers false as soon as a table that must be there is not.
class MasterLoader {
public:
    MasterLoader(MasterTables& tables, std::string directory);

    bool loadErrors();

    /// From the player levels to the awakenings: every table that holds or is the target of a pointer.
    bool loadLinkedTables();
    bool loadUpToLoginBonuses(std::vector<SpecialLoginBonus>& specialBonuses);
    bool loadRest();

private:
    bool _loadUnits();
    bool _loadSkills();
    bool _loadStages();
    bool _loadUnitTexts();
    bool _loadPronouns();
    bool _loadBosses();
    bool _loadSchedules();
    bool _loadTips();
    bool _loadMissions();
    void _loadBingo();
    void _loadStamps();

    /// Both replace the table. The first answers whether the file was read, the second whether it had records.
    template <class Record>
    bool _read(const char* name, std::vector<Record>& records);
    template <class Record>
    bool _require(const char* name, std::vector<Record>& records);

    template <class Record, class Key>
    bool _readSorted(const char* name, std::vector<Record>& records, Key key);
    template <class Record>
    bool _requireInDisplayOrder(const char* name, std::vector<Record>& records);

    /// Both keep the old groups when the file cannot be read.
    template <class Index, class Record>
    bool _readIndex(const char* name, Index& index, int32_t Record::*key, int32_t lowestKey = INT32_MIN);
    template <class Groups, class Record, class Order>
    bool _readGroups(const char* name, Groups& groups, int32_t Record::*key, Order order);

    MasterTables& _tables;
    std::string _directory;
};
