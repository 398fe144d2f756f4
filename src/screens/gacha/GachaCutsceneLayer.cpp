/*
 * Sets up the show that follows a draw and drives it frame by frame. Initialisation builds the
 * layouts, buttons and dialogs, turns the account's draw results into capsules, and picks from
 * their stars the portents that the show will use. From then on each update moves the music clock,
 * turns touches into requests and flags, runs the step machine, and lastly runs the stage's
 * smaller machines, which read the same clock. Button handlers mostly just set flags for a later
 * frame to pick up. The capsules must be opened before the portents are chosen, and the seen
 * rewards read before the capsules are opened.
 */
#include "screens/gacha/GachaCutsceneLayer.h"

#include "base/app/GameApp.h"
#include "base/sound/SoundPlayer.h"
#include "base/sound/SoundUtils.h"
#include "chrome/MenuNode.h"
#include "data/account/AccountData.h"
#include "data/master/ConstData.h"
#include "data/master/MasterTables.h"
#include "data/master/records/AccessoryRecords.h"
#include "data/master/records/AssetRecords.h"
#include "data/master/records/UnitRecords.h"
#include "engine/layout/Timeline.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Random.h"
#include "engine/widgets/Widget.h"
#include "net/call/ServerAPICall.h"
#include "shell/intents/GachaCutsceneIntent.h"
#include "shell/scene/Leave.h"
#include "ui/chrome/TitleBand.h"
#include "ui/dialogs/DialogResult.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/dialogs/UtilDialogManager.h"
#include "ui/nodes/LayoutCache.h"
#include "ui/nodes/NodeUtils.h"
#include "ui/pemo/nodes/NodeHelpers.h"
#include "ui/pemo/text/PicturePaths.h"
#include "ui/pemo/touch/TouchCovers.h"
#include "ui/touch/ScreenTouches.h"

using namespace engine;

namespace {

constexpr int32_t MESSAGE_RESULTS = 60019;
constexpr double MS_PER_32ND_AT_ONE_BPM = 7500;  // 60000 ms a minute over 8 32nds a beat
constexpr const char* STAR_LAYOUTS[] = {
    "menu/08_gacha/ui_08_RareStar01.csb", "menu/08_gacha/ui_08_RareStar02.csb", "menu/08_gacha/ui_08_RareStar03.csb",
    "menu/08_gacha/ui_08_RareStar04.csb", "menu/08_gacha/ui_08_RareStar05.csb",
};
constexpr const char* FLASH_LAYOUTS[] = {
    "menu/08_gacha/ui_08_RotationFlash_1.csb",
    "menu/08_gacha/ui_08_RotationFlash_2.csb",
    "menu/08_gacha/ui_08_RotationFlash_3.csb",
};

}  // namespace

// Records

void GachaCutsceneLayer::GachaResult::add(const OpenedGachaCapsule& capsule)
{
    // A rarity outside 1 to 5 is dropped, because ofRarity() turns it straight into an array
    // index: 5 gives slot 0, 1 gives slot 4, and 0 would give slot 5, past the end.
    if (capsule.rarity >= 1 && capsule.rarity <= 5)
        ofRarity(capsule.rarity).push_back(capsule);
}

int32_t GachaCutsceneLayer::rankClassOf(int32_t rarity)
{
    switch (rarity) {
    case 1:
    case 2: return 1;
    case 3: return 2;
    case 4:
    case 5: return 3;
    default: return 0;
    }
}

int32_t GachaCutsceneLayer::gradeOf(const std::vector<int32_t>& rarities)
{
    // The bands are tried from the top down, so the best capsule decides alone: {1, 3, 2} gives 2,
    // and an empty list gives 0.
    const auto any = [&](int32_t low, int32_t high) {
        return std::ranges::any_of(rarities, [&](int32_t r) { return r >= low && r <= high; });
    };
    if (any(4, 5))
        return 3;
    if (any(3, 3))
        return 2;
    return any(1, 2) ? 1 : 0;
}

