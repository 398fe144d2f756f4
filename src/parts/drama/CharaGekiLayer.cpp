/*
 * Plays a scripted drama: loading gives the program to an interpreter, and each frame steps it
 * until a pause, a wait or a halt stops it. Commands come back to the layer through a handler, and
 * waits are bits that taps, buttons and drags clear. Skipping does not jump to the end but runs
 * the remaining commands with waits and times dropped. The end is reported once to the trigger
 * callback, after the shared play flag is lowered.
 */
#include "parts/drama/CharaGekiLayer.h"
#include "parts/drama/CharaGekiScript.h"

#include "base/app/GameApp.h"
#include "base/sound/SoundPlayer.h"
#include "data/master/ConstData.h"
#include "data/master/records/UnitRecords.h"
#include "engine/services/Misses.h"
#include "engine/widgets/Panel.h"
#include "parts/drama/Fukidashi.h"
#include "parts/drama/GekiNode.h"
#include "parts/drama/InputBlocker.h"
#include "parts/drama/Interpreter.h"
#include "parts/drama/ProgramParser.h"
#include "parts/drama/TapFinger.h"
#include "ui/Ui.h"
#include "ui/dialogs/DialogConfirm.h"
#include "ui/dialogs/Dialogs.h"

using namespace engine;
using namespace nsCharaGeki;

namespace {

constexpr const char* CSB_SKIP = "menu/00_common/characterplay/ui_00_CharacterPlay.csb";
constexpr const char* NN_SKIP_BUTTON = "//pq_SkipButton/Button";

constexpr int32_t NARRATOR_VOICE_OWNER = 9000;
constexpr uint8_t SKIP_DIM_OPACITY = 128;

enum DramaMessage : int32_t {
    MESSAGE_SKIP_TITLE = 71600,
    MESSAGE_SKIP_QUESTION = 71601,
    MESSAGE_SKIP_YES = 71602,
    MESSAGE_SKIP_NO = 71603,
};

}  // namespace

CharaGekiLayer* CharaGekiLayer::playOn(Node* host, int32_t number, std::function<void()> onFinished,
                                       TriggerCallback onTrigger)
{
    auto* layer = create();
    if (!layer || !host)
        return nullptr;
    host->addChild(layer);
    // The world origin in the host's own coordinates, so the layer lies there wherever the host
    // stands.
    layer->setPosition(host->toLocal({}));
    layer->setTriggerCallback([layer, onFinished = std::move(onFinished),
                               onTrigger = std::move(onTrigger)](TriggerType type, const void* data) {
        if (type != TriggerType::Finished) {
            if (onTrigger)
                onTrigger(type, data);
            return;
        }
        const Ref<Node> alive = layer;  // the callback goes with the layer
        const auto finished = onFinished;
        // The layer leaves the host before the call, so the host's function may start another
        // drama right away.
        layer->removeFromParent();
        if (finished)
            finished();
    });
    layer->load(number);
    return layer;
}

CharaGekiLayer::CharaGekiLayer() = default;

// A layer that never loaded leaves the flag alone, as it may belong to another drama.
CharaGekiLayer::~CharaGekiLayer()
{
    // Also a layer whose end nobody heard: nothing else would clear the flag.
    if (_raisedPlayFlag)
        isCharagekiPlay = false;
}

bool CharaGekiLayer::init()
{
    if (!Layer::init())
        return false;
    _script = std::make_unique<Script>();
    _blocker = InputBlocker::create();
    _blocker->setPosition(visibleSize().center());
    addChild(_blocker);
    return true;
}

bool CharaGekiLayer::isHalted() const
{
    return _script->interpreter.isHalted();
}

GekiNode* CharaGekiLayer::getObject(const std::string& name) const
{
    const auto found = _objects.find(name);
    return found == _objects.end() ? nullptr : found->second;
}

// The order follows the unordered map, and two objects of one unit give its id twice.
std::vector<int32_t> CharaGekiLayer::getStagedUnitIds() const
{
    std::vector<int32_t> ids;
    for (const auto& [name, object] : _objects) {
        const auto* chara = dynamic_cast<const GekiChara*>(object);
        if (chara && chara->isVisible() && chara->getOpacity() > 0)
            ids.push_back(chara->getUnitId());
    }
    return ids;
}

// With a visible area of 1000 by 600, (100, -50) becomes (600, 250). Children of _objectRoot do
// not need this, as that node already stands at the centre.
Vec2 CharaGekiLayer::_atCentre(float x, float y) const
{
    return visibleSize().center() + Vec2(x, y);
}

