/*
 * Runs two step machines side by side from update(): one plays the evolution animation, the other
 * builds, fills and unrolls the result window. initWithIntent() reads the numbers from the intent
 * and loads both layouts, with the animation held at its start and the window hidden. The window
 * waits until the animation reports its start event through _resultReady. OK sets _ok and the back
 * key sets _requestedStep; the animation machine looks at both only in its step 5, and then
 * replaces the scene.
 */
#include "scenes/growth/accessory/AccessoryEvolutionCutsceneLayer.h"

#include "data/account/AccountData.h"
#include "data/account/records/UnitData.h"
#include "data/master/ConstData.h"
#include "data/master/records/AccessoryRecords.h"
#include "net/call/ServerAPICall.h"
#include "scenes/growth/accessory/AccessoryLayer.h"
#include "scenes/growth/accessory/AccessoryStrengthenCutsceneLayer.h"
#include "shell/app/GameApp.h"
#include "shell/scene/CustomSceneManager.h"
#include "ui/Ui.h"
#include "ui/chrome/MenuNode.h"
#include "ui/dialogs/ScrollDialogSteps.h"
#include "ui/dialogs/UtilDialogManager.h"
#include "ui/pemo/rewards/AccessoryIcon.h"
#include "ui/pemo/text/Formats.h"
#include "ui/pemo/text/Names.h"
#include "ui/pemo/text/PicturePaths.h"
#include "ui/pemo/touch/TouchCovers.h"

using namespace engine;

namespace {

constexpr int32_t MESSAGE_TITLE = 150035;
constexpr const char* DIRECTION_ANIMATION = "Event";
constexpr const char* START_EVENT = "start";
constexpr const char* WINDOW_FRAME = "pq_ScrollFrame_S";

Rgba colourOf(double before, double after)
{
    return Rgba{AccessoryStrengthenCutsceneLayer::getColorByBeforeAfter(before, after)};
}

}  // namespace

std::string AccessoryEvolutionCutsceneLayer::directionLayoutFor(size_t resources)
{
    // Two resources give ...Completion02.csb, while zero and seven both give ...Completion05.csb.
    const size_t shown = resources >= 1 && resources <= 4 ? resources : 5;
    return "menu/00_common/stage_effects/EvolutionCompletion0" + std::to_string(shown) + ".csb";
}

std::vector<std::string> AccessoryEvolutionCutsceneLayer::precreateCsbFilename()
{
    std::vector<std::string> files = UtilDialogManager::precreateCsbFilename();
    for (const std::string& file : MenuNode::precreateCsbFilename())
        files.push_back(file);
    return files;
}

bool AccessoryEvolutionCutsceneLayer::initWithIntent(const Intent* intent, Object* setting)
{
    if (!SceneBaseLayer::initWithIntent(intent, setting))
        return false;
    _accessoryId = intentValue<int32_t>(intent, Values::_key_acc_id, 0);
    // Absent keys are skipped, not stored as 0, so the size of _resources is the count that picks
    // the layout below. With resource1 and resource3 alone, the third key's id lands at index 1
    // and fills icon 02.
    for (const char* key : Values::_key_resource) {
        if (intent && intent->contains(key))
            _resources.push_back(intentValue<int32_t>(intent, key, 0));
    }
    _beforeLevel = intentValue<int32_t>(intent, Values::_key_before_level, 0);
    _afterLevel = intentValue<int32_t>(intent, Values::_key_after_level, 0);
    _beforeMaxLevel = intentValue<int32_t>(intent, Values::_key_before_max_level, 0);
    _afterMaxLevel = intentValue<int32_t>(intent, Values::_key_after_max_level, 0);
    _beforeEvo = intentValue<int32_t>(intent, Values::_key_before_evo, 0);
    _afterEvo = intentValue<int32_t>(intent, Values::_key_after_evo, 0);

    scheduleUpdate();
    enableTouches();
    enableKeys();
    _buttons.setTouchManager(&_lock);

    _direction = ui::load(directionLayoutFor(_resources.size()), this);
    _direction.setPosition((GameApp::getVisibleSize() - GameApp::getDesignSize()).center());
    // The node is emptied before the window is loaded into it; the other way round the window
    // would be removed as well.
    _direction["//pq_EvolutionResult"].removeAllChildren();
    _window = ui::load(CSB_RESULT, _direction["//pq_EvolutionResult"]);
    _window.hide();

    // An accessory that is no longer owned, or a resource the tables do not know, leaves its picture as it is.
    const ConstData& master = *ConstData::getInstance();
    const AccessoryData* accessory = AccountData::getInstance()->getAccessoryData(_accessoryId);
    if (const AccessoryDataBase* kind = accessory ? master.getAccessoryBase(accessory->m_accessory_id) : nullptr)
        _direction["//pq_accessory_icon"].setPicture(Pemo::getAccessoryIconPath(kind->image_id));
    for (size_t n = 0; n < _resources.size() && n < std::size(Values::_key_resource); ++n) {
        if (const AccessoryDataBase* kind = master.getAccessoryBase(_resources[n]))
            _direction["//pq_MaterialAcce_icon_0" + std::to_string(n + 1)].setPicture(
                Pemo::getAccessoryIconPath(kind->image_id));
    }
    // Played and paused at once, so that the first frame of the animation stands still until
    // direction step 3 plays it.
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
    return true;
}

// Each step change restarts the clock, so a step measures time from its own beginning.
void AccessoryEvolutionCutsceneLayer::_setWindowStep(int32_t step)
{
    _windowStep = step;
    _windowTime = 0;
}

void AccessoryEvolutionCutsceneLayer::_setDirectionStep(int32_t step)
{
    _directionStep = step;
    _directionTime = 0;
}