// Lays the rows of one grade end to end as ranges and takes the row whose range holds the draw.
// With probabilities 30 and 70, a draw of 29 takes the first row and 30 the second. A draw of -1
// falls in no range, which lets a caller ask for the total alone. The result points into `rows`,
// so it lives no longer than they do.
const GachaCutsceneSettingInfo* GachaCutsceneLayer::chooseSetting(const std::vector<GachaCutsceneSettingInfo>& rows,
                                                                  int32_t grade, int32_t draw, int32_t* total)
{
    int32_t sum = 0;
    const GachaCutsceneSettingInfo* chosen = nullptr;
    for (const GachaCutsceneSettingInfo& row : rows) {
        if (row.category != grade)
            continue;
        if (!chosen && draw >= sum && draw < sum + row.probability)
            chosen = &row;
        // A negative probability adds nothing to the sum, and its range is empty, so such a row
        // cannot be chosen nor shift the rows after it.
        sum += std::max(row.probability, 0);
    }
    if (total)
        *total = sum;
    return sum > 0 ? chosen : nullptr;
}

// The music clock

double GachaCutsceneLayer::MusicClock::timeOfBeat(int32_t bar, int32_t division, int32_t step) const
{
    // Without a tempo or a division there is no beat to place, and both are divisors below.
    if (baseTempo == 0 || division == 0)
        return 0;
    // Counts whole 32nds, 32 to a bar; a step that falls between two is rounded down. Bar 3,
    // division 4, step 0 is 96 of them, which at a tempo of 152 is 96 * 7500 / 152, about 4737 ms.
    const int64_t thirtySeconds = int64_t{bar} * 32 + (int64_t{step} * 32) / division;
    return static_cast<double>(thirtySeconds) * (MS_PER_32ND_AT_ONE_BPM / baseTempo);
}

bool GachaCutsceneLayer::MusicClock::hasCaught(int32_t bar, int32_t division, int32_t step) const
{
    // The inverse of timeOfBeat(), again in whole 32nds. Position 108 is bar 3 with 12 left over;
    // in division 4 that is 12 * 4 / 32 = 1, so step 1 of the bar has been caught and step 2 has
    // not.
    const auto i = static_cast<int32_t>(baseTempo * time / MS_PER_32ND_AT_ONE_BPM);
    const int32_t b = i / 32;
    // Once the bar has passed, any step in it counts as caught, so a slow frame that jumps over
    // the awaited step does not leave a state waiting.
    if (b != bar)
        return b > bar;
    return (i % 32) * division / 32 >= step;
}

void GachaCutsceneLayer::MusicClock::setTempoAt(float tempo, double timeMs)
{
    // All four tempos become equal, which is what advance() takes as "no ramp under way"; a ramp
    // in progress is dropped.
    baseTempo = targetTempo = rampStartTempo = rampTempo = tempo;
    rampDuration = 0;
    time = timeMs;
}

