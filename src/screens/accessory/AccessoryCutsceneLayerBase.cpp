/*
 * Runs a growth cut-scene with two step machines, one for the direction and one for the result
 * window inside it. A subclass supplies the intent, the staging and the window's numbers; the base
 * loads the layouts and does the timing. The machines meet in two flags: the direction's start
 * event sets _resultReady, which lets the window fill and unroll, and the OK button wired during
 * the filling sets _ok, which lets the direction leave.
 */
#include "screens/accessory/AccessoryCutsceneLayerBase.h"

#include "base/app/GameApp.h"
#include "data/account/AccountData.h"
#include "data/account/records/UnitData.h"
#include "data/master/ConstData.h"
#include "data/master/records/AccessoryRecords.h"
#include "net/call/ServerAPICall.h"
#include "screens/accessory/AccessoryLayer.h"
#include "shell/intents/AccessoryIntent.h"
#include "shell/scene/Leave.h"
#include "ui/Ui.h"
#include "ui/dialogs/GeneratedLayout.h"
#include "ui/dialogs/ScrollDialogSteps.h"
#include "ui/pemo/numbers/Colors.h"
#include "ui/pemo/rewards/AccessoryIcon.h"
#include "ui/pemo/text/PicturePaths.h"
#include "ui/pemo/touch/TouchCovers.h"
#include "ui/touch/ScreenTouches.h"

using namespace engine;

namespace {

constexpr const char* DIRECTION_ANIMATION = "Event";
constexpr const char* START_EVENT = "start";
constexpr const char* WINDOW_FRAME = "pq_ScrollFrame_S";
// Contains the name in WINDOW_FRAME, so the two must change together.
constexpr const char* WINDOW_INSERT = "/Node/pq_ScrollFrame_S/Panel/Node";

}  // namespace

Rgb AccessoryCutsceneLayerBase::getColorByBeforeAfter(double before, double after)
{
    if (after > before)
        return Pemo::Colors::getColorPositive();
    if (after < before)
        return Pemo::Colors::getColorNegative();
    return Pemo::Colors::getColorNewtral();
}

// Equality is tested first, so the neutral colour is not used for equal values: 3 and 3 give INK,
// 3 and 4 the positive colour.
Rgba AccessoryCutsceneLayerBase::colourOnPaper(double before, double after)
{
    return before == after ? Rgba{INK} : Rgba{getColorByBeforeAfter(before, after)};
}

// The count is brought into 1 to 5, which keeps the number after the fixed 0 to one digit: 3 gives
// Completion03, while 0 and 7 both give Completion05.
std::string AccessoryCutsceneLayerBase::directionLayoutFor(const char* growth, size_t spent)
{
    const size_t shown = spent >= 1 && spent <= 4 ? spent : 5;
    return std::string("menu/00_common/stage_effects/") + growth + "Completion0" + std::to_string(shown) + ".csb";
}

// Passes no layout of its own, since _staging, which names the direction and the window, is filled
// only in initWithIntent.
std::vector<std::string> AccessoryCutsceneLayerBase::precreateCsbFilename()
{
    return withChromeLayouts();
}

bool AccessoryCutsceneLayerBase::initWithIntent(const Intent* intent, Object* setting)
{
    if (!SceneBaseLayer::initWithIntent(intent, setting))
        return false;
    readIntent(intent);
    // Comes after readIntent, so that a staging can depend on what was spent, and before the
    // loading, which takes its layouts from it.
    _staging = staging();

    scheduleUpdate();
    ui::listenToTouches(this, &_lock, {.firstFinger = true, .release = ui::Release::Always});
    enableKeys();
    _back.sound().leave([this] { _directionSteps.request(DirectionStep::Leave); });

    _direction = ui::load(_staging.direction, this);
    _direction.setPosition(ui::designOrigin());
    Node* holder = Pemo::findNodeByName(_direction, _staging.holder, &_directionNodes);
    holder->removeAllChildren();
    _window = ui::load(_staging.window, holder);
    _window.hide();

    // An accessory that is no longer owned, or a spent thing that the tables do not know, leaves its picture as it is.
    const AccessoryData* accessory = AccountData::getInstance()->getAccessoryData(_accessoryId);
    if (const AccessoryDataBase* kind =
            accessory ? ConstData::getInstance()->getAccessoryBase(accessory->m_accessory_id) : nullptr)
        _direction["//pq_accessory_icon"].setPicture(Pemo::getAccessoryIconPath(kind->image_id));
    _showSpentPictures();
    // Playing and pausing at once puts the direction on the first frame of its animation, where it
    // stays until the Play step starts it again.
    if (Timeline* timeline = _direction.getTimeline()) {
        timeline->play(DIRECTION_ANIMATION);
        timeline->pauseAtStart(DIRECTION_ANIMATION);
    }

    _face = add<Pemo::TouchableScreenFace>();
    _face->setup();
    getServerAPICall()->setParentNode(this, 0);
    // This hidden mark loops only to lead the conductor, which _fillWindow hands to the icon by
    // pointer.
    _newMark = ui::load(CSB_NEW_MARK, this);
    _newMark.hide();
    _newMark["Node"].loop("loop");
    _newMarkConductor.setLeader(_newMark["Node"].getTimeline());
    return true;
}

