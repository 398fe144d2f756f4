// The show's script: the table of its steps, and the steps of the intro and its foreshadowing, the rarity cut-in and
// the capsules.

#include "screens/gacha/GachaCutsceneLayer.h"

#include "base/sound/SoundUtils.h"
#include "data/account/AccountData.h"
#include "engine/layout/Timeline.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Random.h"
#include "ui/nodes/LayoutCache.h"
#include "ui/pemo/nodes/NodeHelpers.h"

#include <algorithm>

using namespace engine;

namespace {

// Ends in a slash because the capsule step appends a bare picture name to it.
constexpr const char* GACHA_FOLDER = "menu/08_gacha/ui_08_gacha/";

}  // namespace

// Answers whether a step must go on waiting. A tap ends the wait at once, and catchTheBeat is then
// not even asked.
bool GachaCutsceneLayer::_waitBeat(int32_t bar, int32_t division, int32_t step) const
{
    return !_tapped && !catchTheBeat(8, bar, division, step);
}

// Binds a sequence to the timeline it will watch and starts the animation there, so that a later
// step can ask isEndSequence. The timeline is chosen by the address of the argument:
// _machine.cutin gets the one under the cut-in node, any other sequence gets the stage's. Pass the
// member itself, since a copy of the cut-in sequence would be played on the stage.
void GachaCutsceneLayer::_sequence(Pemo::ChainedSequence& sequence, const std::string& animation, bool loop)
{
    Timeline* timeline =
        &sequence == &_machine.cutin ? _timelineOf("pq_CutinNode/Node") : LayoutCache::getTimelineFromNode(_main);
    // Without a timeline the sequence keeps whatever it was bound to before, and nothing starts to
    // play.
    if (!timeline)
        return;
    sequence.resetSequenceTimeline(timeline, animation);
    timeline->play(animation, loop);
}

using Self = GachaCutsceneLayer;