// The order matters here: the tempo settles first, then time moves, then the counters are taken
// from it, then time is corrected against the player, and the callback runs last, when the clock
// is consistent.
void GachaCutsceneLayer::MusicClock::advance(float dt, std::optional<int64_t> playedMs)
{
    bool beat = false;
    barChanged = false;
    if (baseTempo != targetTempo) {
        // During a ramp only rampTempo moves; baseTempo stays the unit in which `time` is
        // measured. On the frame after rampTempo arrives, the other branch makes the target the
        // new base. A duration of 0 goes there directly, so the tempo changes at once.
        if (rampDuration != 0 && rampTempo != targetTempo) {
            // The step carries the sign of the change, so the ramp works both up and down;
            // comparing absolute values keeps the last step from overshooting the target.
            const float step = (targetTempo - rampStartTempo) * dt / rampDuration;
            if (std::abs(targetTempo - rampTempo) > std::abs(step))
                rampTempo += step;
            else
                rampTempo = targetTempo;
        } else {
            // The musical position stays where it is while the tempo changes.
            if (targetTempo != 0) {
                // Position is tempo times time, so time is rescaled to keep the product. At 120
                // and 10000 ms the clock stands on 32nd 160; going to 150 makes the time 8000 ms,
                // still 32nd 160. The offset is scaled alike, since it is added to the player's
                // time to compare with this clock.
                time = time * baseTempo / targetTempo;
                musicOffset = static_cast<int64_t>(static_cast<double>(musicOffset) * baseTempo / targetTempo);
            }
            baseTempo = rampTempo = targetTempo;
        }
    }
    // With no tempo no beat would ever come, so every frame counts as one and a waiting callback
    // is not held up. Otherwise time runs faster or slower by the ramp: with a base of 120 and a
    // ramp at 150, a 20 ms frame adds 25 ms.
    if (baseTempo == 0)
        beat = true;
    else
        time += double{dt} * 1000 * rampTempo / baseTempo;

    // A beat is eight 32nds. It is reported on the frame that enters a multiple of 8, hence the
    // comparison with last32nd, which must still hold the previous frame's value here.
    if (baseTempo == targetTempo) {
        const auto i = static_cast<int64_t>(baseTempo * time / MS_PER_32ND_AT_ONE_BPM);
        if (i != last32nd && i % 8 == 0)
            beat = true;
    }
    const auto i = static_cast<int32_t>(baseTempo * time / MS_PER_32ND_AT_ONE_BPM);
    last32nd = i;
    const int32_t bar = i / 32;
    // barChanged is true for the single frame that enters a bar. A lastBar of -1 makes bar 0 count
    // as entered too.
    if (bar != lastBar) {
        lastBar = bar;
        barChanged = true;
    }
    // 64 counts to a beat, from which the header derives beats and half beats: at 120 and 750 ms
    // this is 96, so beat 1 and half beat 3.
    counter64 = static_cast<int32_t>(baseTempo * time * 64 / 60000);

    // Follows the player with two thresholds, so that the clock does not flicker between running
    // freely and being corrected. At 120 a beat is 500 ms: correction starts when the drift
    // exceeds 50 ms and ends when it is under 25 ms. While it lasts, time is set to the player's
    // own each frame. The counters above were taken before this, so a jump shows in them on the
    // next frame.
    if (baseTempo != 0 && playedMs) {
        const double music = static_cast<double>(*playedMs + musicOffset);
        const double beatMs = static_cast<double>(static_cast<int64_t>(60000 / baseTempo));
        const double drift = std::abs(music - time);
        if (resyncing && drift < 0.05 * beatMs)
            resyncing = false;
        else if (!resyncing && drift > 0.1 * beatMs)
            resyncing = true;
        if (resyncing)
            time = music;
    } else if (baseTempo == 0) {
        resyncing = false;
    }

    // The callback waits for a beat at a settled tempo; beats during a ramp do not release it. It
    // is taken out of the member before it is called, so it runs once and may itself set the next
    // one.
    if (beat && baseTempo == targetTempo && beatCallback) {
        const auto callback = std::exchange(beatCallback, {});
        callback();
    }
}

// The scene

GachaCutsceneLayer::GachaCutsceneLayer() = default;
GachaCutsceneLayer::~GachaCutsceneLayer() = default;

std::vector<std::string> GachaCutsceneLayer::precreateCsbFilename()
{
    return withChromeLayouts();
}

// Null when the node is missing, so callers can ask for nodes that a layout may not have.
Timeline* GachaCutsceneLayer::_timelineOf(const std::string& name)
{
    Node* node = _tryFind(name);
    return node ? LayoutCache::getTimelineFromNode(node) : nullptr;
}

