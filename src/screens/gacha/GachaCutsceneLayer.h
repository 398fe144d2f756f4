#pragma once

#include "engine/base/Color.h"
#include "screens/gacha/DialogConfirmGachaPurchase.h"
#include "screens/gacha/GachaPurchaseButton.h"
#include "screens/gacha/GachaPurchasing.h"
#include "shell/scene/SceneBaseLayer.h"
#include "ui/pemo/beat/Beat.h"
#include "ui/pemo/beat/ChainedSequence.h"
#include "ui/pemo/nodes/DetailDialogs.h"
#include "ui/pemo/nodes/Handler.h"
#include "ui/pemo/nodes/NodeLookup.h"
#include "ui/pemo/nodes/ScreenHelpers.h"
#include "ui/pemo/saves/Knowledge.h"
#include "ui/steps/StepMachine.h"
#include "ui/touch/TouchManager.h"

#include <array>
#include <optional>

class CharaSprite;
class DialogResult;
class SoundPlayer;
class TitleBand;
struct GachaCutsceneSettingInfo;

namespace Pemo {
class TouchableScreenFace;
}

namespace engine {
class Sprite;
class Timeline;
}  // namespace engine

/// The show after a draw: a short concert on the beat of its own music. An intro with a foreshadowing, a rarity cut-in,
/// one capsule per result while the tempo climbs, each dancer, accessory or set of pieces presented in turn, and a
/// list of everything drawn, from which the player draws again or goes back to the machine.
class GachaCutsceneLayer : public SceneBaseLayer {
public:
    static constexpr const char* CSB_MAIN = "menu/08_gacha/ui_08_GachaProduction_0a.csb";
    static constexpr const char* CSB_RESULT = "menu/08_gacha/ui_08_GachaResult.csb";
    static constexpr const char* CSB_FORESHADOW = "menu/08_gacha/ui_08_yokoku_b0.csb";

    enum Kind : int32_t { KIND_NONE = 0, KIND_CHARA = 1, KIND_ACCESSORY = 2, KIND_PIECE = 3 };

    /// One opened capsule, for the result list.
    struct OpenedGachaCapsule {
        int32_t kind = KIND_NONE;
        int32_t unitId = 0;
        int32_t unitLevel = 0;
        int32_t accessoryId = 0;
        int32_t accessoryLevel = 0;
        int32_t fragments = 0;
        int32_t rarity = 0;
        bool isNew = false;
        std::string imagePath;
    };

    /// The capsules by stars: 5, 4, 3, 2 and 1.
    struct GachaResult {
        std::array<std::vector<OpenedGachaCapsule>, 5> byRarity;

        void add(const OpenedGachaCapsule& capsule);
        std::vector<OpenedGachaCapsule>& ofRarity(int32_t rarity) { return byRarity[static_cast<size_t>(5 - rarity)]; }
    };

    /// The show's own clock: musical time in milliseconds at a tempo that may ramp, kept in step with a player.
    struct MusicClock {
        float baseTempo = 0;
        float targetTempo = 0;
        float rampStartTempo = 0;
        float rampTempo = 0;
        float rampDuration = 0;
        std::function<void()> beatCallback;
        int64_t musicOffset = 0;
        SoundPlayer* followed = nullptr;
        double time = 0;
        bool resyncing = false;
        int32_t last32nd = -1;
        int32_t lastBar = -1;
        int32_t counter64 = 0;
        bool barChanged = false;

        /// Moves the clock on by a frame. `playedMs` is what the followed player has played, when it plays.
        void advance(float dt, std::optional<int64_t> playedMs);
        void setTempoAt(float tempo, double timeMs);
        /// The 32nd notes and bars of the position, as the states wait for them.
        double timeOfBeat(int32_t bar, int32_t division, int32_t step) const;
        bool hasCaught(int32_t bar, int32_t division, int32_t step) const;
        int32_t beatNumber() const { return counter64 / 64; }
        int32_t halfBeatNumber() const { return counter64 / 32; }
    };