// Rows are found by their step, so their order only helps the reader. The course of the show lies
// in the go calls and in the template arguments of the waiting rows, which carry the step that
// follows. A second row for the same step would never be reached, because the search stops at the
// first.
const Self::StepRow Self::STEPS[] = {
    // The intro and its foreshadowing
    {Step::Intro, &Self::_stepIntro},
    {Step::PauseForeshadow, &Self::_stepPauseForeshadow},
    {Step::AwaitTap, &Self::_stepAwaitTap},
    {Step::PlayForeshadow, &Self::_stepPlayForeshadow},
    {Step::StartNavigator, &Self::_stepStartNavigator},
    {Step::LightNeon, &Self::_stepLightNeon},
    {Step::Foreshadow, &Self::_stepForeshadow},
    {Step::LightUp, &Self::_stepLightUp},
    {Step::AwaitLightUp, &Self::_afterSequence<Step::PulseLights>},
    {Step::PulseLights, &Self::_stepPulseLights},
    {Step::HoldLights, &Self::_afterPause<700, Step::SetIntroTempo>},
    {Step::SetIntroTempo, &Self::_stepSetIntroTempo},
    {Step::AwaitIntroMusic, &Self::_stepAwaitIntroMusic},
    {Step::Start, &Self::_stepStart},
    {Step::AwaitSmokeBeat, &Self::_afterBeat<2, 4, 0, Step::Smoke>},
    {Step::Smoke, &Self::_stepSmoke},
    {Step::RaiseAudience, &Self::_stepRaiseAudience},
    {Step::AwaitHeatBeat, &Self::_afterBeat<3, 4, 0, Step::HeatUp>},
    {Step::HeatUp, &Self::_stepHeatUp},
    {Step::AwaitCheerBeat, &Self::_afterBeat<3, 4, 2, Step::Cheer>},
    {Step::Cheer, &Self::_stepCheer},
    {Step::PortentLights, &Self::_stepPortentLights},
    {Step::AwaitCoolBeat, &Self::_afterBeat<4, 4, 0, Step::CoolDown>},
    {Step::CoolDown, &Self::_stepCoolDown},
    {Step::AwaitCutinBeat, &Self::_afterBeat<4, 8, 7, Step::Cutin>},
    // The rarity cut-in
    {Step::Cutin, &Self::_stepCutin},
    {Step::AwaitCutin, &Self::_stepAwaitCutin},
    {Step::FirstCapsule, &Self::_stepFirstCapsule},
    // A capsule for each result
    {Step::Capsule, &Self::_stepCapsule},
    {Step::AwaitCapsule, &Self::_stepAwaitCapsule},
    {Step::CapsulesDone, &Self::_stepCapsulesDone},
    {Step::AwaitResultsBeat, &Self::_afterBeat<0, 4, 3, Step::AudienceToResults>},
    {Step::AudienceToResults, &Self::_stepAudienceToResults},
    {Step::AwaitAudience, &Self::_afterPause<600, Step::ResultInput>},
    {Step::ResultInput, &Self::_stepResultInput},
    {Step::FirstResult, &Self::_stepFirstResult},
    // Each result in turn
    {Step::NextResult, &Self::_stepNextResult},
    {Step::ClassifyResult, &Self::_stepClassifyResult},
    {Step::ResultIn, &Self::_stepResultIn},
    {Step::CharaLanding, &Self::_stepCharaLanding},
    {Step::CharaPose, &Self::_stepCharaPose},
    {Step::CharaPosing, &Self::_stepCharaPosing},
    {Step::CharaAwaitOk, &Self::_stepCharaAwaitOk},
    {Step::PieceLanding, &Self::_stepPieceLanding},
    {Step::PieceSoul, &Self::_stepPieceSoul},
    {Step::ResultShowing, &Self::_stepResultShowing},
    {Step::ResultLoop, &Self::_stepResultLoop},
    {Step::ResultAwaitOk, &Self::_stepResultAwaitOk},
    {Step::ResultLeave, &Self::_stepResultLeave},
    {Step::ResultLeaving, &Self::_stepResultLeaving},
    {Step::ResultDone, &Self::_stepResultDone},
    // The result list, and drawing again
    {Step::ResultList, &Self::_stepResultList},
    {Step::ShowResultList, &Self::_stepShowResultList},
    {Step::BonusNotice, &Self::_stepBonusNotice},
    {Step::AwaitBonusNotice, &Self::_stepAwaitBonusNotice},
    {Step::ResultMenu, &Self::_stepResultMenu},
    {Step::AwaitResultMenu, &Self::_stepAwaitResultMenu},
    {Step::OpenConfirm, &Self::_stepOpenConfirm},
    {Step::AwaitConfirm, &Self::_stepAwaitConfirm},
    {Step::Confirmed, &Self::_stepConfirmed},
    {Step::Drawing, &Self::_stepDrawing},
    {Step::Drawn, &Self::_stepDrawn},
    {Step::BackToResultMenu, &Self::_stepBackToResultMenu},
    {Step::DrawAgain, &Self::_stepDrawAgain},
    {Step::ToAccessories, &Self::_stepToAccessories},
    {Step::CloseConfirm, &Self::_stepCloseConfirm},
    {Step::Leaving, &Self::_stepWait},
    {Step::ToMachine, &Self::_stepToMachine},
    {Step::Left, &Self::_stepWait},
};

void GachaCutsceneLayer::_runMachine(float dt)
{
    // Copied anew for every run, so a step may overwrite _tapped without touching _frameTapped.
    // Such a change lasts no longer than the current run.
    _tapped = _frameTapped;
    _frameDt = dt;
    _steps.run(dt, [this](Step step) {
        const auto row = std::ranges::find(STEPS, step, &StepRow::step);
        // A step that has no row starts the show from the intro again, so every new step needs its
        // row in the table.
        if (row == std::end(STEPS))
            return _steps.go(Step::Intro);
        (this->*row->run)();
    });
}

// Covers the steps from the confirmed purchase to the moment its outcome has been handled.
// Opening, awaiting and closing the confirmation do not count. The list is kept by hand, so a step
// added to the purchase has to be added here too.
bool GachaCutsceneLayer::_isBuying() const
{
    using enum Step;
    return _steps.is(Confirmed) || _steps.is(Drawing) || _steps.is(Drawn) || _steps.is(BackToResultMenu) ||
           _steps.is(DrawAgain) || _steps.is(ToAccessories);
}

