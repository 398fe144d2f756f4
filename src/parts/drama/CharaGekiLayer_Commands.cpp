/*
 * Carries out script commands one at a time. _execute offers a command to six handlers in turn,
 * and a handler that knows the opcode returns true to end the search; what none of them takes goes
 * to the current object, if there is one. Adding or selecting an object makes it current, so the
 * commands after it act on it without naming it. Flow commands set what the layer waits for or
 * move the interpreter, while the others drive the balloon, the blocker, the pointer and the
 * sound, or report to the host.
 */
#include "base/sound/SoundPlayer.h"
#include "engine/widgets/Panel.h"
#include "parts/drama/CharaGekiLayer.h"
#include "parts/drama/CharaGekiScript.h"
#include "parts/drama/Fukidashi.h"
#include "parts/drama/GekiNode.h"
#include "parts/drama/InputBlocker.h"
#include "parts/drama/Interpreter.h"
#include "parts/drama/ProgramParser.h"
#include "parts/drama/TapFinger.h"
#include "ui/Ui.h"
#include "ui/text/RichText.h"

using engine::Vec2;
namespace colors = engine::colors;
using namespace nsCharaGeki;
using enum nsCharaGeki::Opcode;

namespace {

constexpr float DEFAULT_FADE_SECONDS = 0.5f;
constexpr float FRONT_FADE_SECONDS = 0.5f;
constexpr float DEFAULT_DRAG_SECONDS = 1;
// Bounds on the current object's x for the balloon's tail: -150 gives left, -100 and 0 give
// centre, 100 gives right.
constexpr float TAIL_CENTRE_FROM = -100, TAIL_RIGHT_FROM = 100;
// Words compared exactly with a command's parameters, so they must stay spelled as the scripts
// write them.
constexpr const char* IF_DRAG_FAILED = "ドラッグ失敗";
constexpr const char* IF_DRAG_SUCCEEDED = "ドラッグ成功";
constexpr const char* HOLE_BLOCKS = "非貫通";

// Clamps before the cast because a float outside the range of uint8_t has no defined conversion.
// The fraction is cut off: 0.5 becomes 127, and 1.5 becomes 255.
uint8_t toOpacity(float share)
{
    return static_cast<uint8_t>(std::clamp(share, 0.f, 1.f) * 255);
}

}  // namespace

void CharaGekiLayer::_execute(const Command& command)
{
    if (_steerFlow(command) || _steerCast(command) || _steerBalloon(command) || _steerScreen(command) ||
        _steerSound(command) || _askHost(command))
        return;
    // The result is dropped, so an opcode that nobody knows passes without effect, as does an
    // object command before there is a current object.
    if (_current)
        _steerObject(*_current, command);
}

bool CharaGekiLayer::_steerFlow(const Command& command)
{
    switch (command.opcode) {
    case Jump: _goto(command); return true;
    case Wait: _waitSeconds = _seconds(command.getFloat(0)); return true;
    case PageWait:
        _wait(WAIT_TAP);
        _balloon->showTapIndicator(true);
        return true;
    case ButtonWait:
        _balloon->showTapIndicator(false);
        _wait(WAIT_BUTTON);
        return true;
    case DragBeginWait:
        _balloon->showTapIndicator(false);
        _wait(WAIT_DRAG_BEGIN);
        return true;
    // Unlike the waits above, this one leaves the tap indicator as it is.
    case DragEndWait: _wait(WAIT_DRAG_END); return true;
    case SkipButtonOn: showSkipButton(); return true;
    case SkipButtonOff: _removeSkipButton(); return true;
    case SkipStop: _skipping = false; return true;
    default: return false;
    }
}

void CharaGekiLayer::_goto(const Command& command)
{
    // A skip runs straight on through the script without jumping. The test comes first, so even a
    // jump with an unknown condition does not halt the script while skipping.
    if (_skipping)
        return;
    Interpreter& interpreter = _script->interpreter;
    // One parameter is an unconditional jump. With a second, the jump depends on the last drag: if
    // the condition asks for success and _dragSucceeded is false, the script goes on with the next
    // command.
    if (command.params.size() >= 2) {
        const std::string& condition = command.getParam(1);
        if (condition != IF_DRAG_FAILED && condition != IF_DRAG_SUCCEEDED)
            return interpreter.setHalt();
        if (_dragSucceeded != (condition == IF_DRAG_SUCCEEDED))
            return;
    }
    // The set holds the addresses of jump commands already taken. Meeting the same one again means
    // a loop that would spin without end, so the script halts, as it does when gotoLabel fails.
    // Two different commands that jump to one label do not count as a repeat.
    if (!_jumpsThisFrame.insert(&command).second || !interpreter.gotoLabel(command.getParam(0)))
        interpreter.setHalt();
}