// Puts a single node between a panel and its children, so that all of them can be shown or hidden
// through it without touching the panel's own visibility or the children's.
void GachaCutsceneLayer::_wrapInVisibilityController(const std::string& path)
{
    Node* node = _find(path);
    if (!node)
        return;
    Node* controller = Pemo::createNamedNode("VisibilityController");
    // The children are copied out first, because moving them changes the list being walked, and
    // the references hold each one while it has no parent.
    std::vector<Ref<Node>> children;
    for (Node* child : node->getChildren())
        children.emplace_back(child);
    for (const Ref<Node>& child : children) {
        child->removeFromParent(false);
        controller->addChild(child.get());
    }
    node->addChild(controller);
}

void GachaCutsceneLayer::_placeForeshadow()
{
    Node* holder = _find("pq_yokokuNode");
    if (!holder)
        return;
    holder->removeAllChildren();
    _foreshadow.layout = LayoutCache::createNodeAndTimeline(CSB_FORESHADOW);
    if (_foreshadow.layout) {
        // The layout becomes a sibling of its holder, not a child, so it takes over the holder's
        // position. It starts hidden.
        _foreshadow.layout->setPosition(holder->getPosition());
        _foreshadow.layout->setVisible(false);
        holder->getParent()->addChild(_foreshadow.layout);
    }
}

void GachaCutsceneLayer::_buildFlashesAndStars()
{
    // These layouts get no parent here, so the retainer is what holds them until one is put on
    // show. The same goes for the stars below, whose index 0 is the one-star layout.
    for (size_t i = 0; i < _flashes.size(); ++i) {
        _flashes[i] = LayoutCache::createNodeAndTimeline(FLASH_LAYOUTS[i]);
        _retainer.retain(_flashes[i]);
    }
    _find("/Node/pq_FlashNode")->removeAllChildren();
    for (size_t i = 0; i < _starLayouts.size(); ++i) {
        _starLayouts[i] = LayoutCache::createNodeAndTimeline(STAR_LAYOUTS[i]);
        _retainer.retain(_starLayouts[i]);
    }
    _find("pq_RarityStar")->removeAllChildren();
}

void GachaCutsceneLayer::_buildPresentedIcons()
{
    if (Node* holder = _find("pq_acsIcon")) {
        _accessoryIcon = LayoutCache::createNodeAndTimeline("menu/00_common/ui_00_AccessoryIcon.csb");
        if (_accessoryIcon) {
            holder->addChild(_accessoryIcon);
            for (const char* part :
                 {"CharabaseNode", "Star", "RareNum", "ParaNum", "EvolutionBG", "EvolutionNum", "pq_Icon_Sale",
                  "pq_Icon_Select", "New", "New_Move", "pq_lockicon", "pq_unlockicon", "Button"}) {
                // The lookup tolerates a missing name, so a part that the icon's layout lacks is
                // simply passed over.
                if (Node* node = Pemo::tryFindNodeByName(_accessoryIcon, part, &_accessoryMap))
                    node->setVisible(false);
            }
        }
    }
    if (Node* holder = _find("pq_SoulconNode")) {
        holder->removeAllChildren();
        _pieceIcon = LayoutCache::createNodeAndTimeline("menu/00_common/ui_00_KakeraIcon.csb");
        if (_pieceIcon) {
            holder->addChild(_pieceIcon);
            for (const char* part : {"New", "pq_Num", "pq_Button"}) {
                if (Node* node = Pemo::tryFindNodeByName(_pieceIcon, part, &_pieceMap))
                    node->setVisible(false);
            }
        }
    }
}