void AccessoryEvolutionCutsceneLayer::update(float dt)
{
    // The clock runs before the step looks at it, so _windowTime - dt is the time before this
    // frame: 0 on the first frame of a step.
    _windowTime += dt;
    switch (_windowStep) {
    case 0: _setWindowStep(1); break;
    case 1:
        _buildWindow();
        _setWindowStep(2);
        break;
    case 2:
        // Holds the built but unfilled window back until the animation has reached its start
        // event.
        if (_resultReady)
            _setWindowStep(3);
        break;
    case 3:
        _fillWindow();
        _setWindowStep(4);
        break;
    case 4:
        // Called again each frame until it reports the end. Step 7 has no case, so the window then
        // stays open.
        if (!ui::unrollScroll(_window, _window[WINDOW_FRAME].getTimeline(), _windowTime - dt, true))
            break;
        _setWindowStep(7);
        break;
    default: break;
    }

    _directionTime += dt;
    switch (_directionStep) {
    case 0: _setDirectionStep(1); break;
    case 1:
    case 2:
        // Lets one whole frame pass: the first visit sees dt - dt = 0 and waits, the second sees
        // 2dt - dt and goes on.
        if (_directionTime - dt > 0)
            _setDirectionStep(3);
        break;
    case 3:
        // The event reader is reset before the animation plays, so step 5 reads the events of this
        // run.
        _sequence.resetSequenceTimeline(_direction.getTimeline(), DIRECTION_ANIMATION);
        if (Timeline* timeline = _direction.getTimeline())
            timeline->play(DIRECTION_ANIMATION);
        SoundUtils::playSe(SE_SYS_ACC_STUP);
        _setDirectionStep(5);
        break;
    case 5:
        // A back key pressed before step 5 is kept in _requestedStep and acted on here. It leaves
        // in this same frame without waiting for the start event, whereas OK goes through step 6
        // on the next frame.
        if (_requestedStep == 7) {
            _requestedStep = 0;
            _setDirectionStep(7);
            [[fallthrough]];
        } else {
            if (_sequence.digestEvent(START_EVENT))
                _resultReady = true;
            if (_ok)
                _setDirectionStep(6);
            break;
        }
    case 6:
    case 7: {
        Intent intent;
        intent[AccessoryLayer::Values::_key_mode] = 2;
        CustomSceneManager* scenes = GameApp::getSceneManager();
        scenes->setTransitionMode(TRANSITION_FADE);
        scenes->toReplaceScene(SCENE_ACCESSORY, &intent);
        // Step 8 has no case, so the scene change is asked for once although update() may still be
        // called.
        _setDirectionStep(8);
        break;
    }
    default: break;
    }
}

void AccessoryEvolutionCutsceneLayer::_buildWindow()
{
    _window["//pq_MaterialIcon"].removeAllChildren();
    _icon = _window["//pq_MaterialIcon"].add<Pemo::AccessoryIcon>();
    _icon->initSetup();
    _icon->setupLockUi(Pemo::AccessoryIcon::Mode::ShowLock);
    // With the close button gone, OK and the back key are the ways out.
    if (Node* close = _window.optional("//CloseButton"))
        close->removeFromParent();
    _window["//TitleText"].setMessage(MESSAGE_TITLE);
}

void AccessoryEvolutionCutsceneLayer::_fillWindow()
{
    // Read when the window is about to open, not at the start; if the accessory or its table row
    // is missing, the texts of the layout stay.
    const AccessoryData* accessory = AccountData::getInstance()->getAccessoryData(_accessoryId);
    const AccessoryDataBase* kind =
        accessory ? ConstData::getInstance()->getAccessoryBase(accessory->m_accessory_id) : nullptr;
    if (accessory && kind) {
        using Info = Pemo::AccessoryIconInfoType;
        _window["//pq_text"].setText(kind->name);
        _icon->setAccessoryId(_accessoryId, Info::Level, false, false, false);
        _window["//ParaNum"].setTextColor(colourOf(_beforeLevel, _afterLevel));
        // At the evolution limit another label takes over. The count is written to both, and
        // visibility decides which one is seen.
        const bool atTop = accessory->evolve_num >= kind->evolve_num;
        const std::string count =
            Pemo::getAccessoryDetailParameterDecimalString(Info::Level, accessory->evolve_num, false);
        const Rgba evolutionColour = colourOf(_beforeEvo, _afterEvo);
        _window["//pq_EvoCountText"].setVisible(!atTop).setText(count).setTextColor(evolutionColour);
        _window["//pq_EvoCountTextMax"].setVisible(atTop);
        _window["//pq_EvoCountTextMax/pq_Num"].setText(count).setTextColor(evolutionColour);
        _window["//pq_ReinforceCountText"]
            .setText(Pemo::decimalToString(accessory->max_level))
            .setTextColor(colourOf(_beforeMaxLevel, _afterMaxLevel));
    }
    // Wired outside the check above, so OK still leads out when there was nothing to fill in.
    _buttons.wire(_window["//pq_OKButton/Button"], [this] { _ok = true; });
}

bool AccessoryEvolutionCutsceneLayer::onTouchBegan(const Touch& touch)
{
    // Further fingers are refused; the first one alone drives the buttons.
    return touch.id == 0;
}

void AccessoryEvolutionCutsceneLayer::onTouchEnded(const Touch&)
{
    _lock.touchButtonEnd();
}

void AccessoryEvolutionCutsceneLayer::onKeyReleased(KeyEvent& event)
{
    if (event.key == Key::Back)
        backButtonFunc();
}

void AccessoryEvolutionCutsceneLayer::backButtonFunc()
{
    SoundUtils::playSe(SE_SYS_CANSEL);
    // Merely noted here. Step 5 of the animation machine clears it and leaves the scene.
    _requestedStep = 7;
}