bool CharaGekiLayer::_steerCast(const Command& command)
{
    switch (command.opcode) {
    case Add:
        // A name that yields no object still uses up the command and leaves the current object
        // unchanged.
        if (GekiNode* object = _createObject(command.getParam(0)))
            _addObject(command.getParam(0), object);
        return true;
    case Select:
        if (GekiNode* object = getObject(command.getParam(0)))
            _current = object;
        return true;
    case Opcode::Text: {
        auto* text = nsCharaGeki::GekiText::create();
        text->setRichText(command.getParam(0));
        // Without a second parameter the text's own words serve as its name for a later Select.
        _addObject(command.getParam(1).empty() ? command.getParam(0) : command.getParam(1), text);
        return true;
    }
    default: return false;
    }
}

// The order decides when a name is in both tables: the mascot's name wins, then a unit id, then a
// picture path. Returns null when nothing matches.
GekiNode* CharaGekiLayer::_createObject(const std::string& name) const
{
    if (name == MASCOT)
        return GekiMascot::create();
    if (const int32_t* unitId = _script->ubids.find(name)) {
        auto* chara = GekiChara::create();
        chara->setup(*unitId);
        return chara;
    }
    if (const std::string* path = _script->paths.find(name)) {
        auto* image = GekiImage::create();
        image->setup(*path);
        return image;
    }
    return nullptr;
}

void CharaGekiLayer::_addObject(const std::string& name, GekiNode* object)
{
    _objectRoot->addChild(object);
    // If the name is already in use, it means the newer object from here on.
    _objects[name] = object;
    _current = object;
}

bool CharaGekiLayer::_steerObject(GekiNode& object, const Command& command)
{
    // Sets the starting opacity at once and then fades from it, so the result does not depend on
    // the opacity before. FadeIn over 0.5 seconds calls fade(0, 0) and then fade(0.5, 255); with
    // no time it goes straight to 255.
    const auto fadeOver = [&](float seconds, uint8_t from, uint8_t to) {
        object.fade(0, seconds > 0 ? from : to);
        if (seconds > 0)
            object.fade(seconds, to);
    };
    // Worked out before the opcode is known, and used by FadeIn and FadeOut alone. Likewise
    // `point` has a meaning just for Position and Move.
    const float fadeSeconds = _seconds(command.params.empty() ? DEFAULT_FADE_SECONDS : command.getFloat(0));
    const Vec2 point(command.getFloat(0), command.getFloat(1));

    switch (command.opcode) {
    case Hide:
        object.setVisible(false);
        object.pause();
        return true;
    case Position:
        object.changePosition(0, point);
        // Without a third parameter the object keeps its drawing order.
        if (command.params.size() >= 3)
            object.setLocalZOrder(command.getInt(2));
        return true;
    // Scripts put the target first and the seconds last; the node's methods take them the other
    // way round. Scale and Fade follow the same pattern.
    case Move: object.changePosition(_seconds(command.getFloat(2)), point); return true;
    case Scale: object.changeScale(_seconds(command.getFloat(1)), command.getFloat(0)); return true;
    case Pose:
    case Expression: object.changePattern(command.getParam(0)); return true;
    case FontSize: object.setFontSize(command.getInt(0)); return true;
    case Outline:
        object.setOutline(RichText::extractColor(command.getParam(0)),
                          command.params.size() >= 2 ? command.getInt(1) : 1);
        return true;
    case FadeIn: fadeOver(fadeSeconds, 0, 255); return true;
    case FadeOut: fadeOver(fadeSeconds, 255, 0); return true;
    case Fade: object.fade(_seconds(command.getFloat(1)), toOpacity(command.getFloat(0))); return true;
    // Whatever is written as the parameter makes the animation loop, even "0"; leaving it out
    // plays it once.
    case HopAnime: object.animate(AnimeType::Hop, !command.getParam(0).empty()); return true;
    case BigHopAnime: object.animate(AnimeType::BigHop, !command.getParam(0).empty()); return true;
    case PulseAnime: object.animate(AnimeType::Pulse, !command.getParam(0).empty()); return true;
    case TalkAnime: object.animate(AnimeType::Talk, false); return true;
    default: return false;
    }
}

