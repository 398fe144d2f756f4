#pragma once

#include "engine/net/HttpClient.h"
#include "parts/title/TitleBaseLayer.h"

#include <memory>
#include <vector>

class FullScreenMovie;
class ResourceDownloader;
class TitleMenuButton;

/// The title screen. A tap logs the player in, step by step on the scene's call, and then leads on to the download,
/// the name entry and tutorial battle, or home. Players new to the account service accept the terms and choose
/// between a new game and taking an old one over on the way.
class TitleLayer : public TitleBaseLayer {
public:
    using Completion = engine::HttpClient::Completion;

    /// The steps of a login, as `startConnection` takes them.
    enum eConnectionStep : int32_t {
        STEP_NATIVE_TOKEN = 0,
        STEP_SESSION_CREATE = 1,
        STEP_SESSION_UPDATE = 2,
        STEP_REGISTER = 3,
        STEP_TRANSFER = 4,
        STEP_USER_DATA = 5,
        STEP_LOGIN_INFO = 6,    ///< only on a new game day
        STEP_DEVICE_TOKEN = 7,  ///< only when the device has a push token
    };

    /// The player's number as last loaded, to show before the next login.
    struct UserSaveData {
        static constexpr const char* KEY_VERSION = "TitleUserKeyVersion";
        static constexpr const char* KEY_DATA = "TitleUserData";
        static constexpr int32_t VERSION = 1;

        /// False, writing nothing, without a preference store.
        bool save() const;
        /// False, keeping the number, unless the saved text is of this version and readable.
        bool load();

        int32_t mAuidForDisplay = 0;
    };

    static constexpr const char* CSB_TITLE = "built_in/splash/ui_02_title.csb";
    static constexpr const char* MOVIE_PATH = "title/titleBackMovie.usm";
    static constexpr const char* KEY_TAKEOVER = "takeover";

    TitleLayer();
    ~TitleLayer() override;

    bool initWithIntent(const Intent* intent, engine::Object* setting) override;
    bool onTouchBegan(const engine::Touch&) override { return checkIsEnableInput(); }
    void onTouchEnded(const engine::Touch& touch) override;
    void update(float dt) override;
    void updateMaintenanceState(bool inMaintenance) override;

    /// False while a download choice waits to open, the call is out or the downloader runs.
    bool checkIsEnableInput();

    // The login

    /// Runs the steps in order, then `final`. A step that fails, or meets maintenance or a needed update, ends it.
    void startConnection(Completion final, const std::vector<int32_t>& steps);

    // The ways on

    void transitionSceneStep();
    void transitionHomeScene();
    void transitionRecoverScene();
    void transitionTutorialScene();
    /// Level 20 is the download of the opening tutorial; any other turns into a restart when the major version moved.
    void transitionDownloadScene(int32_t downloadType, eSceneID nextScene, engine::Object* setting,
                                 bool withTutorialStep);
    void debugTransitionScene(int32_t, bool, int32_t) {}

    // Whether to download first

    /// Whether an update is needed; with `mayShowDialog`, and once the opening tutorial is over, it offers one.
    bool checkResourceUpdate(bool checksVersion, bool mayShowDialog);
    void updateResourceUpdateFlag();
    /// Whether the game must start over after a download.
    bool checkIsReboot();
    void showDownloadCheckWindow();
    float calculateStandardDownloadSize() const;
    float calculateFullDownloadSize() const;
    void updateTutorialDownloadStep();

    // The account on this device

    bool checkIsExistUUID() const;
    /// Erases every preference and starts the account over with `uuid`, or with a new one when generating.
    void resetUUID(bool generate, bool save, std::string& uuid);
    bool showTermsWindow();
    /// `startNewGame` runs when the player chooses a new game.
    bool showDataTakeOverWindow(std::function<void()> startNewGame);
    bool showExitWindow();

    // What the title shows

    std::string getUserIDText() const;
    std::string getAppVersionText() const;
    void initCSB();

    /// For tests: what the chain would send, in order.
    static std::vector<int32_t> plannedSteps(const std::vector<int32_t>& steps);

private:
    /// One of the stages that TutorialOutGame numbers.
    static bool _hasSeenOpening(int32_t stage);
    Completion _stepClosure(int32_t step, int32_t slot, Completion next);
    Completion _answerClosure(int32_t step, Completion next);
    /// The checks that every answer of a step passes before it goes on.
    bool _passesChecks(int32_t step);
    void _takeAnswer(int32_t step, const Completion& next, engine::HttpClient* client, engine::HttpResponse* response);
    void _afterSession();
    void _startNewGame();
    void _takeOverData();
    void _enterName();
    void _leaveFor(eSceneID scene, engine::Object* setting = nullptr);
    void _setupMovie();
    void _prepareIdentity();

    std::unique_ptr<ResourceDownloader> _resourceDownloader;
    engine::Rect _designRect;
    /// Lent to the terms dialog, whose refusal notice keeps its touch in it.
    bool _outsideTouch = false;
    UserSaveData _userSaveData;
    bool _opensDownloadCheck = false;
    bool _needsResourceUpdate = false;
    int32_t _tutorialDownloadStep = 0;
    TitleMenuButton* _menuButton = nullptr;  // a child
    std::string _nativeToken;
    std::string _nativeSessionId;
    bool _isRegistered = false;
    FullScreenMovie* _movie = nullptr;  // a child
};
