#pragma once

#include "data/saves/TutorialProgress.h"
#include "engine/base/Object.h"
#include "engine/net/HttpClient.h"
#include "shell/guide/DramaTriggers.h"
#include "shell/scene/eSceneID.h"

#include <optional>

namespace engine {
class Node;
}

class ServerAPICall;
struct TutorialData;

/// The guide through the tutorials outside battles: it plays the steps of the saved progress on their screens, and
/// the dramas that carry them. See docs/tutorial.md.
class TutorialOutGame : public TutorialProgress {
public:
    using TriggerCallback = nsCharaGeki::TriggerCallback;
    using Callback = std::function<void()>;

    /// The explanations that show once, when a feature is first opened.
    enum eOUTGAME_TUTORIAL : int32_t {
        TUTORIAL_BINGO = 100,
        TUTORIAL_EVENT = 101,
        TUTORIAL_RANKED_BATTLE = 102,
        TUTORIAL_ORGANIZATION = 103,
        TUTORIAL_MEDAL_TRADE = 104,
        TUTORIAL_MULTI_ROOM_LIST = 105,
        TUTORIAL_STRENGTHEN_1 = 106,
        TUTORIAL_STRENGTHEN_2 = 107,
        TUTORIAL_FRIEND_TEAM = 108,
        TUTORIAL_MISSION = 109,
        TUTORIAL_STRENGTHEN_3 = 110,
        TUTORIAL_LUCK_ITEM = 111,
        TUTORIAL_ACCESSORY = 112,
    };

    /// Forgets what is held in memory; the preferences are the caller's business.
    static void clear();
    /// Whether a tutorial's drama is on screen.
    static bool getIsTutorialPlaying() { return tutorialPlayState == PlayState::Playing; }

    // The first-time tutorial

    /// Starts the step that belongs on the current screen, and tells whether there was one.
    static bool playTutorialOutGameFirstTime(engine::Node* layer, ServerAPICall* api, TriggerCallback trigger = {},
                                             Callback end = {});
    /// Where the title leads. It settles the step to go on from.
    static eSceneID getTutorialContinueSceneID();
    static eSceneID getNextStepSceneId();
    /// The stage whose setup the area map is to open, or 0.
    static int32_t getCurrentStepStageId();
    /// The step before, while the stage that this one waits for has not been cleared.
    static int32_t getResumeTutorialStepByStageClear(int32_t step);
    static int32_t getResumeTutorialStepByContinue(int32_t step) { return step; }
    static bool isFirstTimeTutorialNotSendEndStep(int32_t step) { return step == 9 || step == 11; }

    // Individual tutorials

    /// False, and no callback runs, when it has been played or the first-time tutorial has not ended. Without a
    /// layer it shows on the current screen.
    static bool playTutorialOutGameIndividual(engine::Node* layer, eOUTGAME_TUTORIAL id, TriggerCallback trigger = {},
                                              Callback end = {});
    /// One after another, up to the first that has been played before.
    static void playTutorialSequence(engine::Node* layer, const std::vector<eOUTGAME_TUTORIAL>& ids, size_t index = 0);
    static bool getTutorialIndividualPlayed(eOUTGAME_TUTORIAL id);
    static void setTutorialIndividualPlayed(eOUTGAME_TUTORIAL id);
    /// The drama that explains a stage, or 0. Asking counts as having played it.
    static int32_t getStageScenarioId(int32_t stageId);

    // Dramas

    /// Plays the dramas of the record's group from that index on.
    static void createScenarioLayer(const TutorialData& data, engine::Node* layer, int32_t index,
                                    const TriggerCallback& trigger, const Callback& end);
    static void finishScenarioLayer(const TutorialData& data, engine::Node* layer, int32_t index,
                                    const TriggerCallback& trigger, const Callback& end);
    static void createTouchSwallowLayout(engine::Node* layer);
    /// It goes half a second later.
    static void destroyTouchSwallowLayout();

    // Reports to the server

    /// Without a call object, or for a step that the server is past, `done` runs at once.
    static void sendTutorialStep(int32_t step, bool begin, ServerAPICall* api, int32_t slot, Callback done = {});
    static void sendTutorialStepBegin(ServerAPICall* api, int32_t slot)
    {
        sendTutorialStep(tutorialStep, true, api, slot);
    }
    /// The report of an end marks that stage of the opening as seen before the callback runs.
    static bool callOpeningTutorialStepAPI(ServerAPICall* api, int32_t slot, bool begin, eOPENING_TUTORIAL id,
                                           engine::HttpClient::Completion callback, bool showLoading);

    /// These two are retired.
    static void beginOutGameTutorial(int32_t) {}
    static int32_t getItemTutorialPattern(int32_t, int32_t) { return -1; }

private:
    enum class PlayState { Idle, Starting, Playing };

    /// The current step after the server's and the required stage's say, or none.
    static std::optional<TutorialData> _settleStep();
    /// Moves to the step of the current scene, or switches to the scene where the tutorial goes on; false when the
    /// scene has nothing more to show.
    static bool _fitStepToScene(TutorialData& step);
    /// The gacha's lesson once a draw has been made in the tutorial: the server gives its draw only once.
    static bool _isSpentDrawLesson(const std::optional<TutorialData>& step);
    static void _beginStep(int32_t step, engine::Node* layer, ServerAPICall* api, TriggerCallback trigger,
                           Callback end);
    static void _endStep(const TutorialData& step, ServerAPICall* api, const Callback& end);

    static inline PlayState tutorialPlayState = PlayState::Idle;
    static inline engine::Weak<engine::Node> bgCover;
    static inline engine::Weak<engine::Node> _touchSwallowLayout;
};