bool GachaCutsceneLayer::initWithIntent(const Intent* intent, Object* setting)
{
    // The base must succeed before anything is attached to the scene.
    if (!SceneBaseLayer::initWithIntent(intent, setting))
        return false;
    if (intent) {
        const GachaCutsceneIntent asked = GachaCutsceneIntent::readFrom(intent);
        // A value that the intent does not carry falls back to no button, group 0 and index 0.
        _hasGachaButton = asked.hasGachaButton.value_or(false);
        _groupId = asked.groupId.value_or(0);
        _buttonIndex = asked.buttonIndex.value_or(0);
    }
    scheduleUpdate();
    ui::listenToTouches(this, &_touchManager, {.firstFinger = true, .release = ui::Release::Always});
    _buildBackStack();

    _main = LayoutCache::createNodeAndTimeline(CSB_MAIN);
    if (!_main)
        return true;
    Pemo::disableAllSwallowers(_main);
    for (const char* smoke : {"smoke_r", "smoke_l"}) {
        if (auto* particles = dynamic_cast<ParticleSystem*>(_tryFind(smoke)))
            particles->stop();
    }
    _find("pq_CutinNode")->removeAllChildren();
    const Vec2 offset = ui::designOrigin();
    _main->setPosition(offset);
    addChild(_main);

    for (const char* path : {"/Node/pq_CharaComment", "/Node/pq_BigNew", "/Node/pq_GetText"})
        _wrapInVisibilityController(path);
    _placeForeshadow();
    _maru = dynamic_cast<Sprite*>(_find("maru"));
    _bindButtons();
    _buildAudience();
    getServerAPICall()->setParentNode(this, 0);
    _buildFlashesAndStars();
    _buildPresentedIcons();

    // The result layout comes before the dialogs, which hang on one of its nodes.
    _buildResultLayout();
    _resultLayout->setPosition(offset);

    _addDialogs();
    setOnEnterTransitionFinished([this] { _opening.callCallbacks(Pemo::OpeningManager::CallbackType::Opened); });
    _opening.callCallbacks(Pemo::OpeningManager::CallbackType::Initialized);

    _buildSpeakers();
    // The seen rewards must be read before the capsules are opened, as that is where an accessory
    // is judged new or known. The foreshadowing in turn reads the rarities that opening the
    // capsules collects.
    _knowledge.readUp(Pemo::RewardKnowledge::KEY);
    _openCapsules();
    _chooseForeshadowing();
    // -1 matches no position, so the very first 32nd and bar register as changes.
    _clock.last32nd = -1;
    _clock.lastBar = -1;
    if (SoundPlayer* music = SoundUtils::getLastedBgmPlayer(true))
        music->requestStop();

    _screenFace = Pemo::TouchableScreenFace::create();
    _screenFace->setup();
    addChild(_screenFace);
    // With several results a skip passes over the whole show; with a single one it ends just the
    // intro, so that the one result is still presented.
    _machine.skipAction = AccountData::getInstance()->getDrawGacha().gacha_result.size() > 1 ? TouchAction::SkipAll
                                                                                             : TouchAction::SkipIntro;

    _startConductor();
    return true;
}

// The back press closes the notice, the details or the confirm, or skips the show while it may be skipped;
// otherwise, unless a purchase is under way, it leaves for the machines. The back key presses it too.
void GachaCutsceneLayer::_buildBackStack()
{
    _back.sound()
        .close(&_notice)
        .closeWith([this] { return _details.closeSomething(); })
        .closeWith([this] {
            // Returning false hands the press on to the next entry of the stack; true uses it up.
            if (_machine.skipAction == TouchAction::None)
                return false;
            // The skip is not carried out here; _readInput() takes it up on the next update, in
            // the usual order of the frame.
            _skipRequested = true;
            if (_screenFace)
                _screenFace->ignoreTouch();
            return true;
        })
        .closeWith([this] { return _confirm && _confirm->closeSomething(); })
        .ignoreWhile([this] { return _isBuying(); })
        .leave([this] { _steps.set(Step::ToMachine); });
    NodeUtils::addEventListenerBackKey(
        this,
        [this] {
            backButtonFunc();
            return true;
        },
        SE_NONE);
}

// The purchase's confirm, the notices and the rewards' details, over the result layout.
void GachaCutsceneLayer::_addDialogs()
{
    Node* dialogs = _findResult("pq_DialogNode");
    // Without the node the confirm and the notice stay null, which is why the back stack tests
    // _confirm before using it.
    if (!dialogs)
        return;
    _confirm = ui::addDialog<DialogConfirmGachaPurchase>(dialogs, &_touchManager, getServerAPICall(), &_touchManager);
    _notice = ui::addDialog<DialogResult>(dialogs, &_touchManager);
    _details.setup(dialogs, &_touchManager, getServerAPICall());
}