    /// What lights the stage: the mode of the moment and the colour that other machines take.
    /// The lighting modes, each at the beat or at twice the beat: dark, white, the four colours in turn, grey and
    /// white, red and blue, and the fever's three colours.
    enum class LightMode {
        None,
        Off,
        White,
        Colours,
        ColoursFast,
        GreyWhite,
        GreyWhiteFast,
        RedBlue,
        RedBlueFast,
        Fever,
        FeverFast,
    };
    /// The lights' steps: a mode is entered and then runs until a command for another, which the lights take up
    /// from their wait.
    enum class LightStep { Start, AwaitCommand, Enter, Run };
    struct LightSystem {
        bool on = false;
        bool fever = false;
        bool doubleSpeed = false;
        bool white = false;
        bool pulse = false;
        float pulseTime = 0;
        int32_t colorIndex = 1;
        engine::Rgb base;
        engine::Rgb output;
        std::vector<engine::Rgb> speakerPalette;
        LightStep step = LightStep::Start;
        LightMode mode = LightMode::None;
        LightMode command = LightMode::None;  ///< the mode asked for next
        float time = 0;

        /// The mode being entered or run; none while the lights wait.
        LightMode current() const
        {
            return step == LightStep::Enter || step == LightStep::Run ? mode : LightMode::None;
        }
        /// Asks for the fast form of the mode asked for, or else of the mode of the moment; `cooldown` for the slow.
        void heatup();
        void cooldown();
        void run(float dt, const MusicClock& clock);

    private:
        void enterMode(LightMode entering);
        /// Sets the colour of a running mode for this moment of the music.
        void colour(LightMode running, float dt, const MusicClock& clock);
    };

    static constexpr engine::Rgb RED{230, 0, 35};
    static constexpr engine::Rgb BLUE{0, 130, 255};
    static constexpr engine::Rgb YELLOW{255, 210, 0};
    static constexpr engine::Rgb WHITE{255, 255, 255};
    static constexpr engine::Rgb GREY{127, 127, 127};
    /// The brightness of a beat's flash, in 64ths of the beat.
    static float pulseEnvelope(int32_t index);

    /// 1 for one and two stars, 2 for three, 3 for four and five; 0 otherwise.
    static int32_t rankClassOf(int32_t rarity);
    /// What the foreshadowing tells of: 3 for any four or five stars, 2 for three, 1 for fewer, 0 for nothing.
    static int32_t gradeOf(const std::vector<int32_t>& rarities);
    /// The row of the setting table chosen by a draw below the total of the grade's probabilities; null for none.
    static const GachaCutsceneSettingInfo* chooseSetting(const std::vector<GachaCutsceneSettingInfo>& rows,
                                                         int32_t grade, int32_t draw, int32_t* total);

    GachaCutsceneLayer();
    ~GachaCutsceneLayer() override;

    std::vector<std::string> precreateCsbFilename() override;
    bool initWithIntent(const Intent* intent, engine::Object* setting) override;
    void update(float dt) override;

    double getSoundScenarioTimeFromBeat(int32_t, int32_t bar, int32_t division, int32_t step) const
    {
        return _clock.timeOfBeat(bar, division, step);
    }
    bool catchTheBeat(int32_t, int32_t bar, int32_t division, int32_t step) const
    {
        return _clock.hasCaught(bar, division, step);
    }