// The intro and its foreshadowing

void GachaCutsceneLayer::_stepIntro()
{
    _machine.tapAction = TouchAction::None;
    // Drops a tap made in this frame and puts the skip settings in its place, so that only they
    // can carry the show past the wait for the first tap.
    _tapped = _skipAll || _skipIntro;
    _find("pq_NavicharaNode/pq_NavicharaNode")->setVisible(false);
    _audience.request(AudienceStep::StartIdle);
    _steps.go(Step::PauseForeshadow);
}

void GachaCutsceneLayer::_stepPauseForeshadow()
{
    // Holds the stage on the first frame of "yokoku" while the next step waits. The animation
    // itself is started by _stepPlayForeshadow.
    if (Timeline* stage = LayoutCache::getTimelineFromNode(_main)) {
        _machine.main.resetSequenceTimeline(stage, "yokoku");
        stage->pauseAtStart("yokoku");
    }
    _steps.go(Step::AwaitTap);
}

void GachaCutsceneLayer::_stepAwaitTap()
{
    // Either flag opens the show: _tapPressed, or _tapped, which the intro sets when a skip
    // setting is on.
    if (!_tapPressed && !_tapped)
        return;
    _find("TapButton/BgButton")->setVisible(false);
    _steps.go(Step::PlayForeshadow);
}

void GachaCutsceneLayer::_stepPlayForeshadow()
{
    _machine.tapAction = TouchAction::JumpIntro;
    // The tap that opened the show must not also cut the foreshadowing short, so the flag is
    // rebuilt from the skip settings alone.
    _tapped = _skipAll || _skipIntro;
    _murmur.request(CrowdStep::Rise);
    // The speed belongs to the stage's timeline and would outlast this animation. It stays at 3
    // until _stepLightUp sets it back to 1.
    if (Timeline* stage = LayoutCache::getTimelineFromNode(_main))
        stage->setSpeed(3.0f);
    _sequence(_machine.main, "yokoku");
    _steps.go(Step::StartNavigator);
}

void GachaCutsceneLayer::_stepStartNavigator()
{
    if (_portent1 == 1) {
        // Delays the first hop by a random time of up to half a second, which _stepForeshadow
        // counts down.
        _navigatorTimer = Random::shared().real(0, 0.5f);
        if (Timeline* navigator = _timelineOf("/Node/pq_NavicharaNode/pq_NavicharaNode"))
            navigator->play("animation_00", true);
    }
    _steps.go(Step::LightNeon);
}

void GachaCutsceneLayer::_stepLightNeon()
{
    _neon.request(NeonStep::SwitchOn);
    _lights.command = LightMode::White;
    _stageA.request(StageLightStep::LightUp);
    _steps.go(Step::Foreshadow);
}

// Plays the hint that _portent1 selects while "yokoku" runs: 3 waits for an event in the
// animation, 2 adds nothing, and the other values let the navigator hop. A tap ends the animation
// instead, and _skipAll suppresses the hints but lets the animation run out.
void GachaCutsceneLayer::_stepForeshadow()
{
    if (_tapped) {
        _machine.main.endSequence();
    } else if (!_skipAll) {
        if (_portent1 == 3) {
            if (_machine.main.digestEvent("zawatsuki"))
                _foreshadow.request(ForeshadowStep::Show);
        } else if (_portent1 != 2) {
            // Counts down by whole frames and does not go below zero. With 0.04 left and frames of
            // 0.016, it falls to 0.024 and 0.008, and the third frame may start the hop. The new
            // delay already runs during that hop, so the test on isPlaying is what keeps two hops
            // from overlapping.
            if (_navigatorTimer >= _frameDt) {
                _navigatorTimer -= _frameDt;
            } else {
                // The navigator hops in; its sound goes with each hop, not with every frame of one.
                _find("pq_NavicharaNode/pq_NavicharaNode")->setVisible(true);
                Timeline* jumping = _timelineOf("/Node/pq_NavicharaNode");
                if (jumping && !jumping->isPlaying()) {
                    SoundUtils::playSe(SE_SYS_GCHA_CUTIN);
                    jumping->play("jump");
                    _navigatorTimer = Random::shared().real(0, 0.25f);
                }
            }
        }
    }
    if (_machine.main.isEndSequence())
        _steps.go(Step::LightUp);
}

