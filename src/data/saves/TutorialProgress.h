#pragma once

#include "base/platform/UserPreferences.h"
#include "data/master/ConstData.h"
#include "data/master/records/GuideRecords.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

/// The saved progress's preference keys, the bits of a step and its lookups, which the guide shares.
namespace tutorial {

inline constexpr const char* KEY_STEP = "tutori_step";
inline constexpr const char* KEY_BIT_FLAG = "tutori_bit_flag";
inline constexpr const char* KEY_INDIVIDUAL_PLAYED = "tutori_indeiviual_played_id_list";
inline constexpr const char* KEY_OPENING = "opening_tutorial_id_list";
inline constexpr const char* KEY_HASH = "tutorial_hash";

/// The bits of a step's bit_map.
enum StepBit : int32_t {
    SAVE_ON_START = 1,
    SAVE_ON_END = 2,
    SERVER_LINKED = 4,  ///< the server records its end itself
    BLACK_COVER = 8,
    MUTE_NEXT_BGM = 16,
};

inline UserPreferences& preferences()
{
    return *UserPreferences::getInstance();
}

inline std::optional<TutorialData> stepRecord(int32_t step)
{
    TutorialData record;
    const ConstData* data = ConstData::getInstance();
    if (data && data->getTutorialDataFromStep(step, &record))
        return record;
    return std::nullopt;
}

/// The step that leads to this one.
inline std::optional<TutorialData> stepBefore(int32_t step)
{
    TutorialData record;
    const ConstData* data = ConstData::getInstance();
    if (data && data->getTutorialDataFromNextStep(step, &record))
        return record;
    return std::nullopt;
}

}  // namespace tutorial

/// The player's progress through the tutorials outside battles, as it is saved and sent: the first-time tutorial's
/// step and flags, and the stages of the opening. The requests and answers that pass the tutorial's steps read and
/// write it here; the guide that plays the steps builds on it (shell/guide/TutorialOutGame.h).
class TutorialProgress {
public:
    static constexpr int32_t FIRST_STEP = 8;
    static constexpr int32_t FINISHED_STEP = 99;

    /// The stages of a new player's first launch. The tutorial battle's script reports those in between.
    enum eOPENING_TUTORIAL : int32_t {
        OPENING_NONE = 0,
        OPENING_NAME_ENTRY = 1,
        OPENING_FIRST_DOWNLOAD = 2,
        OPENING_BATTLE_END = 6,
        OPENING_LAST_DOWNLOAD = 7,
    };

    /// What the player has done during the first-time tutorial.
    enum eOUTGAME_TUTORIAL_OTHER_BIT_FLAG : int32_t {
        FLAG_STAGE_1_CLEARED = 1,
        FLAG_STAGE_2_CLEARED = 2,
        FLAG_STAGE_3_CLEARED = 4,
        FLAG_STAGE_4_CLEARED = 8,
        FLAG_STAGE_5_CLEARED = 16,
        FLAG_GACHA_DRAWN = 32,
        FLAG_TEAM_CHANGED = 64,
        FLAG_PLAYS_OVER_UNLOCKS = 128,
    };

    // The first-time tutorial

    static bool isFirstTimeTutorialAllEnded() { return _currentStep() == FINISHED_STEP; }
    /// Also makes it the current step.
    static int32_t getLocalSaveTutorialStep() { return tutorialStep = getLocalSaveTutorialStepReadOnly(); }
    static int32_t getLocalSaveTutorialStepReadOnly();
    static void setLocalSaveTutorialStep();

    static void setServerSavedTutorialStep(int32_t step) { tutorialStepServerSaved = step; }
    /// Whether the step before this one is recorded by the server itself.
    static bool isServerLinkedFirstTimeTutorialStep(int32_t step);
    /// Moves an unfinished tutorial to the server's step.
    static void setIllegalConnectionFixFirstTimeTutorialStep(int32_t step);

    static void setTutorialOtherBitFlag(int32_t flag);
    /// For the stages 1 to 5.
    static void setTutorialOtherBitFlagClearStage(int32_t stage);
    /// Whether all of these bits are set.
    static bool getTutorialOtherBitFlag(int32_t flag);

    // The opening

    static bool getOpeningTutorialFlag(eOPENING_TUTORIAL id);
    static void setOpeningTutorialFlag(eOPENING_TUTORIAL id, bool seen);
    static bool isOpeningTutorialAllEnded() { return getOpeningTutorialFlag(OPENING_LAST_DOWNLOAD); }

    // The saved state as the server keeps it. The text is hashed, so its layout must not change.

    static std::string toString();
    /// On a failure the members read until then are kept, and the rest are gone.
    static bool fromString(const std::string& text);
    static std::string toHash();
    /// Notes the state as uploaded.
    static void saveHash();
    static bool checkHashMatch();

protected:
    static int32_t _currentStep() { return tutorialStep != 0 ? tutorialStep : getLocalSaveTutorialStep(); }

    /// The positive numbers of a saved list such as "100,103"; anything else in it is passed over.
    static std::vector<int32_t> readIdList(const std::string& key);
    static void writeIdList(const std::string& key, const std::vector<int32_t>& ids);
    static bool isInIdList(const std::string& key, int32_t id);
    /// Ids of 0 and below are never counted, so they are not written either: the list would only grow.
    static void addToIdList(const std::string& key, int32_t id);

    /// 0 until it has been read from the preferences.
    static inline int32_t tutorialStep = 0;
    static inline int32_t tutorialStepPrev = 0;
    static inline int32_t tutorialStepServerSaved = 0;
    static inline int32_t tutorialOtherBitFlag = 0;
};