    const GachaResult& getResult() const { return _result; }

private:
    /// The show's steps, in their order. Between two steps that wait for the player or the music, the machine runs on
    /// within the frame; a tap or a skip hurries the steps that it may cut short.
    enum class Step : int32_t {
        // The intro and its foreshadowing
        Intro = 2,
        PauseForeshadow = 3,
        AwaitTap = 4,
        PlayForeshadow = 5,
        StartNavigator = 7,
        LightNeon = 9,
        Foreshadow = 10,
        LightUp = 11,
        AwaitLightUp = 12,
        PulseLights = 13,
        HoldLights = 14,
        SetIntroTempo = 15,
        AwaitIntroMusic = 16,
        Start = 17,
        AwaitSmokeBeat = 19,
        Smoke = 20,
        RaiseAudience = 21,
        AwaitHeatBeat = 22,
        HeatUp = 23,
        AwaitCheerBeat = 25,
        Cheer = 26,
        PortentLights = 28,
        AwaitCoolBeat = 29,
        CoolDown = 30,
        AwaitCutinBeat = 31,
        // The rarity cut-in
        Cutin = 32,
        AwaitCutin = 33,
        FirstCapsule = 34,
        // A capsule for each result
        Capsule = 35,
        AwaitCapsule = 36,
        CapsulesDone = 37,
        AwaitResultsBeat = 39,
        AudienceToResults = 40,
        AwaitAudience = 41,
        ResultInput = 42,
        FirstResult = 43,
        // Each result in turn
        NextResult = 44,
        ClassifyResult = 45,
        ResultIn = 46,
        CharaLanding = 47,
        CharaPose = 48,
        CharaPosing = 49,
        CharaAwaitOk = 51,
        PieceLanding = 61,
        PieceSoul = 62,
        ResultShowing = 63,
        ResultLoop = 64,
        ResultAwaitOk = 65,
        ResultLeave = 66,
        ResultLeaving = 67,
        ResultDone = 68,
        // The result list, and drawing again
        ResultList = 69,
        ShowResultList = 73,
        BonusNotice = 74,
        AwaitBonusNotice = 75,
        ResultMenu = 77,
        AwaitResultMenu = 78,
        OpenConfirm = 79,
        AwaitConfirm = 80,
        Confirmed = 81,
        Drawing = 82,
        Drawn = 83,
        BackToResultMenu = 84,
        DrawAgain = 85,
        ToAccessories = 86,
        CloseConfirm = 89,
        Leaving = 90,
        ToMachine = 96,
        Left = 98,
    };

    /// A row of the show's script: the step and what it does.
    struct StepRow {
        Step step;
        void (GachaCutsceneLayer::*run)();
    };
    static const StepRow STEPS[];

    /// What tells the presentation of one kind of result from another, by kind: a dancer, an accessory, pieces.
    struct ResultLook;
    static const ResultLook RESULT_LOOKS[];

    /// What a tap or a skip does, besides counting as a touch of its frame: nothing, jump the intro's music to its
    /// third bar, end the intro and skip it, end the intro, or end it and skip the whole show.
    enum class TouchAction { None, JumpIntro, SkipIntro, Hurry, SkipAll };
    /// What a touch does in the step of the moment, and the sequences that follow the main layout and the cut-in.
    struct ShowInput {
        TouchAction tapAction = TouchAction::None;
        TouchAction skipAction = TouchAction::None;
        Pemo::ChainedSequence main;
        Pemo::ChainedSequence cutin;
    };

    struct Fader {
        float current = 0, start = 0, target = 0, duration = 0;
        void fadeTo(float value, float seconds)
        {
            start = current;
            target = value;
            duration = seconds;
        }
        /// True once it has arrived.
        bool step(float dt);
    };

    /// One of the stage's machines, over steps of its own that begin at `Start`. The show's steps ask it for a step
    /// (`request`), which it takes up when it is ready.
    template <class Step>
    struct SmallMachine : ui::StepMachine<Step> {
        SmallMachine() : ui::StepMachine<Step>(Step::Start) {}
        /// Moves to the step that was asked for, which is then no longer asked.
        void goRequested()
        {
            this->set(*this->requested());
            this->dropRequest();
        }
    };

    /// The speakers' steps: they wait to be started, ride the rhythm in the lights' colour, and in the fever take a
    /// colour of their own on each beat.
    enum class SpeakerStep { Start, AwaitStart, StartRhythm, Rhythm, StartFever, Fever, Stopped };
    /// The six speaker cones beside the stage.
    struct Speakers : SmallMachine<SpeakerStep> {
        struct Cone {
            engine::Timeline* timeline = nullptr;
            engine::Node* speaker = nullptr;
            engine::Node* plain = nullptr;
            engine::Node* holder = nullptr;
            int32_t colorIndex = 0;
            bool hasColor = false;

            /// A colour of the palette's that is none of those excluded and not the cone's last.
            int32_t randomColorIndex(int32_t colors, std::vector<int32_t> excluded);
        };

        /// Puts the plain cone into its holder, its timeline on the frame where the last one stood.
        static void changeSpeaker(Cone& cone);

        int32_t beat = -1;
        std::array<Cone, 6> cones;
    };