// Call it once per layer, since each call adds another object root, balloon and set of listeners.
bool CharaGekiLayer::load(int32_t number)
{
    _objectRoot = Node::create();
    _objectRoot->setPosition(visibleSize().center());
    addChild(_objectRoot);

    _script->ubids.load(UBID_TABLE);
    _script->paths.load(PATH_TABLE);
    _script->macros.load(MACRO_TABLE);

    // The handlers are set after the assignment, which replaces the interpreter along with any it
    // had.
    Interpreter& interpreter = _script->interpreter = Interpreter();
    interpreter.setCommandHandler([this](const Command& command) { _execute(command); });
    interpreter.setOnErrorCallback([](const std::string&) {});

    nsCharaGeki::Program program;
    std::string error;
    const std::string name = scriptName(number);
    if (loadProgram(DIRECTORY, name, &_script->macros, program, error)) {
        interpreter.setProgram(program);
    } else {
        Misses::record("drama", error);
        // Halted without being finished, so update offers the skip button instead of ending the
        // drama.
        interpreter.setHalt();
    }

    _blocker->setTapCallback([this] { _waits &= ~WAIT_TAP; });
    _listen();

    _balloon = Fukidashi::create();
    addChild(_balloon, Z_BALLOON);
    if (program.skippable)
        showSkipButton();

    scheduleUpdate();
    _raisedPlayFlag = true;
    isCharagekiPlay = true;
    return true;
}

void CharaGekiLayer::_listen()
{
    listenTo(EVENT_BUTTON_TAPPED, [this](CustomEvent&) { _waits &= ~WAIT_BUTTON; });
    // The start of a drag clears the last result. Success and failure both end the same wait, and
    // only _dragSucceeded tells them apart.
    listenTo(EVENT_DRAG_BEGAN, [this](CustomEvent&) {
        _dragSucceeded = false;
        _waits &= ~WAIT_DRAG_BEGIN;
    });
    listenTo(EVENT_DRAG_SUCCEEDED, [this](CustomEvent&) {
        _dragSucceeded = true;
        _waits &= ~WAIT_DRAG_END;
    });
    listenTo(EVENT_DRAG_FAILED, [this](CustomEvent&) { _waits &= ~WAIT_DRAG_END; });

    KeyListener* keys = listenToKeys();
    // Key events stop here, so the screen below does not react to them during a drama.
    keys->onPressed = [](KeyEvent& event) { event.stopPropagation(); };
    keys->onReleased = [](KeyEvent& event) { event.stopPropagation(); };
}

void CharaGekiLayer::update(float dt)
{
    _jumpsThisFrame.clear();
    if (_waitSeconds > 0) {
        // Time beyond the end of a pause is not carried over: with 0.01 left and a frame of 0.03,
        // the script goes on in this same frame.
        _waitSeconds -= dt;
        if (_waitSeconds > 0)
            return;
    }
    Interpreter& interpreter = _script->interpreter;
    // Many commands can run in one frame. The halt is tested before the wait bits, so a leftover
    // wait cannot hold back a finished script.
    for (;;) {
        if (interpreter.isHalted() || _waitSeconds > 0) {
            if (interpreter.isFinished()) {
                // The update is stopped first and nothing is touched after the report, since the
                // host may remove the layer in it.
                unscheduleUpdate();
                onFinished();
            } else if (interpreter.isHalted()) {
                showSkipButton();  // stuck for good: the player must still have a way out
            }
            return;
        }
        if (_waits != 0)
            return;
        interpreter.step();
    }
}

void CharaGekiLayer::onFinished()
{
    // Both update and _skip can lead here, but the end is reported only once.
    if (_ended)
        return;
    _ended = true;
    if (!_endMusic.empty()) {
        SoundPlayer* music = SoundUtils::getLastedBgmPlayer(true);
        // Music that is already playing the right cue is left to run on instead of starting over.
        if (music && (music->getCueName() != _endMusic || !music->isPlaying())) {
            SoundUtils::setBgmVolume(1, true);
            SoundUtils::playBgm(_endMusic, false, true, 0);
        }
    }
    _report(TriggerType::Finished, nullptr);
}

void CharaGekiLayer::_report(TriggerType type, const void* data)
{
    if (!_onTrigger)
        return;
    if (type == TriggerType::Finished) {
        // Both flags fall before the callback. If the host starts another drama in it, that one
        // raises the shared flag again, and this layer's destructor will not clear it.
        isCharagekiPlay = false;
        _raisedPlayFlag = false;
    }
    const Ref<Node> alive = this;  // a host may remove the layer
    // The copy keeps the function alive during the call, even if the host replaces the callback or
    // drops the layer.
    const TriggerCallback callback = _onTrigger;
    callback(type, data);
}

// Skipping

void CharaGekiLayer::showSkipButton()
{
    // While a script is stuck, update calls this every frame.
    if (_skipButton)
        return;
    _skipButton = ui::load(CSB_SKIP, this, Z_SKIP_BUTTON);
    _skipButton.setPosition(ui::designOrigin());
    auto* button = _skipButton.find<Widget>(NN_SKIP_BUTTON);
    NodeUtils::setCommonDesignButtonScalingAnimationAndAddTouchEvent3(button, button, nullptr,
                                                                      [this](Widget*, TouchPhase phase) {
                                                                          if (phase == TouchPhase::Ended)
                                                                              _askToSkip();
                                                                          return true;
                                                                      });
}