// A hidden new mark plays its loop and leads the conductor, which puts the result's dancers and accessories in
// step with it.
void GachaCutsceneLayer::_startConductor()
{
    if (Node* mark = LayoutCache::createNodeAndTimeline("menu/00_common/ui_00_New_IconMove.csb")) {
        mark->setVisible(false);
        addChild(mark);
        if (Timeline* leader = LayoutCache::getTimelineFromNode(mark)) {
            leader->play("loop", true);
            _conductor.setLeader(leader);
        }
    }
}

void GachaCutsceneLayer::_bindButtons()
{
    // Wires one button of the main layout: `button` takes the touch and `grows` is the node that
    // scales with it. The action runs on Ended alone, so a press that ends in any other way does
    // nothing. A name that is not a widget is left unwired.
    const auto wire = [this](const std::string& button, const std::string& grows, std::function<void()> action) {
        if (auto* widget = dynamic_cast<Widget*>(_find(button)))
            Pemo::setCommonDesignButtonScalingAnimationAndAddTouchEvent(
                widget, _find(grows), nullptr, [action = std::move(action)](Widget*, TouchPhase phase) {
                    if (phase == TouchPhase::Ended)
                        action();
                    return phase == TouchPhase::Began || phase == TouchPhase::Moved;
                });
    };
    wire("SkipButton/BgButton", "SkipButton", [this] {
        if (_machine.skipAction == TouchAction::None)
            return;
        _skipRequested = true;
        _screenFace->ignoreTouch();
    });
    wire("TapButton/BgButton", "TapButton", [this] {
        // The sound belongs to the first press; further ones stay silent until the flag is
        // cleared.
        if (!_tapPressed)
            SoundUtils::playSe(SE_SYS_GCHA_TAP);
        _tapPressed = true;
        // Keeps the press on the button from also being read as a tap on the screen, which would
        // run the step's tap action as well.
        _screenFace->ignoreTouch();
    });
    wire("OKButton/BgButton", "OKButton", [this] {
        // The lock is on from the start, so the button is dead until a step of the show opens it.
        if (_okLocked)
            return;
        if (!_okPressed)
            SoundUtils::playSe(SE_SYS_OK);
        _okPressed = true;
        _screenFace->ignoreTouch();
    });
}

void GachaCutsceneLayer::_buildResultLayout()
{
    _resultLayout = LayoutCache::createNodeAndTimeline(CSB_RESULT);
    // An empty node stands in for a layout that fails to load, so that the position, visibility
    // and lookups that follow have something to work on.
    if (!_resultLayout)
        _resultLayout = Node::create();
    if (Node* holder = _findResult("GachaButton_71300"))
        holder->removeAllChildren();
    addChild(_resultLayout);
    _resultLayout->setVisible(false);
    if (auto* ok = dynamic_cast<Widget*>(_findResult("OKButton/Button_OK")))
        Pemo::setCommonDesignButtonScalingAnimationAndAddTouchEvent(ok, _findResult("OKButton"), nullptr,
                                                                    [this](Widget*, TouchPhase phase) {
                                                                        if (phase == TouchPhase::Ended) {
                                                                            if (!_resultOkPressed)
                                                                                SoundUtils::playSe(SE_SYS_OK);
                                                                            _resultOkPressed = true;
                                                                        }
                                                                        return phase != TouchPhase::Ended;
                                                                    });
    _titleBand = TitleBand::create();
    if (Node* band = _findResult("pq_TitleBandNode"))
        band->addChild(_titleBand);
    _titleBand->setup();
    const Size safe = GameApp::getSafeAdjustSize();
    _titleBand->setPosition(safe.width, safe.height);
    _titleBand->setTitleText(MESSAGE_RESULTS);

    // Both looks of the button are made up front and retained, since the button is handed the two
    // and neither has a parent yet.
    Node* normal = LayoutCache::createNodeAndTimeline(Pemo::GachaPurchaseButton::CSB_BUTTON);
    Node* rare = LayoutCache::createNodeAndTimeline(Pemo::GachaPurchaseButton::CSB_BUTTON_RARE);
    _retainer.retain(normal);
    _retainer.retain(rare);
    _againButton.setLayouts(normal, rare);
    _againButton.prepareGachaButton(_groupId, _buttonIndex, true, _findResult("GachaButton_71300"),
                                    [this](Widget*, TouchPhase phase) {
                                        if (phase == TouchPhase::Ended)
                                            _againPressed = true;
                                        return true;
                                    });
    // The button is prepared in either case and merely hidden when the intent did not announce
    // one.
    if (Node* holder = _findResult("GachaButton_71300"))
        holder->setVisible(_hasGachaButton);
    _againPressed = false;
}