    /// The front stage light's steps: dark until it is lit up, then on the rhythm.
    enum class StageLightStep { Start, Dark, AwaitCommand, LightUp, Lit, StartRhythm, Rhythm, Stopped };
    struct StageLightA : SmallMachine<StageLightStep> {
        engine::Timeline* timeline = nullptr;
    };

    /// What tells one lamp of the stage from another: its node, its two looks and its loops.
    struct LampLook;
    static const LampLook STAGE_BACK;
    static const LampLook BOOTH;
    /// A lamp that stands white until the lights come on, and then takes their colour on the beat: the stage's back
    /// and the booth.
    enum class LampStep { Start, Dark, White, LightUp, Lit };
    struct Lamp : SmallMachine<LampStep> {
        engine::Node* node = nullptr;
        engine::Timeline* timeline = nullptr;
    };

    /// The neon signs' steps: dark or switched on until the lights come on, then lit in their colour, and the rare
    /// set in the fever; a command sends them back to wait for the next.
    enum class NeonStep { Start, AwaitCommand, Darken, Dark, SwitchOn, On, StartLit, Lit, StartFever, Fever, Stopped };
    /// The neon signs: the first set and the rare one, of which one hangs over the stage.
    struct NeonSystem : SmallMachine<NeonStep> {
        int32_t set = 1;
        std::array<engine::Node*, 3> sets{};
        std::array<Pemo::NodeMap, 3> maps;
        engine::Node* current = nullptr;
        bool move1Started = false;
        std::vector<engine::Timeline*> ridden;
    };

    struct Penlight {
        engine::Node* node = nullptr;
        double hue = 0;
        double saturation = 1;
        double value = 1;
        float row = 0;
        float phase = 0;
        engine::Rgb random;
        engine::Rgb colorA;
        engine::Rgb colorB;
    };

    struct Member {
        engine::Timeline* timeline = nullptr;
        Penlight* first = nullptr;
        Penlight* second = nullptr;
        float beatOffset = 0;
        float targetOffset = 0;
    };

    struct Row {
        std::array<Penlight, 23> penlights;
        std::array<Member, 11> members;
    };

    /// The audience's steps, in their order: it warms up (idle, warm, on the beat), claps to the rhythm with a boost
    /// when the cheer comes, keeps the beat to the last bars, and heats up and poses for each result.
    enum class AudienceStep {
        Start,
        AwaitCommand,
        StartIdle,
        Idle,
        StartWarmUp,
        WarmUp,
        StartBeat,
        Beat,
        StartRhythm,
        Rhythm,
        StartBoost,
        Boost,
        StartLastBars,
        LastBars,
        StartHeat,
        Heat,
        StartPose,
        Pose,
        Stopped,
    };
    /// Five rows of the audience with their penlights.
    struct AudienceSystem : SmallMachine<AudienceStep> {
        std::array<Row, 5> rows;
        int32_t intensity = 1;
        float boost = 0;
        bool signaturePose = false;
    };

    /// The foreshadowing's steps: it fades in when shown, stands a while and fades out when hidden.
    enum class ForeshadowStep { Start, Reset, AwaitCommand, Show, FadeIn, Shown, Hide, FadeOut, Hidden, Stopped };
    struct ForeshadowOverlay : SmallMachine<ForeshadowStep> {
        Fader fade;
        engine::Node* layout = nullptr;
    };

    /// A sound of the crowd's steps: it waits, rises, holds, and fades out and stops, perhaps after a while.
    enum class CrowdStep { Start, Idle, Rise, Rising, Hold, Release, FadeOut, FadingOut, Stop, Stopped };
    /// What tells the crowd's murmur from its cheer: its cue, its fades and times.
    struct CrowdLook;
    static const CrowdLook MURMUR;
    static const CrowdLook CHEER;
    struct CrowdSound : SmallMachine<CrowdStep> {
        Fader fade;
        SoundPlayer* player = nullptr;
    };

    /// The intro music's steps: it plays and is followed by the clock, is released to end a while later, and fades
    /// out.
    enum class IntroStep { Start, Reset, AwaitCommand, Play, Playing, Release, Releasing, FadeOut, FadingOut, Stopped };
    struct IntroMusic : SmallMachine<IntroStep> {
        Fader fade;
        SoundPlayer* player = nullptr;
        bool started = false;
    };