void AccessoryCutsceneLayerBase::update(float dt)
{
    // The window runs before the direction, so a _resultReady set in this frame is seen by
    // AwaitResult in the next one at the earliest.
    _windowSteps.run(dt, [this, dt](WindowStep step) { _runWindowStep(step, dt); });
    _directionSteps.run(dt, [this, dt](DirectionStep step) { _runDirectionStep(step, dt); });
}

void AccessoryCutsceneLayerBase::_runWindowStep(WindowStep step, float dt)
{
    switch (step) {
    case WindowStep::Start: return _windowSteps.set(WindowStep::Build);
    case WindowStep::Build: _buildWindow(); return _windowSteps.set(WindowStep::AwaitResult);
    case WindowStep::AwaitResult:
        if (_resultReady)
            _windowSteps.set(WindowStep::Fill);
        return;
    case WindowStep::Fill: _fillWindow(); return _windowSteps.set(WindowStep::Unroll);
    case WindowStep::Unroll:
        // The scroll unrolls by the time in its step before this frame.
        if (ui::unrollScroll(_window, _window[WINDOW_FRAME].getTimeline(), _windowSteps.time() - dt, true))
            _windowSteps.set(WindowStep::Shown);
        return;
    case WindowStep::Shown: return;
    }
}

void AccessoryCutsceneLayerBase::_runDirectionStep(DirectionStep step, float dt)
{
    switch (step) {
    case DirectionStep::Start: return _directionSteps.set(DirectionStep::Hold);
    case DirectionStep::Hold:
        // The direction starts on the frame after its first full one.
        if (_directionSteps.time() - dt > 0)
            _directionSteps.set(DirectionStep::Play);
        return;
    case DirectionStep::Play:
        // The sequence is tied to the timeline before it plays, as Playing reads the start event
        // from it.
        _sequence.resetSequenceTimeline(_direction.getTimeline(), DIRECTION_ANIMATION);
        if (Timeline* timeline = _direction.getTimeline())
            timeline->play(DIRECTION_ANIMATION);
        SoundUtils::playSe(_staging.sound);
        return _directionSteps.set(DirectionStep::Playing);
    case DirectionStep::Playing:
        // The back key leaves in this same frame.
        if (_directionSteps.take(DirectionStep::Leave))
            return _directionSteps.go(DirectionStep::Leave);
        if (_sequence.digestEvent(START_EVENT))
            _resultReady = true;
        // OK is wired only when the window is filled, so before the start event the back key is
        // the one way to leave from here.
        if (_ok)
            _directionSteps.set(DirectionStep::Leave);
        return;
    case DirectionStep::Leave: {
        const Intent intent = AccessoryIntent{.mode = _staging.mode}.toIntent();
        ui::leave(SCENE_ACCESSORY, &intent);
        // Left does nothing, so the scene is left only once.
        return _directionSteps.set(DirectionStep::Left);
    }
    case DirectionStep::Left: return;
    }
}

void AccessoryCutsceneLayerBase::_showSpentPictures()
{
    // The name may be null, and a null pointer must not be appended to a string.
    if (_staging.unshown)
        _direction[std::string("//") + _staging.unshown].hide();
    // The icons count from 1, so _spent[0] goes to the icon ending in 1. An empty picture leaves
    // that icon as the layout has it.
    for (size_t n = 0; n < _spent.size(); ++n) {
        const std::string picture = spentPicture(_spent[n]);
        if (!picture.empty())
            _direction[std::string("//") + _staging.spentIcon + std::to_string(n + 1)].setPicture(picture);
    }
}

void AccessoryCutsceneLayerBase::_buildWindow()
{
    // Must run before _fillWindow, which uses the _icon made here.
    Node* holder = Pemo::findNodeByName(_window, "pq_MaterialIcon", &_windowNodes);
    holder->removeAllChildren();
    _icon = Pemo::AccessoryIcon::create();
    _icon->initSetup();
    _icon->setupLockUi(Pemo::AccessoryIcon::Mode::ShowLock);
    holder->addChild(_icon);
    if (Node* close = _window.optional("//CloseButton"))
        close->removeFromParent();
    // The window's content opens and closes with its paper.
    _clipContent = ui::moveIntoGeneratedLayout(_window, _windowNodes, {"fade", WINDOW_FRAME, "Panel"}, WINDOW_INSERT);
    _window["//TitleText"].setMessage(_staging.title);
}

void AccessoryCutsceneLayerBase::_fillWindow()
{
    // Two ids are in play: _accessoryId finds the owned accessory, and its m_accessory_id finds
    // the kind in the master tables. If either is not found the texts stay unfilled, but OK is
    // still wired below, so the show can be ended.
    const AccessoryData* accessory = AccountData::getInstance()->getAccessoryData(_accessoryId);
    const AccessoryDataBase* kind =
        accessory ? ConstData::getInstance()->getAccessoryBase(accessory->m_accessory_id) : nullptr;
    if (accessory && kind) {
        _window["//pq_text"].setText(kind->name);
        _icon->setAccessoryId(_accessoryId, Pemo::AccessoryIconInfoType::Level, false, false, false,
                              &_newMarkConductor);
        fillWindow(*accessory, *kind);
    }
    // OK only ends the show; the accessory scene sounds its own arrival.
    _buttons.wire(_window[_staging.ok], [this] { _ok = true; }, {SE_NONE});
}

void AccessoryCutsceneLayerBase::onKeyReleased(KeyEvent& event)
{
    if (event.key == Key::Back)
        backButtonFunc();
}