void GachaCutsceneLayer::_stepLightUp()
{
    // Has to come before the next animation, which runs on the same timeline and would otherwise
    // play at triple speed.
    if (Timeline* stage = LayoutCache::getTimelineFromNode(_main))
        stage->setSpeed(1.0f);
    _sequence(_machine.main, "LightUp");
    // Takes away a foreshadowing that a tap or the skip setting has cut off.
    if (_tapped || _skipAll)
        _foreshadow.request(ForeshadowStep::Hide);
    _steps.go(Step::AwaitLightUp);
}

void GachaCutsceneLayer::_stepPulseLights()
{
    if (!_tapped && _steps.time() < 0.1f)
        return;
    // Stays on through the whole intro until _stepCoolDown clears it.
    _lights.pulse = true;
    _stageB.request(LampStep::LightUp);
    _booth.request(LampStep::LightUp);
    _steps.go(Step::HoldLights);
}

void GachaCutsceneLayer::_stepSetIntroTempo()
{
    // The clock starts from a standstill: all tempos and the time are zero, the target is 152 and
    // the ramp has no length. After a tap neither the clock nor the intro is touched, and the show
    // simply moves on.
    if (!_tapped) {
        _clock.baseTempo = _clock.rampStartTempo = _clock.rampTempo = 0;
        _clock.targetTempo = 152;
        _clock.rampDuration = 0;
        _clock.time = 0;
        _intro.request(IntroStep::Play);
    }
    _steps.go(Step::AwaitIntroMusic);
}

void GachaCutsceneLayer::_stepAwaitIntroMusic()
{
    // Passes as soon as the step has counted any time at all, so without a tap it holds the show
    // back for about a frame after the intro was requested.
    if (_tapped || _steps.time() > 0)
        _steps.go(Step::Start);
}

void GachaCutsceneLayer::_stepStart()
{
    _murmur.request(CrowdStep::FadeOut);
    _sequence(_machine.main, "Start");
    _lights.command = LightMode::Colours;
    _stageA.request(StageLightStep::StartRhythm);
    _speakers.request(SpeakerStep::StartRhythm);
    _steps.go(Step::AwaitSmokeBeat);
}

void GachaCutsceneLayer::_stepSmoke()
{
    if (!_tapped) {
        for (const char* smoke : {"smoke_r", "smoke_l"}) {
            // The cast gives null both for a missing node and for one that is no particle system,
            // so a stage without smoke only loses the effect.
            if (auto* particles = dynamic_cast<ParticleSystem*>(_tryFind(smoke)))
                particles->restart();
        }
        SoundUtils::playSe(SE_SYS_GCHA_SMOKE);
    }
    _steps.go(Step::RaiseAudience);
}

void GachaCutsceneLayer::_stepRaiseAudience()
{
    if (!_tapped && _steps.time() < 0.2f)
        return;
    _audience.request(AudienceStep::StartWarmUp);
    _steps.go(Step::AwaitHeatBeat);
}

void GachaCutsceneLayer::_stepHeatUp()
{
    // From here on a tap has a different action than during the first part of the intro. A tap
    // still standing from the earlier steps is cancelled in the next line, unless a skip setting
    // renews it.
    _machine.tapAction = TouchAction::SkipIntro;
    _tapped = _skipAll || _skipIntro;
    _lights.heatup();
    _steps.go(Step::AwaitCheerBeat);
}

void GachaCutsceneLayer::_stepCheer()
{
    _audience.request(AudienceStep::StartBeat);
    _steps.go(Step::PortentLights);
}