    /// The draw's music's steps: after a delay it plays, fading in, and settles at its full volume.
    enum class MusicStep { Start, Reset, AwaitCommand, Delay, Play, FadeIn, Playing, Settle, Settled };
    struct GachaMusic : SmallMachine<MusicStep> {
        Fader fade;
        SoundPlayer* player = nullptr;
    };

    /// The dancer's steps: it appears, jumps in, stands, lands again, takes off and goes.
    enum class PerformerStep {
        Start,
        Appear,
        Jump,
        AwaitLanding,
        Stand,
        AwaitLandingAgain,
        StandAgain,
        AwaitTakeOff,
        TakeOff,
        AwaitDone,
        Hide,
        Gone,
    };
    /// The figure of a drawn dancer, which lands, poses and takes off.
    struct CharaPerformer : SmallMachine<PerformerStep> {
        CharaSprite* chara = nullptr;
        int32_t wantedPlace = 0;
        int32_t place = 0;
        bool landed = false, landedAgain = false, tookOff = false, done = false;
    };

    /// A panel's steps: it waits for the one before it to fade, sets itself up, comes in, stands, closes and goes.
    enum class PanelStep { Start, AwaitFaded, SetUp, Entering, In, Standing, Close, Closing, TakeOff, Off };
    /// What the show's steps tell a panel, which moves it on.
    enum class PanelCommand { None, Show, Hide };
    struct Panel : SmallMachine<PanelStep> {
        PanelCommand command = PanelCommand::None;
        Pemo::ChainedSequence sequence;
        SoundPlayer* voice = nullptr;
        int32_t shownRarity = -1;
        engine::Node* stars = nullptr;
    };

    /// What tells one panel from another: its node, how it is set up, and how it stands and leaves.
    struct PanelLook;
    static const PanelLook PANELS[];

    struct CommentPanel : Panel {};
    struct GetTextPanel : Panel {};

    /// The big "new" panel, and the new mark beside the result.
    struct BigNewPanel : Panel {
        int32_t newMark = 0;
        int32_t newMarkCommand = 0;
        engine::Node* newNode = nullptr;
    };

    struct RarityStarPanel : Panel {
        engine::Node* shown = nullptr;
    };

    struct Current {
        int32_t kind = KIND_NONE;
        int32_t unitId = 0, unitLevel = 0, accessoryId = 0, accessoryLevel = 0, fragments = 0, rarity = 0;
        bool isNew = false;
        std::string imagePath;
    };

    // Set-up
    void _wrapInVisibilityController(const std::string& path);
    void _placeForeshadow();
    void _buildFlashesAndStars();
    /// The accessory's icon and the pieces' icon that a result presents, with the parts that they do not show hidden.
    void _buildPresentedIcons();
    void _buildBackStack();
    void _addDialogs();
    void _startConductor();
    void _bindButtons();
    void _buildAudience();
    void _buildResultLayout();
    void _buildSpeakers();
    void _openCapsules();
    void _chooseForeshadowing();

    // The frame
    void _readInput();
    void _runMachine(float dt);
    bool _waitBeat(int32_t bar, int32_t division, int32_t step) const;
    bool _isBuying() const;
    int32_t _resultCount() const;
    template <int32_t Bar, int32_t Division, int32_t Beat, Step Next>
    void _afterBeat();
    template <int32_t Milliseconds, Step Next>
    void _afterPause();
    template <Step Next>
    void _afterSequence();

