#pragma once

#include <cstdint>
#include <string>
#include <vector>

/// Decides when a feature unlocks, and remembers which unlocks have been announced.
class ContentsOpen {
public:
    enum eOPEN_TYPE : int32_t {
        OPEN_EVENT = 0,
        OPEN_RANKED_BATTLE = 2,
        OPEN_UNIT_AWAKE = 3,
        OPEN_UNIT_POWER_UP = 4,
        OPEN_STAGE_DIFFICULTY = 6,
        OPEN_HOME_NAVIGATOR = 7,
        OPEN_BINGO = 8,
        OPEN_NONE = 9,  ///< also the number of kinds
    };

    /// The rule that unlocks one feature.
    struct OpenContainer {
        enum Judge : int32_t { JUDGE_STAGE_CLEARED = 1, JUDGE_CAN_TRADE_MEDALS = 2 };

        bool isEnableOpen() const;

        int32_t judgeType = 0;
        int32_t judgeStageId = 0;
        int32_t openType = OPEN_NONE;
    };

    struct OpenContainerSaveParam {
        int32_t isOpened = 0;
        int32_t openType = OPEN_NONE;
    };

    /// Takes the rules from the master data and the announced unlocks from the preferences.
    static void loadData();
    /// Forgets the announced unlocks, but leaves the preferences alone.
    static void clear() { contentsOpenedList.clear(); }

    static const OpenContainer* findOpenData(eOPEN_TYPE type);
    static OpenContainerSaveParam* findOpenSaveParamData(eOPEN_TYPE type);

    /// Whether the feature can be used: its unlock has been announced, or it has no rule.
    static bool isOpenedContents(eOPEN_TYPE type);
    /// Whether its unlock is due to be announced now.
    static bool isOpenContents(eOPEN_TYPE type);
    /// Notes the announcement and saves. False when it had been noted before.
    static bool setOpenFlagContents(eOPEN_TYPE type);

    static bool isOpenedStageDifficultyChange() { return isOpenedContents(OPEN_STAGE_DIFFICULTY); }
    static bool isOpenStageDifficultyChange() { return isOpenContents(OPEN_STAGE_DIFFICULTY); }
    static bool setOpenFlagStageDifficultyChange() { return setOpenFlagContents(OPEN_STAGE_DIFFICULTY); }

    /// These two debugging switches have no effect.
    static bool setContentsAllOpen() { return false; }
    static void setContentsAllClose() {}

    static void saveOpenedData();
    static void loadOpenedData();

    // The saved state as the server keeps it. The text is hashed, so its layout must not change.

    static std::string toString();
    static bool fromString(const std::string& text);
    static std::string toHash();
    /// Notes the state as uploaded.
    static void saveHash();
    static bool checkHashMatch();

private:
    static std::vector<OpenContainer> contentsOpenDataList;
    static std::vector<OpenContainerSaveParam> contentsOpenedList;
};