// Turns each result of the draw into a capsule and files it twice: its rank class in draw order,
// and the capsule itself grouped by stars.
void GachaCutsceneLayer::_openCapsules()
{
    const ConstData* master = ConstData::getInstance();
    const auto& results = AccountData::getInstance()->getDrawGacha().gacha_result;
    _rankClasses.clear();
    // Starts one past the last result, an index that no capsule has.
    _surgeIndex = static_cast<int32_t>(results.size());
    for (const ResponseDrawGacha::GachaResultData& result : results) {
        OpenedGachaCapsule capsule;
        // The three tests are not exclusive and the last one wins: an accessory id other than -1
        // replaces whatever capsule the conversion flag produced.
        if (result.conv_to_soul == 1) {
            const UnitDataBase* unit = master->getUnitBase(result.unit_id);
            // The master's rarity holds the stars in its tens, so 50 becomes 5. A unit missing
            // from the master gives 0, which _result.add() drops, while its rank class is still
            // recorded as 0.
            capsule = {KIND_PIECE,
                       result.unit_id,
                       0,
                       0,
                       0,
                       result.fragment,
                       unit ? unit->rarity / 10 : 0,
                       false,
                       Pemo::getSoulInnerImagePath(result.unit_id)};
            _knowledge.isKnown({8, result.unit_id}, false);
        }
        if (result.conv_to_soul == 0) {
            // A dancer is marked new unconditionally and pieces are not; the answer from the seen
            // rewards decides the mark for accessories alone.
            const UnitDataBase* unit = master->getUnitBase(result.unit_id);
            capsule = {KIND_CHARA, result.unit_id, result.unit_level, 0, 0, 0, unit ? unit->rarity / 10 : 0, true, ""};
            _knowledge.isKnown({1, result.unit_id}, false);
        }
        if (result.accessory_id != -1) {
            const AccessoryDataBase* accessory = master->getAccessoryBase(result.accessory_id);
            capsule = {KIND_ACCESSORY,
                       0,
                       0,
                       result.accessory_id,
                       result.accessory_level,
                       0,
                       accessory ? accessory->rarity / 10 : 0,
                       !_knowledge.isKnown({2, result.accessory_id}, false),
                       ""};
        }
        _rankClasses.push_back(rankClassOf(capsule.rarity));
        _result.add(capsule);
    }
}