    // The steps of the intro, the cut-in and the capsules
    void _stepIntro();
    void _stepPauseForeshadow();
    void _stepAwaitTap();
    void _stepPlayForeshadow();
    void _stepStartNavigator();
    void _stepLightNeon();
    void _stepForeshadow();
    void _stepLightUp();
    void _stepPulseLights();
    void _stepSetIntroTempo();
    void _stepAwaitIntroMusic();
    void _stepStart();
    void _stepSmoke();
    void _stepRaiseAudience();
    void _stepHeatUp();
    void _stepCheer();
    void _stepPortentLights();
    void _stepCoolDown();
    void _stepCutin();
    void _stepAwaitCutin();
    void _stepFirstCapsule();
    void _stepCapsule();
    void _stepAwaitCapsule();
    void _stepCapsulesDone();
    void _stepAudienceToResults();
    void _stepResultInput();
    void _stepFirstResult();
    // The steps of each result
    void _stepNextResult();
    void _stepClassifyResult();
    void _stepResultIn();
    void _stepCharaLanding();
    void _stepCharaPose();
    void _stepCharaPosing();
    void _stepCharaAwaitOk();
    void _stepPieceLanding();
    void _stepPieceSoul();
    void _stepResultShowing();
    void _stepResultLoop();
    void _stepResultAwaitOk();
    void _stepResultLeave();
    void _stepResultLeaving();
    /// The look of the result on show.
    const ResultLook& _resultLook() const;
    /// Digests the main sequence's event; false for none.
    bool _heard(const char* event);
    void _nameDancer();
    void _nameAccessory();
    void _namePieces();
    void _stepResultDone();
    /// True once the player has let go of the result: its OK, a skip, or a tap after the step began.
    bool _resultLetGo() const;
    // The steps of the result list
    void _stepResultList();
    void _stepShowResultList();
    void _stepBonusNotice();
    void _stepAwaitBonusNotice();
    void _stepResultMenu();
    void _stepAwaitResultMenu();
    void _stepOpenConfirm();
    void _stepAwaitConfirm();
    void _stepConfirmed();
    void _stepDrawing();
    void _stepDrawn();
    void _stepBackToResultMenu();
    void _stepDrawAgain();
    void _stepToAccessories();
    void _stepCloseConfirm();
    void _stepWait();
    void _stepToMachine();
    void _sequence(Pemo::ChainedSequence& sequence, const std::string& animation, bool loop = false);
    void _classifyCurrent();
    void _rotationFlash(int32_t flash);
    void _rarityEffects(bool sound, bool animation);
    void _buildResultList();
    /// An icon of the result list, with its touch cover for the details; null when its layout is missing.
    engine::Node* _resultIcon(const OpenedGachaCapsule& capsule);
    void _switchScene(eSceneID scene, const Intent* intent);
    void _writeSeenRewards();
    void _buildCutin();

    // The stage
    void _runForeshadow(float dt);
    void _runCrowd(CrowdSound& sound, const CrowdLook& look, float dt);
    void _runIntroMusic(float dt);
    void _runGachaMusic(float dt);
    void _runStageA(float dt);
    void _runSpeakers(float dt);
    void _runLamps(float dt);
    void _runLamp(Lamp& lamp, const LampLook& look, float dt);
    void _runNeon(float dt);
    void _buildNeon();
    void _darkenNeon();
    void _switchOnNeon();
    void _tintNeon(engine::Rgb color);
    void _tiltNeonPanels();
    void _runPerformer(float dt);
    void _runPanels(float dt);
    void _runPanel(Panel& panel, const PanelLook& look, float dt);
    void _showPanel(Panel& panel, const std::string& path);
    void _setUpComment(Panel& panel);
    void _setUpGetText(Panel& panel);
    void _setUpBigNew(Panel& panel);
    void _setUpStars(Panel& panel);
    void _runNewMark();
    void _runAudience(float dt);
    bool _audienceCommanded();
    bool _audienceWarmUp();
    bool _audienceRhythm(float dt);
    bool _audienceHeat(float dt);
    template <class Act>
    void _everyMember(Act&& act);
    template <class Colour>
    void _colourPens(Colour&& colour);
    void _rideAudience(float beats, float target, float speedUp = 1);
    /// Sets every member's speed first, when one is given, then plays the animation, when one is given.
    void _playAudience(const char* animation, bool loop, std::optional<float> speed = std::nullopt);
    void _idleAudience();
    void _cheerAudience();
    void _poseAudience(float dt);
    float _poseSpeed() const;
    void _penlights(float dt);
    void _ride(engine::Timeline* timeline, float beatsPerLoop, float offset = 0) const;
    void _tint(engine::Node* node, engine::Rgb color) const;
    void _switchNeonSet(int32_t set);
    void _playNeon(const std::string& name, const std::string& animation, bool loop, bool ridden);