void CharaGekiLayer::_removeSkipButton()
{
    _skipButton.remove();
    _skipButton = {};
}

void CharaGekiLayer::_askToSkip()
{
    Panel* dim = NodeUtils::createFadeLayout(colors::black, SKIP_DIM_OPACITY);
    addChild(dim, Z_FADE);
    // Held weakly, so undim also works when the shade has already gone.
    _skipDim = dim;

    DialogConfirm* dialog = ui::addQuestion({this, Z_DIALOG}, &_touchManager,
                                            {messageText(MESSAGE_SKIP_TITLE),
                                             messageText(MESSAGE_SKIP_QUESTION),
                                             messageText(MESSAGE_SKIP_YES),
                                             messageText(MESSAGE_SKIP_NO),
                                             {},
                                             {}});
    dialog->setPosition(GameApp::getDesignRect().origin);
    const auto undim = [this] {
        if (Node* shade = _skipDim.get())
            shade->removeFromParent();
        _skipDim = nullptr;
    };
    dialog->setCanceledFunc(undim);
    dialog->setDecidedFunc([this, undim] {
        undim();
        // Put off to the scheduler, because _skip may end the drama and remove this layer while
        // the dialog's callback is still running.
        scheduleOnce("skip", 0, [this](float) { _skip(); });
    });
    dialog->openDialog();
}

void CharaGekiLayer::_skip()
{
    // A halted script has no commands left to run through, so the drama ends here directly.
    if (_script->interpreter.isHalted()) {
        unscheduleUpdate();
        return onFinished();
    }
    // From now on _wait sets no bits and _seconds gives 0. The waits already pending are cleared
    // by hand.
    _skipping = true;
    _waits = 0;
    _waitSeconds = 0;
}

// Sound and the screen

void CharaGekiLayer::playVoice(const std::string& cue, const std::string& speaker)
{
    // One voice at a time: the previous one is asked to stop even if no new one is found.
    if (SoundPlayer* playing = _voice.get())
        playing->requestStop();
    _voice = nullptr;

    SoundPlayer* voice = nullptr;
    if (speaker == NARRATOR) {
        voice = SoundUtils::playVoice(cue, NARRATOR_VOICE_OWNER, 0);
    } else if (speaker == MASCOT) {
        voice = SoundUtils::playVoice(cue, GekiMascot::VOICE_OWNER, 0);
    } else if (!speaker.empty()) {
        const int32_t* unitId = _script->ubids.find(speaker);
        const ConstData* data = ConstData::getInstance();
        // A speaker missing from the table or the master data gives no unit, and the line stays
        // silent.
        const UnitDataBase* unit = unitId && data ? data->getUnitBase(*unitId) : nullptr;
        if (unit)
            voice = SoundUtils::playVoice(cue, unit->voice_id, 0);
    } else if (!_current || _balloon->getMode() == FukidashiMode::Narration) {
        // With no speaker named, the line is the narrator's if no object is current or the balloon
        // is in narration mode; otherwise the current object speaks it.
        voice = SoundUtils::playVoice(cue, NARRATOR_VOICE_OWNER, 0);
    } else {
        voice = _current->playVoice(cue);
    }
    _voice = voice;
}

void CharaGekiLayer::animateFrontFade(Rgb color, uint8_t from, uint8_t to, float duration)
{
    if (_frontFade) {
        _frontFade->setFill({color, _frontFade->getFill().a});
        // This also stops the end of an earlier fade-out, which would otherwise remove the panel
        // during the new fade.
        _frontFade->stopAllActions();
    } else {
        _frontFade = NodeUtils::createFadeLayout(color, from);
        _frontFade->setTouchEnabled(false);  // a tap on it is for the shade below, which waits for one
        addChild(_frontFade, Z_FADE);
    }
    Panel* fade = _frontFade;
    const auto apply = [fade, color](float opacity) { fade->setFill({color, static_cast<uint8_t>(opacity)}); };
    // Applied at once, so the panel does not show its old opacity before the tween's first step.
    apply(from);
    Action* change = act::tween(duration, from, to, apply);
    // A fade to 255 leaves the panel covering the screen, and a later call from 255 to 0 reuses it
    // and then removes it.
    if (to != 0)
        return (void)fade->runAction(change);
    fade->runAction(act::sequence(change, [this, fade] {
        // The pointer is cleared before the panel goes, so the next fade creates a new one.
        if (_frontFade == fade)
            _frontFade = nullptr;
        fade->removeFromParent();
    }));
}
