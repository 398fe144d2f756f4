#include "base/sound/SoundPlayer.h"
#include "data/master/records/UnitRecords.h"
#include "parts/charadetail/DialogCharaDetail.h"
#include "ui/Ui.h"

using namespace engine;

namespace {

// Voice window states
enum : int32_t {
    VOICE_START = 1,
    VOICE_OPEN = 2,
    VOICE_OPENING = 3,
    VOICE_OPENED = 4,
    VOICE_PLAY = 5,
    VOICE_LISTEN = 6,
    VOICE_CLOSE = 7,
    VOICE_CLOSING = 8,
    VOICE_HIDE = 9,
    VOICE_CLOSED = 10,
    VOICE_STOPPED = 11,
};

constexpr int32_t RARITY_LOW_AWAKENING = 9;    // above it: the first awakening line
constexpr int32_t RARITY_HIGH_AWAKENING = 49;  // above it: the second

}  // namespace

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
        const int32_t z = holder->getLocalZOrder();
        _voiceDim.setZOrder(z + 1);
        holder.setZOrder(z + 2);
    }
    _voiceWindow["Node/pq_frameButton"].setZOrder(-1);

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

void DialogCharaDetail::_playVoiceLine()
{
    if (_voicePlayer)
        _voicePlayer->requestStop();
    _voicePlayer = nullptr;
    if (_voiceLines.empty())
        return;
    _voiceIndex %= static_cast<int32_t>(_voiceLines.size());
    const VoiceWindow::Unlocked& line = _voiceLines[static_cast<size_t>(_voiceIndex)];
    _voicePlayer = SoundUtils::playVoice(line.voice, line.voiceId, 0);
    if (_voicePlayer) {
        // The line may end after the dialog is gone.
        _voicePlayer->setPlayEndCallback([id = _handle.id()] {
            if (DialogCharaDetail* dialog = Pemo::Handler<DialogCharaDetail>::find(id))
                dialog->_voicePlayer = nullptr;
        });
    }
    _voiceWindow["Node/pq_SkillDiscription"].setText(line.text);
    _voiceWindow["Node/pq_Numerator"].setText(_voiceIndex + 1);
    _voiceWindow["Node/pq_Denominator"].setText(static_cast<int64_t>(_voiceLines.size()));
    _voiceWindow["Node/pq_max"].hide();
}

void DialogCharaDetail::_runVoiceWindow(float dt)
{
    _voice.tick(dt);
    switch (_voice.state()) {
    case VOICE_START: _voice.set(VOICE_HIDE); break;
    case VOICE_OPEN:
        _voiceLines = _unitBase ? VoiceWindow::linesOf(*_unitBase) : std::vector<VoiceWindow::Unlocked>{};
        _voiceIndex = 0;
        _voiceSequence.play(_voiceWindow, "animation0");
        _voiceDim.show();
        _voiceWindow.show();
        _voiceShown = true;
        _voice.set(VOICE_OPENING);
        [[fallthrough]];
    case VOICE_OPENING:
        if (!_voiceSequence.isEndSequence())
            break;
        _voice.set(VOICE_OPENED);
        [[fallthrough]];
    case VOICE_OPENED: _voice.set(VOICE_PLAY); [[fallthrough]];
    case VOICE_PLAY:
        _playVoiceLine();
        _voice.set(VOICE_LISTEN);
        [[fallthrough]];
    case VOICE_LISTEN:
        if (_voiceRequest == VoiceWindow::REQUEST_CLOSE) {
            _voiceRequest = VoiceWindow::REQUEST_NONE;
            _voice.set(VOICE_CLOSE);
        } else if (_voiceRequest == VoiceWindow::REQUEST_NEXT) {
            _voiceRequest = VoiceWindow::REQUEST_NONE;
            ++_voiceIndex;
            _voice.set(VOICE_PLAY);
            _playVoiceLine();
            _voice.set(VOICE_LISTEN);
            break;
        } else {
            _voiceRequest = VoiceWindow::REQUEST_NONE;
            break;
        }
        [[fallthrough]];
    case VOICE_CLOSE:
        _voiceSequence.play(_voiceWindow, "animation1");
        _voice.set(VOICE_CLOSING);
        [[fallthrough]];
    case VOICE_CLOSING:
        if (!_voiceSequence.isEndSequence())
            break;
        _voice.set(VOICE_HIDE);
        [[fallthrough]];
    case VOICE_HIDE:
        _voiceDim.hide();
        _voiceWindow.hide();
        _voiceShown = false;
        _voice.set(VOICE_CLOSED);
        [[fallthrough]];
    case VOICE_CLOSED:
        if (_voiceRequest == VoiceWindow::REQUEST_OPEN || _voiceRequest == VoiceWindow::REQUEST_NEXT) {
            _voiceRequest = VoiceWindow::REQUEST_NONE;
            _voice.set(VOICE_OPEN);
        }
        break;
    case VOICE_STOPPED: break;
    default: _voice.set(VOICE_START); break;
    }
}