void GachaCutsceneLayer::_stepPortentLights()
{
    _lights.command = _portent4 == 3   ? LightMode::FeverFast
                      : _portent4 == 2 ? LightMode::RedBlueFast
                                       : LightMode::GreyWhiteFast;
    _steps.go(Step::AwaitCoolBeat);
}

void GachaCutsceneLayer::_stepCoolDown()
{
    _lights.cooldown();
    _lights.pulse = false;
    _steps.go(Step::AwaitCutinBeat);
}

// The rarity cut-in

void GachaCutsceneLayer::_stepCutin()
{
    const auto results = static_cast<int32_t>(AccountData::getInstance()->getDrawGacha().gacha_result.size());
    Timeline* stage = LayoutCache::getTimelineFromNode(_main);
    _lights.heatup();
    _cheer.request(CrowdStep::Rise);
    // The tempo climbs for four seconds plus one jump for each result after the first, with frames
    // turned into seconds at 60 a second. Ten results and a jump from frame 0 to 90 give 4 + 9 *
    // 1.5 = 17.5. Without results or without that animation it stays at 4.
    float ramp = 4.0f;
    if (results > 0 && stage && stage->hasAnimation("jump")) {
        const FrameRange jump = stage->getAnimation("jump");
        ramp += static_cast<float>(results - 1) * static_cast<float>(jump.end - jump.start) / 60;
    }
    // The climb to 180 starts at the base tempo. A tap gives it no length, so the clock need not
    // catch up with a show that has been cut short.
    _clock.rampStartTempo = _clock.rampTempo = _clock.baseTempo;
    _clock.targetTempo = 180;
    _clock.rampDuration = _tapped ? 0 : ramp;
    // Only stored here. The clock calls it later, when this step is already over, so it must not
    // rely on anything local to the step.
    _clock.beatCallback = [this] {
        _gachaMusic.request(MusicStep::Delay);
        _cheer.request(CrowdStep::FadeOut);
    };
    if (_portent5 == 3 || _portent5 == 5)
        _lights.command = LightMode::FeverFast;
    // A tapped show builds no cut-in but still passes through AwaitCutin, which ends the running
    // sequences. Otherwise only the values 2 to 5 have a cut-in, and the rest go straight to the
    // capsules.
    if (_tapped) {
        _steps.go(Step::AwaitCutin);
    } else if (_portent5 >= 2 && _portent5 <= 5) {
        _buildCutin();
        _steps.go(Step::AwaitCutin);
    } else {
        _steps.go(Step::FirstCapsule);
    }
}

void GachaCutsceneLayer::_stepAwaitCutin()
{
    if (_tapped) {
        _machine.main.endSequence();
        _machine.cutin.endSequence();
    }
    if (_machine.cutin.isEndSequence())
        _steps.go(Step::FirstCapsule);
}

void GachaCutsceneLayer::_stepFirstCapsule()
{
    // Enters the wait and not the capsule itself: _stepAwaitCapsule first lets the running stage
    // animation end, then raises the counter to 1. The capsules are therefore numbered from 1.
    _capsuleCounter = 0;
    _steps.go(Step::AwaitCapsule);
}

// A capsule for each result

void GachaCutsceneLayer::_stepCapsule()
{
    SoundUtils::playSe(SE_SYS_GCHA_JUMP);
    _sequence(_machine.main, "jump");
    const int32_t number = _capsuleCounter;
    Node* glow = _tryFind("pq_something_Ef");
    // The counter starts at 1 and _rankClasses at 0, so capsule 3 reads entry 2. A capsule without
    // an entry gets the "08_maru_b.png" picture.
    if (number < 1 || number > std::ssize(_rankClasses)) {
        if (_maru)
            Pemo::setSpriteFrameByNameSafely(_maru, std::string(GACHA_FOLDER) + "08_maru_b.png");
    } else {
        const int32_t rank = _rankClasses[static_cast<size_t>(number - 1)];
        // Indexed by the rank itself, which is why the first entry is a null that the range test
        // below keeps from being used. A rank outside 1 to 3 leaves the picture and glow of the
        // previous capsule.
        const char* frames[] = {nullptr, "08_maru_b.png", "08_maru_g.png", "08_maru_r.png"};
        if (rank >= 1 && rank <= 3) {
            if (_maru)
                Pemo::setSpriteFrameByNameSafely(_maru, std::string(GACHA_FOLDER) + frames[rank]);
            // Set for each rank from 1 to 3 and not just for 3, because the same node serves all
            // capsules and would keep glowing.
            if (glow)
                glow->setVisible(rank == 3);
        }
    }
    // _surgeIndex is compared with the counter, so it counts capsules from 1 as well.
    if ((_portent6 == 2 || _portent6 == 4) && _capsuleCounter == _surgeIndex)
        _lights.command = LightMode::FeverFast;
    _steps.go(Step::AwaitCapsule);
}

