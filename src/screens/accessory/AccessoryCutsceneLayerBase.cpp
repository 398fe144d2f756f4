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

std::vector<std::string> AccessoryCutsceneLayerBase::precreateCsbFilename()
{
    return withChromeLayouts();
}

bool AccessoryCutsceneLayerBase::initWithIntent(const Intent* intent, Object* setting)
{
    if (!SceneBaseLayer::initWithIntent(intent, setting))
        return false;
    readIntent(intent);
    _staging = staging();

    scheduleUpdate();
    ui::listenToTouches(this, &_lock, {.firstFinger = true, .release = ui::Release::Always});
    enableKeys();
    _back.sound().leave([this] { _directionSteps.request(7); });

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
    showSpentPictures();
    if (Timeline* timeline = _direction.getTimeline()) {
        timeline->play(DIRECTION_ANIMATION);
        timeline->pauseAtStart(DIRECTION_ANIMATION);
    }

    _face = add<Pemo::TouchableScreenFace>();
    _face->setup();
    getServerAPICall()->setParentNode(this, 0);
    _newMark = ui::load(CSB_NEW_MARK, this);
    _newMark.hide();
    _newMark["Node"].loop("loop");
    _newMarkConductor.setLeader(_newMark["Node"].getTimeline());
    return true;
}

void AccessoryCutsceneLayerBase::update(float dt)
{
    _windowSteps.run(dt, [this, dt](int32_t step) {
        // The scroll unrolls by the time in its step before this frame.
        if (step == 4) {
            if (ui::unrollScroll(_window, _window[WINDOW_FRAME].getTimeline(), _windowSteps.time() - dt, true))
                _windowSteps.set(7);
            return;
        }
        _runWindowStep(step);
    });
    _directionSteps.run(dt, [this, dt](int32_t step) {
        // The direction starts on the frame after its first full one.
        if ((step == 1 || step == 2) && _directionSteps.time() - dt > 0)
            return _directionSteps.set(3);
        _runDirectionStep(step);
    });
}

void AccessoryCutsceneLayerBase::_runWindowStep(int32_t step)
{
    switch (step) {
    case 0: return _windowSteps.set(1);
    case 1: _buildWindow(); return _windowSteps.set(2);
    case 2:
        if (_resultReady)
            _windowSteps.set(3);
        return;
    case 3: _fillWindow(); return _windowSteps.set(4);
    default: return;
    }
}

void AccessoryCutsceneLayerBase::_runDirectionStep(int32_t step)
{
    switch (step) {
    case 0: return _directionSteps.set(1);
    case 3:
        _sequence.resetSequenceTimeline(_direction.getTimeline(), DIRECTION_ANIMATION);
        if (Timeline* timeline = _direction.getTimeline())
            timeline->play(DIRECTION_ANIMATION);
        SoundUtils::playSe(_staging.sound);
        return _directionSteps.set(5);
    case 5:
        // The back key leaves in this same frame.
        if (_directionSteps.take(7))
            return _directionSteps.go(7);
        if (_sequence.digestEvent(START_EVENT))
            _resultReady = true;
        if (_ok)
            _directionSteps.set(6);
        return;
    case 6:
    case 7: {
        const Intent intent = AccessoryIntent{.mode = _staging.mode}.toIntent();
        ui::leave(SCENE_ACCESSORY, &intent);
        return _directionSteps.set(8);
    }
    default: return;
    }
}

void AccessoryCutsceneLayerBase::_buildWindow()
{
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