bool CharaGekiLayer::_steerBalloon(const Command& command)
{
    switch (command.opcode) {
    case Narration: _balloon->setMode(FukidashiMode::Narration); return true;
    case Balloon: _balloon->setMode(FukidashiMode::Balloon); return true;
    case Message: {
        // The script names the talker first and the words second, the reverse of showMessage.
        _balloon->showMessage(command.getParam(1), command.getParam(0));
        auto tail = FukidashiTsunoPosition::Left;
        // The tail follows the current object, not the talker's name, so a script has to select
        // the speaker before the message. With no current object it points left.
        if (_current) {
            const float x = _current->getPositionX();
            tail = x < TAIL_CENTRE_FROM  ? FukidashiTsunoPosition::Left
                   : x < TAIL_RIGHT_FROM ? FukidashiTsunoPosition::Center
                                         : FukidashiTsunoPosition::Right;
        }
        _balloon->showTsunoPosition(tail);
        return true;
    }
    case MessageClear:
        _balloon->hideMessage(_seconds(command.getFloat(0)));
        // Ends the talking motion together with the message.
        if (_current)
            _current->animate(AnimeType::None, false);
        return true;
    case FrameNormal: _balloon->setFrameType(FukidashiFrameType::Normal); return true;
    case FrameExclaim: _balloon->setFrameType(FukidashiFrameType::Exclaim); return true;
    case TailOn: _balloon->setTsunoVisible(true); return true;
    case TailOff: _balloon->setTsunoVisible(false); return true;
    case MessageY: _balloon->setPosition({0, command.getFloat(0)}); return true;
    default: return false;
    }
}

bool CharaGekiLayer::_steerScreen(const Command& command)
{
    const float x = command.getFloat(0), y = command.getFloat(1);
    const float front = _seconds(FRONT_FADE_SECONDS);
    switch (command.opcode) {
    case Shade: _blocker->animateOpacity(_seconds(command.getFloat(1)), toOpacity(command.getFloat(0))); return true;
    case HolePosition:
        // Set anew by each HolePosition, so leaving out the third word lets touches through the
        // hole again.
        _blocker->setHoleTouchBlcok(command.getParam(2) == HOLE_BLOCKS);
        _blocker->setHolePosition(x, y);
        return true;
    case HoleSize: _blocker->setHoleSize(x, y); return true;
    case HoleClose: _blocker->closeHole(); return true;
    case HoleCover: _blocker->addHoleCover(x, y, command.getFloat(2), command.getFloat(3)); return true;
    // "In" means the picture comes in: the colour starts opaque and clears. "Out" covers the
    // picture again.
    case BlackIn: animateFrontFade(colors::black, 255, 0, front); return true;
    case BlackOut: animateFrontFade(colors::black, 0, 255, front); return true;
    case WhiteIn: animateFrontFade(colors::white, 255, 0, front); return true;
    case WhiteOut: animateFrontFade(colors::white, 0, 255, front); return true;
    case PointerShow:
        // There is one pointer at most, so a second PointerShow replaces the first.
        if (_hand)
            _hand->removeFromParent();
        _hand = TapFinger::create();
        _hand->setPosition(_atCentre(x, y));
        _hand->setRotation(command.getFloat(2));
        addChild(_hand, Z_HAND);
        return true;
    case PointerHide:
        if (_hand)
            _hand->removeFromParent();
        // Cleared so that a later DragHint or PointerShow does not touch the removed node.
        _hand = nullptr;
        return true;
    case DragHint:
        if (_hand)
            _hand->indicateDrag(_atCentre(x, y), command.getFloat(2, DEFAULT_DRAG_SECONDS));
        return true;
    default: return false;
    }
}

bool CharaGekiLayer::_steerSound(const Command& command)
{
    const std::string& cue = command.getParam(0);
    switch (command.opcode) {
    case Bgm:
        SoundUtils::setBgmVolume(1, true);
        SoundUtils::playBgm(cue, false, true, 0);
        return true;
    case BgmStop:
        if (SoundPlayer* music = SoundUtils::getLastedBgmPlayer(true))
            music->requestStop();
        return true;
    case Se:
        // While skipping, effects and voices are swallowed, but the music commands still run, so
        // the right music is playing where the skip ends.
        if (!_skipping)
            SoundUtils::playSe(cue, 0);
        return true;
    case Voice:
        if (!_skipping)
            playVoice(cue, command.getParam(1));
        return true;
    case EndBgm:
        // Just remembers the cue; an empty one keeps the cue set before.
        if (!cue.empty())
            _endMusic = cue;
        return true;
    default: return false;
    }
}

// Passes the host the address of a local value that dies when the case ends, so a listener must
// copy what it wants to keep. The trigger type tells which type the pointer has: PanRequest for
// Pan, std::string for the other two.
bool CharaGekiLayer::_askHost(const Command& command)
{
    switch (command.opcode) {
    case Pan: {
        const PanRequest pan{command.getFloat(0), command.getFloat(1), _seconds(command.getFloat(2))};
        _report(TriggerType::Pan, &pan);
        return true;
    }
    case Transition: {
        const std::string target = command.getParam(0);
        _report(TriggerType::Transition, &target);
        return true;
    }
    case Opcode::Trigger: {
        std::string words;
        // Joins the words with single spaces up to the first empty one: "a", "b", "", "c" gives "a
        // b".
        for (const std::string& word : command.params) {
            if (word.empty())
                break;
            words += (words.empty() ? "" : " ") + word;
        }
        _report(TriggerType::Trigger, &words);
        return true;
    }
    default: return false;
    }
}