void GachaCutsceneLayer::_stepAwaitCapsule()
{
    if (_tapped || _skipAll)
        _clock.rampDuration = 0;
    // One tap passes over all the remaining capsules, not just the current one.
    if (_tapped) {
        _machine.main.endSequence();
        return _steps.go(Step::CapsulesDone);
    }
    if (!_machine.main.isEndSequence())
        return;
    // With three results the counter goes 0, 1, 2, 3 and each raise plays one jump. On the next
    // visit 3 < 3 fails and the capsules are done.
    if (_capsuleCounter < _resultCount()) {
        ++_capsuleCounter;
        _tapped = false;
        return _steps.go(Step::Capsule);
    }
    _steps.go(Step::CapsulesDone);
}

void GachaCutsceneLayer::_stepCapsulesDone()
{
    _lights.cooldown();
    _steps.go(Step::AwaitResultsBeat);
}

void GachaCutsceneLayer::_stepAudienceToResults()
{
    _audience.request(_tapped || _skipIntro || _skipAll ? AudienceStep::StartHeat : AudienceStep::StartLastBars);
    _steps.go(Step::AwaitAudience);
}

void GachaCutsceneLayer::_stepResultInput()
{
    _machine.tapAction = TouchAction::Hurry;
    // With a single result there is nothing further to skip, so the skip action does the same as a
    // tap.
    _machine.skipAction = _resultCount() == 1 ? TouchAction::Hurry : TouchAction::SkipAll;
    _steps.go(Step::FirstResult);
}

void GachaCutsceneLayer::_stepFirstResult()
{
    _resultIndex = 0;
    _steps.go(Step::NextResult);
}

// Requires _portent5 to be from 2 to 5, which _stepCutin checks; the index is not tested again
// here. The two tables run in parallel: 4 gives index 2, the "gacha_b" layout and its animation
// "cutin_b". A new cut-in needs an entry in both, and a wider range in _stepCutin.
void GachaCutsceneLayer::_buildCutin()
{
    static const char* layouts[] = {
        "menu/08_gacha/ui_08_cutin_gacha_a_0.csb", "menu/08_gacha/ui_08_cutin_gacha_ag_0.csb",
        "menu/08_gacha/ui_08_cutin_gacha_b_0.csb", "menu/08_gacha/ui_08_cutin_gacha_c_0.csb"};
    static const char* animations[] = {"cutin_a", "cutin_a", "cutin_b", "cutin_c"};
    const auto index = static_cast<size_t>(_portent5 - 2);
    Node* cutin = LayoutCache::createNodeAndTimeline(layouts[index]);
    // Without the layout its sounds and the voice are left out too.
    if (!cutin)
        return;
    _find("pq_CutinNode")->addChild(cutin);
    if (Timeline* timeline = LayoutCache::getTimelineFromNode(cutin)) {
        _machine.cutin.resetSequenceTimeline(timeline, animations[index]);
        timeline->play(animations[index]);
    }
    SoundUtils::playSe_GCHA_HANDSUP(_portent5);
    if (_portent5 == 2 || _portent5 == 3)
        SoundUtils::playSe(SE_SYS_GCHA_CUTIN);
    if (_portent5 == 3)
        SoundUtils::playVoice(VC_SRC_GCH_CUTIN, VOICE_ID_MASCOT);
}