    engine::Node* _find(const std::string& name) { return Pemo::findNodeByName(_main, name, &_mainMap); }
    engine::Node* _tryFind(const std::string& name) { return Pemo::tryFindNodeByName(_main, name, &_mainMap); }
    engine::Node* _findResult(const std::string& name)
    {
        return Pemo::findNodeByName(_resultLayout, name, &_resultMap);
    }
    engine::Timeline* _timelineOf(const std::string& name);

    Pemo::Retainer _retainer;
    Pemo::Registered<GachaCutsceneLayer> _handle{this};
    Pemo::TouchableScreenFace* _screenFace = nullptr;
    TouchManager _touchManager;
    engine::Node* _main = nullptr;
    Pemo::NodeMap _mainMap;
    engine::Node* _accessoryIcon = nullptr;
    Pemo::NodeMap _accessoryMap;
    engine::Node* _pieceIcon = nullptr;
    Pemo::NodeMap _pieceMap;
    engine::Node* _resultLayout = nullptr;
    Pemo::NodeMap _resultMap;
    Pemo::GachaPurchaseButton _againButton;

    bool _againPressed = false;
    bool _tapPressed = false;
    bool _okPressed = false;
    bool _okLocked = true;
    bool _resultOkPressed = false;
    bool _skipRequested = false;
    bool _frameTapped = false;

    engine::Sprite* _maru = nullptr;
    TitleBand* _titleBand = nullptr;
    int32_t _portent1 = 1, _portent4 = 1, _portent5 = 1, _portent6 = 1;
    std::vector<int32_t> _rankClasses;
    int32_t _surgeIndex = 0;
    int32_t _capsuleCounter = 0;
    Current _current;
    int32_t _resultIndex = 0;
    GachaResult _result;
    bool _skipAll = false;
    bool _skipIntro = false;
    ShowInput _machine;
    ui::StepMachine<Step> _steps{Step::Intro};
    bool _tapped = false;  // a tap or a skip hurries the steps of this frame
    float _frameDt = 0;
    float _navigatorTimer = 0;

    std::array<engine::Node*, 3> _flashes{};
    engine::Node* _shownFlash = nullptr;
    std::array<engine::Node*, 5> _starLayouts{};

    LightSystem _lights;
    Speakers _speakers;
    StageLightA _stageA;
    Lamp _stageB;
    Lamp _booth;
    NeonSystem _neon;
    AudienceSystem _audience;

    ForeshadowOverlay _foreshadow;
    CrowdSound _murmur;
    CrowdSound _cheer;
    IntroMusic _intro;
    GachaMusic _gachaMusic;

    CharaPerformer _performer;
    CommentPanel _comment;
    GetTextPanel _getText;
    BigNewPanel _bigNew;
    RarityStarPanel _stars;

    MusicClock _clock;
    Pemo::RewardKnowledge _knowledge;
    DialogConfirmGachaPurchase* _confirm = nullptr;
    bool _confirmOpen = false;
    Pemo::GachaPurchasing _purchasing;
    Pemo::DetailDialogs _details;
    Pemo::Conductor _conductor;
    DialogResult* _notice = nullptr;
    Pemo::OpeningManager _opening;

    bool _hasGachaButton = false;
    int32_t _groupId = 0;
    int32_t _buttonIndex = 0;
};

template <int32_t Bar, int32_t Division, int32_t Beat, GachaCutsceneLayer::Step Next>
inline void GachaCutsceneLayer::_afterBeat()
{
    if (!_waitBeat(Bar, Division, Beat))
        _steps.go(Next);
}

template <int32_t Milliseconds, GachaCutsceneLayer::Step Next>
inline void GachaCutsceneLayer::_afterPause()
{
    if (_tapped || _steps.time() >= static_cast<float>(Milliseconds) / 1000)
        _steps.go(Next);
}

template <GachaCutsceneLayer::Step Next>
inline void GachaCutsceneLayer::_afterSequence()
{
    if (_tapped)
        _machine.main.endSequence();
    if (_machine.main.isEndSequence())
        _steps.go(Next);
}