void GachaCutsceneLayer::_chooseForeshadowing()
{
    std::vector<int32_t> rarities;
    for (const auto& group : _result.byRarity)
        for (const OpenedGachaCapsule& capsule : group)
            rarities.push_back(capsule.rarity);
    const auto& rows = ConstData::getInstance()->tables().gachaCutscenes;
    int32_t total = 0;
    // The first call, with a draw of -1, just fetches the total. The second then draws from 0 to
    // total - 1, and is left out when the total is 0, as that range would be empty.
    chooseSetting(rows, gradeOf(rarities), -1, &total);
    const GachaCutsceneSettingInfo* row =
        total > 0 ? chooseSetting(rows, gradeOf(rarities), Random::shared().integer(0, total - 1), nullptr) : nullptr;
    // A portent outside its range becomes 1, the plain form: for portent1 a 3 stays 3 and a 4
    // becomes 1, while portent5 accepts up to 5. With no row chosen all four are 1.
    const auto pick = [](int32_t value, int32_t low, int32_t high) {
        return value >= low && value <= high ? value : 1;
    };
    _portent1 = row ? pick(row->portent1, 2, 3) : 1;
    _portent4 = row ? pick(row->portent4, 2, 3) : 1;
    _portent5 = row ? pick(row->portent5, 2, 5) : 1;
    _portent6 = row ? pick(row->portent6, 2, 5) : 1;
}

void GachaCutsceneLayer::update(float dt)
{
    std::optional<int64_t> played;
    // Without a playing player there is no time to compare with, and the clock runs on the frame
    // time alone.
    if (_clock.followed && _clock.followed->isPlaying())
        played = SoundUtils::getBgmTime(_clock.followed);
    // The clock goes first so that everything after it sees one and the same musical position.
    // Input precedes the step machine, and the step machine the stage, so a touch can reach the
    // stage within its own frame.
    _clock.advance(dt, played);
    _readInput();
    _runMachine(dt);

    _runForeshadow(dt);
    _runCrowd(_murmur, MURMUR, dt);
    _runCrowd(_cheer, CHEER, dt);
    _runIntroMusic(dt);
    _runGachaMusic(dt);
    _runStageA(dt);
    _lights.run(dt, _clock);
    _runSpeakers(dt);
    _runLamps(dt);
    _runNeon(dt);
    _tiltNeonPanels();
    _runPerformer(dt);
    _runPanels(dt);
    _runAudience(dt);
    _penlights(dt);
}

void GachaCutsceneLayer::_readInput()
{
    // What a tap means depends on the step of the moment, which sets tapAction; None makes the
    // screen deaf to taps.
    TouchAction action = _screenFace && _screenFace->isTouched() ? _machine.tapAction : TouchAction::None;
    const bool touched = action != TouchAction::None || _skipRequested;
    // A skip outranks a tap in the same frame. It also runs the callback that waits for a beat at
    // once, so that nothing is left hanging on music that is about to be cut short.
    if (_skipRequested) {
        _skipRequested = false;
        action = _machine.skipAction;
        if (const auto callback = std::exchange(_clock.beatCallback, {}))
            callback();
    }
    // True for just the frame in which a touch had an effect; a skip whose action is None leaves
    // it false.
    _frameTapped = false;
    if (!touched)
        return;
    switch (action) {
    case TouchAction::JumpIntro:
        // The tempo must be set before the time, because timeOfBeat() computes with it. The clock
        // lands at about 4737 ms, the start of bar 3 at 152.
        _clock.setTempoAt(152, 0);
        _clock.time = _clock.timeOfBeat(3, 4, 0);
        _intro.request(IntroStep::Release);
        break;
    case TouchAction::SkipIntro:
        _intro.request(IntroStep::FadeOut);
        _skipIntro = true;
        break;
    // Ends the intro's music as a skip does, but sets no lasting flag, so the show goes on from
    // there at its normal pace.
    case TouchAction::Hurry: _intro.request(IntroStep::FadeOut); break;
    case TouchAction::SkipAll:
        _intro.request(IntroStep::FadeOut);
        _skipAll = true;
        break;
    case TouchAction::None: return;
    }
    _frameTapped = true;
}

void GachaCutsceneLayer::_switchScene(eSceneID scene, const Intent* intent)
{
    _touchManager.touchButtonBegin();
    MenuNode::setBackSceneMenuButtonPosition();
    ui::leave(scene, intent);
}

void GachaCutsceneLayer::_writeSeenRewards()
{
    _knowledge.writeDown();
}
