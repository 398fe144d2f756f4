/*
 * Runs the voice window as a step machine that opens, plays a line, waits for a touch and then
 * goes on or closes. The touch callbacks only store a number in _voiceRequest, and _runVoiceWindow
 * acts on it in a later call, so steps change in one place. _voiceLines is filled from _unitBase
 * at each opening, and _voiceIndex walks through it. _buildVoiceWindow has to run first, as the
 * other methods use the nodes it finds.
 */
#include "base/sound/SoundPlayer.h"
#include "data/master/records/UnitRecords.h"
#include "parts/charadetail/DialogCharaDetail.h"
#include "ui/Ui.h"

using namespace engine;

namespace {

constexpr int32_t RARITY_LOW_AWAKENING = 9;    // above it: the first awakening line
constexpr int32_t RARITY_HIGH_AWAKENING = 49;  // above it: the second

}  // namespace

// Pairs each voice with its text and the unit's voice id, in the order the window plays them.
// Entries with an empty text are kept and still count.
std::vector<DialogCharaDetail::VoiceWindow::Unlocked> DialogCharaDetail::VoiceWindow::linesOf(const UnitDataBase& unit)
{
    const UnitTextData& text = unit.textData;
    std::vector<Unlocked> lines = {
        {VC_STG_START_A, text.text_stg_start_a, unit.voice_id},
        {VC_STG_START_B, text.text_stg_start_b, unit.voice_id},
        {VC_STG_START_C, text.text_stg_start_c, unit.voice_id},
        {VC_STG_SKILL_A, text.text_stg_skill_a, unit.voice_id},
        {VC_STG_SKILL_B, text.text_stg_skill_b, unit.voice_id},
        {VC_STG_FEVER, text.text_stg_fever, unit.voice_id},
        {VC_STG_FINISH, text.text_stg_finish, unit.voice_id},
        {VC_STG_SKILLCRG, text.text_stg_skillcrg, unit.voice_id},
        {VC_STG_LOSE, text.text_stg_lose, unit.voice_id},
        {VC_SYS_HOME_A, text.speech_text[0], unit.voice_id},
        {VC_SYS_HOME_B, text.speech_text[1], unit.voice_id},
        {VC_SYS_HOME_C, text.speech_text[2], unit.voice_id},
        {VC_SYS_GET, text.flavor_text, unit.voice_id},
    };
    // The awakening lines add up: rarity 9 gives the 13 basic lines, 10 to 49 gives 14, and 50 or
    // more gives 15.
    if (unit.rarity > RARITY_LOW_AWAKENING)
        lines.push_back({VC_SYS_WAKE_L, text.text_wake_l, unit.voice_id});
    if (unit.rarity > RARITY_HIGH_AWAKENING)
        lines.push_back({VC_SYS_WAKE_H, text.text_wake_h, unit.voice_id});
    return lines;
}

void DialogCharaDetail::_buildVoiceWindow()
{
    ui::Element holder = _layout["pq_VoiceWindow"];
    _voiceWindow = ui::load(CSB_FILE_NAME_VOICE, holder);
    _voiceWindow.hide();
    _voiceDim = _layout["Node/pq_Button"];
    _voiceDim.hide();
    if (holder) {
        // Both are ordered from the holder's old value, the dim first and the window above it: an
        // order of 5 becomes 6 for the dim and 7 for the holder.
        const int32_t z = holder->getLocalZOrder();
        _voiceDim.setZOrder(z + 1);
        holder.setZOrder(z + 2);
    }
    // Puts the large button behind its siblings, among them the part that contains the close
    // button.
    _voiceWindow["Node/pq_frameButton"].setZOrder(-1);

    // Makes a touch handler that stores the given request when the touch ends. There is room for
    // one request, so a later touch replaces one not yet read.
    const auto onEnd = [this](int32_t request) {
        return [this, request](Widget*, TouchPhase phase) {
            if (phase == TouchPhase::Ended)
                _voiceRequest = request;
        };
    };
    if (auto* button = _voiceButton.as<Widget>())
        button->setOnTouch(onEnd(VoiceWindow::REQUEST_OPEN));
    if (auto* next = _voiceWindow.find<Widget>("Node/pq_frameButton"))
        next->setOnTouch(onEnd(VoiceWindow::REQUEST_NEXT));
    for (Widget* close : {_voiceDim.as<Widget>(), _voiceWindow.find<Widget>("Node/frame_anim/pq_Button")}) {
        if (close)
            close->setOnTouch(onEnd(VoiceWindow::REQUEST_CLOSE));
    }
}

// Stops the line that is playing, then starts the one at _voiceIndex and shows its text and
// number. With no lines it only stops, which also keeps the modulo below from dividing by zero.
void DialogCharaDetail::_playVoiceLine()
{
    if (_voicePlayer)
        _voicePlayer->requestStop();
    _voicePlayer = nullptr;
    if (_voiceLines.empty())
        return;
    // Wraps past the end: with 13 lines, index 13 becomes 0 and the first line plays again.
    _voiceIndex %= static_cast<int32_t>(_voiceLines.size());
    const VoiceWindow::Unlocked& line = _voiceLines[static_cast<size_t>(_voiceIndex)];
    _voicePlayer = SoundUtils::playVoice(line.voice, line.voiceId, 0);
    if (_voicePlayer) {
        // The line may end after the dialog is gone.
        _voicePlayer->setPlayEndCallback([id = _handle.id()] {
            // The callback holds an id instead of the dialog's address, and the lookup gives null
            // once the dialog is gone. Clearing the pointer keeps _playVoiceLine from stopping a
            // player that has already ended.
            if (DialogCharaDetail* dialog = Pemo::Handler<DialogCharaDetail>::find(id))
                dialog->_voicePlayer = nullptr;
        });
    }
    _voiceWindow["Node/pq_SkillDiscription"].setText(line.text);
    _voiceWindow["Node/pq_Numerator"].setText(_voiceIndex + 1);
    _voiceWindow["Node/pq_Denominator"].setText(static_cast<int64_t>(_voiceLines.size()));
    _voiceWindow["Node/pq_max"].hide();
}

// Steps that need no waiting fall through to the next in the same call; a break waits for the next
// call. Where a step falls through, its order in the switch matters.
void DialogCharaDetail::_runVoiceWindow(float dt)
{
    _voice.tick(dt);
    switch (_voice.state()) {
    case VoiceStep::Start: _voice.set(VoiceStep::Hide); break;
    case VoiceStep::Open:
        // Read once per opening, so the list stays the same while the window is open.
        _voiceLines = _unitBase ? VoiceWindow::linesOf(*_unitBase) : std::vector<VoiceWindow::Unlocked>{};
        _voiceIndex = 0;
        _voiceSequence.play(_voiceWindow, "animation0");
        _voiceDim.show();
        _voiceWindow.show();
        _voiceShown = true;
        _voice.set(VoiceStep::Opening);
        [[fallthrough]];
    case VoiceStep::Opening:
        // Requests are not read during the animation. A touch made now is kept until Listen, after
        // the first line has started.
        if (!_voiceSequence.isEndSequence())
            break;
        _voice.set(VoiceStep::Opened);
        [[fallthrough]];
    case VoiceStep::Opened: _voice.set(VoiceStep::Play); [[fallthrough]];
    case VoiceStep::Play:
        _playVoiceLine();
        _voice.set(VoiceStep::Listen);
        [[fallthrough]];
    case VoiceStep::Listen:
        // Closing leaves this branch without a break and falls through to Close, so the animation
        // starts in the same call.
        if (_voiceRequest == VoiceWindow::REQUEST_CLOSE) {
            _voiceRequest = VoiceWindow::REQUEST_NONE;
            _voice.set(VoiceStep::Close);
        } else if (_voiceRequest == VoiceWindow::REQUEST_NEXT) {
            _voiceRequest = VoiceWindow::REQUEST_NONE;
            ++_voiceIndex;
            _voice.set(VoiceStep::Play);
            _playVoiceLine();
            _voice.set(VoiceStep::Listen);
            break;
        } else {
            // Drops a request to open, as the window is already open.
            _voiceRequest = VoiceWindow::REQUEST_NONE;
            break;
        }
        [[fallthrough]];
    case VoiceStep::Close:
        _voiceSequence.play(_voiceWindow, "animation1");
        _voice.set(VoiceStep::Closing);
        [[fallthrough]];
    case VoiceStep::Closing:
        if (!_voiceSequence.isEndSequence())
            break;
        _voice.set(VoiceStep::Hide);
        [[fallthrough]];
    case VoiceStep::Hide:
        _voiceDim.hide();
        _voiceWindow.hide();
        _voiceShown = false;
        _voice.set(VoiceStep::Closed);
        [[fallthrough]];
    case VoiceStep::Closed:
        // A closed window opens on either request. Clearing it matters: a leftover REQUEST_NEXT
        // would be read by Listen and skip the first line at once.
        if (_voiceRequest == VoiceWindow::REQUEST_OPEN || _voiceRequest == VoiceWindow::REQUEST_NEXT) {
            _voiceRequest = VoiceWindow::REQUEST_NONE;
            _voice.set(VoiceStep::Open);
        }
        break;
    // A resting step: nothing here leads out of it, and requests are ignored.
    case VoiceStep::Stopped: break;
    default: _voice.set(VoiceStep::Start); break;
    }
}
