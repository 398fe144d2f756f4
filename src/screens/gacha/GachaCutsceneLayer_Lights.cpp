// The concert's light show: the lighting modes and their colour, the speakers, the stage lights, the booth, the neon
// signs with their tilt, and the audience with its penlights, all on the show's clock.

#include "screens/gacha/GachaCutsceneLayer.h"

#include "engine/base/Hsv.h"
#include "engine/layout/Timeline.h"
#include "engine/services/Rand48.h"
#include "engine/services/Random.h"
#include "ui/nodes/LayoutCache.h"
#include "ui/pemo/nodes/NodeHelpers.h"

#include <cmath>

using namespace engine;

namespace {

// Brightness factors for one pulse, in 64 steps: a flash at 1.7929 that fades through about 1 at
// entries 27 and 28 and rests at 0.524 from entry 56 on. The fade is front-loaded, so the early
// steps are larger than the late ones.
constexpr float ENVELOPE[64] = {
    1.7929f, 1.7519f, 1.711f,  1.67f,   1.6291f, 1.5881f, 1.5472f, 1.5062f, 1.4653f, 1.4372f, 1.4091f, 1.3809f, 1.3528f,
    1.3247f, 1.2966f, 1.2685f, 1.2404f, 1.219f,  1.1976f, 1.1763f, 1.1549f, 1.1335f, 1.1121f, 1.0908f, 1.0694f, 1.0503f,
    1.0313f, 1.0122f, 0.9931f, 0.9741f, 0.955f,  0.9359f, 0.9169f, 0.8999f, 0.8829f, 0.8659f, 0.8489f, 0.8319f, 0.8149f,
    0.7979f, 0.781f,  0.7645f, 0.748f,  0.7315f, 0.715f,  0.6985f, 0.682f,  0.6655f, 0.649f,  0.6334f, 0.6178f, 0.6021f,
    0.5865f, 0.5709f, 0.5553f, 0.5396f, 0.524f,  0.524f,  0.524f,  0.524f,  0.524f,  0.524f,  0.524f,  0.524f,
};

constexpr const char* AUDIENCE_LAYOUTS[] = {
    "menu/08_gacha/ui_08_audience_01.csb",
    "menu/08_gacha/ui_08_audience_02.csb",
    "menu/08_gacha/ui_08_audience_03.csb",
    "menu/08_gacha/ui_08_audience_04.csb",
};
// The suffix that a row adds to its seats' names: with member index 2 in row 3, `_buildAudience`
// looks for "pq_audienceNode3c".
constexpr const char* ROW_SUFFIX[] = {"", "a", "b", "c", "d"};
constexpr const char* CONE_HOLDERS[] = {"pq_speaker_l1", "pq_speaker_l2", "pq_speaker_l3",
                                        "pq_speaker_r1", "pq_speaker_r2", "pq_speaker_r3"};
// Indices into `_speakers.cones`. They must keep the order of CONE_HOLDERS, because
// `_buildSpeakers` pairs cone i with holder i and the fever draw picks cones by these names.
enum ConePlace : size_t { L1, L2, L3, R1, R2, R3 };

constexpr Rgb PEN_RED{255, 0, 40};
constexpr Rgb PEN_BLUE{0, 63, 255};
// Six colours, a number repeated in `_buildAudience`, which multiplies its random draw by 6.
// Change the two together.
constexpr Rgb PEN_RANDOM[] = {{255, 0, 40}, {0, 63, 255}, {50, 255, 0}, {249, 255, 0}, {251, 0, 255}, {255, 255, 255}};

// One key of the penlight swing. The rotation is that of a member's first light; `_penlights`
// negates it for the second, so the pair mirrors itself.
struct SwingKey {
    float scaleX, scaleY, firstRotation;
};
constexpr SwingKey SWING[6] = {{1.05f, 1.1f, -13}, {1.2f, 1.4f, -16},  {1.15f, 1.3f, -15},
                               {1.1f, 1.2f, -14},  {1.05f, 1.1f, -13}, {1.0f, 1.0f, -12}};

/// Into [0, span): the same rule for hues and for the swing's phase.
double wrapped(double value, double span)
{
    // Lifts a value at or below zero by enough whole spans to make it positive, and the return
    // then takes off whole spans. With a span of 360, -30 becomes 330, 0 becomes 360 and then 0
    // again, and 370 skips the lift and ends at 10.
    if (value <= 0)
        value += span * std::trunc((span - value) / span);
    return value - span * std::trunc(value / span);
}

// Scales brightness alone by going through HSV, so a pulsing red stays the same red in hue and
// saturation.
Rgb scaledValue(Rgb color, double scale)
{
    Hsv hsv = Hsv::fromRgb(color);
    hsv.v *= scale;
    return hsv.toRgb();
}

}  // namespace

// The index is clamped, so a step before the pulse gives the first factor and one past its end
// gives the resting factor.
float GachaCutsceneLayer::pulseEnvelope(int32_t index)
{
    return ENVELOPE[std::clamp(index, 0, 63)];
}

// Lights

namespace {

using LightMode = GachaCutsceneLayer::LightMode;
/// Each mode that has a fast form, with it.
constexpr std::pair<LightMode, LightMode> FAST_FORMS[] = {{LightMode::Colours, LightMode::ColoursFast},
                                                          {LightMode::GreyWhite, LightMode::GreyWhiteFast},
                                                          {LightMode::RedBlue, LightMode::RedBlueFast},
                                                          {LightMode::Fever, LightMode::FeverFast}};

}  // namespace

// Asks for the fast form of the mode that is about to run, or of the running one if nothing is
// pending. With RedBlue pending, the command becomes RedBlueFast and the slow form is skipped. A
// mode outside FAST_FORMS, or one already fast, leaves `command` as it was.
void GachaCutsceneLayer::LightSystem::heatup()
{
    // Taken once before the loop and compared unchanged, so the rewriting of `command` inside the
    // loop can't trigger a second match.
    const LightMode from = command != LightMode::None ? command : current();
    for (const auto& [slow, fast] : FAST_FORMS) {
        if (from == slow)
            command = fast;
    }
}

// The reverse of `heatup`, with the same preference for a pending command over the running mode.
void GachaCutsceneLayer::LightSystem::cooldown()
{
    const LightMode from = command != LightMode::None ? command : current();
    for (const auto& [slow, fast] : FAST_FORMS) {
        if (from == fast)
            command = slow;
    }
}

namespace {

/// What each lighting mode switches as it is entered, in the order of the modes from `Off`.
struct ModeFlags {
    bool on, fever, doubleSpeed;
    // The two Colours modes keep it because `colour` sets `white` itself on each beat, according
    // to the step it shows.
    int32_t white;  // -1 keeps it
};
// Indexed by the mode's distance from `Off`, so a mode added to or moved in the enum needs its row
// at the same place here. The fast form of a mode differs from the slow one just in `doubleSpeed`.
constexpr ModeFlags MODES[] = {
    {false, false, false, 0}, {true, false, false, 1}, {true, false, false, -1}, {true, false, true, -1},
    {true, false, false, 1},  {true, false, true, 1},  {true, false, false, 0},  {true, false, true, 0},
    {true, true, false, 0},   {true, true, true, 0},
};

}  // namespace

// Expects a real mode. `run` keeps `None` out: it enters `Off` at the start and afterwards a
// command it has checked against `None`.
void GachaCutsceneLayer::LightSystem::enterMode(LightMode entering)
{
    const ModeFlags& flags = MODES[static_cast<size_t>(entering) - static_cast<size_t>(LightMode::Off)];
    on = flags.on;
    fever = flags.fever;
    doubleSpeed = flags.doubleSpeed;
    if (flags.white >= 0)
        white = flags.white == 1;
}

// Works out this frame's `base`, `output` and, in most modes, `colorIndex`, which stands for 1
// white or grey, 2 red, 3 blue and 4 yellow. Speakers, lamps, neon and audience read these
// results, so they show the new colour in the same frame only if they run after the lights.
void GachaCutsceneLayer::LightSystem::colour(LightMode running, float dt, const MusicClock& clock)
{
    // In the fast modes the colour steps on half beats, which doubles the rate of each cycle below
    // without changing its order.
    const int32_t beat = doubleSpeed ? clock.halfBeatNumber() : clock.beatNumber();
    switch (running) {
    case LightMode::White: {
        base = WHITE;
        colorIndex = 1;
        double scale = 1;
        if (pulse) {
            // Starts at 0.85 and falls evenly to 0.425 over 0.7 seconds, then stays there: after
            // 0.35 seconds it is 0.425 * 1.5, about 0.64. `max` stops it from falling further.
            scale = 0.425 * (1 + std::max(0.0, 0.7 - pulseTime) / 0.7);
            pulseTime += dt;
        } else {
            // Rewinds the fade while the pulse is off, so that the next pulse starts from its
            // bright end.
            pulseTime = 0;
        }
        output = scaledValue(base, scale);
        return;
    }
    case LightMode::Colours:
    case LightMode::ColoursFast: {
        static const std::pair<Rgb, int32_t> steps[] = {{YELLOW, 4}, {RED, 2}, {BLUE, 3}, {WHITE, 1}};
        const auto& [color, index] = steps[static_cast<size_t>(beat % 4)];
        base = color;
        colorIndex = index;
        // Three steps of the four are coloured and the last is white, so the lamps swap looks and
        // the speakers go plain white on that step.
        white = index == 1;
        // At double speed the envelope is read in steps of two and runs through twice in 64
        // counts. A counter of 40 gives entry 40 (0.781) at normal speed, but entry 2 * 8 = 16
        // (1.2404) at double speed.
        const int32_t place = doubleSpeed ? 2 * (clock.counter64 % 32) : clock.counter64 % 64;
        output = pulse ? scaledValue(base, pulseEnvelope(place)) : scaledValue(base, 1);
        return;
    }
    case LightMode::GreyWhite:
    case LightMode::GreyWhiteFast:
        base = beat % 2 == 0 ? GREY : WHITE;
        colorIndex = 1;
        output = base;
        return;
    case LightMode::RedBlue:
    case LightMode::RedBlueFast:
        base = beat % 2 == 0 ? RED : BLUE;
        colorIndex = beat % 2 == 0 ? 2 : 3;
        output = base;
        return;
    case LightMode::Fever:
    // Fever leaves `colorIndex` at its earlier value. That does no harm, because the audience
    // reads it at intensity 2, which belongs to the red and blue modes.
    case LightMode::FeverFast: {
        static const Rgb steps[] = {BLUE, RED, YELLOW};
        base = steps[static_cast<size_t>(beat % 3)];
        output = base;
        return;
    }
    // `Off` ends here and leaves `output` at the last colour, which neon that is switched on goes
    // on showing.
    default: return;
    }
}

// Moves the lights' steps on as far as they go this frame, then sets the colour. A command that
// arrives while a mode runs passes through AwaitCommand, Enter and Run in three passes, so the new
// mode colours this very frame.
void GachaCutsceneLayer::LightSystem::run(float dt, const MusicClock& clock)
{
    time += dt;
    // The size of this palette is the number of colours the fever speakers draw from, and their
    // colour indices point into it, so it has to be filled before they reach fever.
    if (speakerPalette.empty())
        speakerPalette = {BLUE, RED, YELLOW};
    const auto go = [this](LightStep next, LightMode nextMode) {
        // `time` counts from the last change of step or mode, so it restarts on each move through
        // the steps.
        if (step != next || (next != LightStep::AwaitCommand && mode != nextMode))
            time = 0;
        step = next;
        mode = nextMode;
    };
    // The lights start dark; a command for another mode sends them to wait, and the wait enters it.
    for (int32_t guard = 0; guard < 4; ++guard) {
        if (step == LightStep::Start)
            go(LightStep::Enter, LightMode::Off);
        if (step == LightStep::AwaitCommand) {
            if (command != LightMode::None) {
                // The command is cleared as it is taken. Left in place, it would still be pending
                // once the mode runs.
                go(LightStep::Enter, std::exchange(command, LightMode::None));
                continue;
            }
            return;
        }
        if (step == LightStep::Enter) {
            enterMode(mode);
            go(LightStep::Run, mode);
        }
        // A command for the mode already running is dropped, so repeating it doesn't re-enter the
        // mode or restart `time`.
        if (command == mode) {
            command = LightMode::None;
        } else if (command != LightMode::None) {
            go(LightStep::AwaitCommand, mode);
            continue;
        }
        return colour(mode, dt, clock);
    }
}

// Places a timeline from the music clock's time instead of letting it run freely, so everything
// ridden this way stays in step with the song. A missing timeline or a base tempo of zero leaves
// it alone.
void GachaCutsceneLayer::_ride(Timeline* timeline, float beatsPerLoop, float offset) const
{
    if (timeline && _clock.baseTempo != 0)
        Pemo::rideTheBeat(timeline, _clock.baseTempo, beatsPerLoop, static_cast<float>(_clock.time), offset);
}

void GachaCutsceneLayer::_tint(Node* node, Rgb color) const
{
    if (node)
        node->setColor(color);
}

// Speakers

void GachaCutsceneLayer::_buildSpeakers()
{
    for (size_t i = 0; i < _speakers.cones.size(); ++i) {
        Speakers::Cone& cone = _speakers.cones[i];
        cone.holder = _find(CONE_HOLDERS[i]);
        if (cone.holder)
            cone.holder->removeAllChildren();
        cone.plain = LayoutCache::createNodeAndTimeline("menu/08_gacha/ui_08_DJSpeaker_0.csb");
        // Kept by the retainer because the layout has no parent yet: `changeSpeaker` hangs it on
        // its holder later.
        _retainer.retain(cone.plain);
        for (const char* colour : {"red", "blue", "yellow"})
            _retainer.retain(
                LayoutCache::createNodeAndTimeline(fmt::format("menu/08_gacha/ui_08_DJSpeaker_{}.csb", colour)));
    }
}

// Puts the cone's layout on its holder and looks up its timeline and the node to tint. It can be
// called again at each start of a rhythm or fever: a layout already in place is not re-added.
// Without a holder or layout the cone stays as it is.
void GachaCutsceneLayer::Speakers::changeSpeaker(Cone& cone)
{
    // Read before `cone.timeline` is replaced below, so the timeline found next can be held at the
    // frame the old one had reached.
    const int32_t frame = cone.timeline ? cone.timeline->getCurrentFrame() : 0;
    if (!cone.holder || !cone.plain)
        return;
    if (cone.plain->getParent() != cone.holder) {
        cone.holder->removeAllChildren(false);
        cone.holder->addChild(cone.plain);
    }
    Node* root = Pemo::tryFindNodeByName(cone.plain, "Node");
    cone.timeline = LayoutCache::getTimelineFromNode(root ? root : cone.plain);
    if (cone.timeline)
        cone.timeline->pauseAt(frame);
    cone.speaker = Pemo::tryFindNodeByName(cone.plain, "pq_speake1");
}

// Draws a colour that differs from the cone's last one and from those in `excluded`, which is
// taken by value because the cone's own colour is added to it. The first draw has no last colour
// to avoid.
int32_t GachaCutsceneLayer::Speakers::Cone::randomColorIndex(int32_t colors, std::vector<int32_t> excluded)
{
    if (hasColor)
        excluded.push_back(colorIndex);
    hasColor = true;
    std::vector<int32_t> candidates;
    for (int32_t i = 0; i < colors; ++i) {
        if (std::ranges::find(excluded, i) == excluded.end())
            candidates.push_back(i);
    }
    // With three colours and the order of the draws there is always a candidate; without one the colour stays.
    if (!candidates.empty())
        colorIndex = candidates[Random::shared().below(static_cast<uint32_t>(candidates.size()))];
    return colorIndex;
}

// Runs the speakers' steps. In the switch, `continue` goes on to the new step in the same frame
// and `return` ends the frame. The longest opening chain, Start, AwaitStart, StartRhythm and
// Rhythm, takes exactly the four passes the guard allows; a longer one would finish a frame later.
void GachaCutsceneLayer::_runSpeakers(float dt)
{
    using S = SpeakerStep;
    Speakers& m = _speakers;
    m.tick(dt);
    for (int32_t guard = 0; guard < 4; ++guard) {
        switch (m.state()) {
        case S::AwaitStart:
            if (!m.take(S::StartRhythm))
                return;
            m.set(S::StartRhythm);
            continue;
        case S::StartRhythm:
        case S::StartFever:
            for (Speakers::Cone& cone : _speakers.cones) {
                Speakers::changeSpeaker(cone);
                if (cone.timeline)
                    cone.timeline->play("rhythm_loop2", true);
            }
            m.set(m.is(S::StartRhythm) ? S::Rhythm : S::Fever);
            continue;
        case S::Rhythm:
            // Fever can come from a request or from the lights themselves. The request is dropped
            // either way, so it can't be answered a second time.
            if (m.requested() == S::StartFever || _lights.fever) {
                m.dropRequest();
                m.set(S::StartFever);
                continue;
            }
            for (Speakers::Cone& cone : _speakers.cones) {
                _ride(cone.timeline, 1);
                // On white the cones take plain WHITE instead of `output`, so they don't follow
                // the pulse's dimming on those steps.
                _tint(cone.speaker, _lights.white ? WHITE : _lights.output);
            }
            return;
        case S::Fever:
            if (m.take(S::Rhythm)) {
                // Goes to Rhythm and past StartRhythm, so the loop carries on without a restart.
                // If the lights are still in fever, Rhythm sends the cones straight back to
                // StartFever in the same frame.
                m.set(S::Rhythm);
                continue;
            }
            // Once the lights leave fever, the cones hold their last frame from the clock and
            // their last colours until a request for Rhythm comes.
            if (_lights.fever) {
                for (Speakers::Cone& cone : _speakers.cones)
                    _ride(cone.timeline, 1);
                // Colours change once per whole beat, in fast fever too, since this compares
                // `beatNumber` and not the half beats.
                if (_clock.beatNumber() != _speakers.beat) {
                    _speakers.beat = _clock.beatNumber();
                    const auto colors = static_cast<int32_t>(_lights.speakerPalette.size());
                    // The order matters, because each draw avoids cones already drawn this beat:
                    // its inner neighbour on the same side and, for the right side, the cone
                    // opposite. L1 is drawn freely, R1 avoids L1, L2 avoids L1, R2 avoids L2 and
                    // R1, and so on outwards.
                    const int32_t l1 = _speakers.cones[L1].randomColorIndex(colors, {});
                    const int32_t r1 = _speakers.cones[R1].randomColorIndex(colors, {l1});
                    const int32_t l2 = _speakers.cones[L2].randomColorIndex(colors, {l1});
                    // Three exclusions can use up three colours: if R2 last had 0 while L2 drew 1
                    // and R1 drew 2, no candidate is left and R2 keeps 0, which still differs from
                    // both neighbours.
                    const int32_t r2 = _speakers.cones[R2].randomColorIndex(colors, {l2, r1});
                    const int32_t l3 = _speakers.cones[L3].randomColorIndex(colors, {l2});
                    _speakers.cones[R3].randomColorIndex(colors, {r2, l3});
                }
                for (Speakers::Cone& cone : _speakers.cones)
                    _tint(cone.speaker, _lights.speakerPalette[static_cast<size_t>(cone.colorIndex)]);
            }
            return;
        case S::Stopped: return;
        case S::Start:
            for (Speakers::Cone& cone : _speakers.cones)
                Speakers::changeSpeaker(cone);
            m.set(S::AwaitStart);
            continue;
        }
    }
}

// Stage lights and the lamps

void GachaCutsceneLayer::_runStageA(float dt)
{
    using S = StageLightStep;
    StageLightA& m = _stageA;
    m.tick(dt);
    for (int32_t guard = 0; guard < 4; ++guard) {
        switch (m.state()) {
        case S::Dark:
            if (_stageA.timeline)
                _stageA.timeline->pauseAt(0);
            m.set(S::AwaitCommand);
            continue;
        case S::AwaitCommand:
            // The rhythm may be requested straight from the dark, which skips the light-up
            // animation.
            if (m.requested() == S::LightUp || m.requested() == S::StartRhythm) {
                m.goRequested();
                continue;
            }
            return;
        case S::LightUp:
            if (_stageA.timeline)
                _stageA.timeline->play("lightup");
            m.set(S::Lit);
            continue;
        case S::Lit:
            if (m.take(S::StartRhythm)) {
                m.set(S::StartRhythm);
                continue;
            }
            return;
        case S::StartRhythm:
            if (_stageA.timeline)
                _stageA.timeline->play("rhythm_loop", true);
            m.set(S::Rhythm);
            continue;
        // One loop takes two beats. No request is read here, so the rhythm goes on until the step
        // is set from elsewhere.
        case S::Rhythm: _ride(_stageA.timeline, 2); return;
        case S::Stopped: return;
        case S::Start:
            _stageA.timeline = _timelineOf("pq_Stage_aNode");
            m.set(S::Dark);
            continue;
        }
    }
}

struct GachaCutsceneLayer::LampLook {
    const char* node;
    const char* whiteLook;   // shown while the light is white
    const char* colourLook;  // shown while it has a colour
    const char* loop;        // the colour's loop, once the lights are on
    float idleBeats;         // beats to a loop while it stands white
};

const GachaCutsceneLayer::LampLook GachaCutsceneLayer::STAGE_BACK{"pq_Stage_bNode", "StageImage",
                                                                  "StageImage_grayscaled", "StageColorLoop", 1};
const GachaCutsceneLayer::LampLook GachaCutsceneLayer::BOOTH{"pq_DJBooth", "normal", "color", "BoothColorLoop", 4};

void GachaCutsceneLayer::_runLamps(float dt)
{
    _runLamp(_stageB, STAGE_BACK, dt);
    _runLamp(_booth, BOOTH, dt);
}

// Shared by the back of the stage and the booth, with `look` holding their differences. The lamp
// follows `_lights.on`: White while the lights are off, Lit while they are on. A request against
// the lights doesn't last: LightUp with the lights off reaches Lit and falls back to Dark in the
// same frame.
void GachaCutsceneLayer::_runLamp(Lamp& lamp, const LampLook& look, float dt)
{
    using S = LampStep;
    lamp.tick(dt);
    // Shows one of the two looks and hides the other. A look missing from the layout is passed
    // over.
    const auto showLook = [&lamp, &look](bool white) {
        if (Node* plain = Pemo::tryFindNodeByName(lamp.node, look.whiteLook))
            plain->setVisible(white);
        if (Node* coloured = Pemo::tryFindNodeByName(lamp.node, look.colourLook))
            coloured->setVisible(!white);
    };
    for (int32_t guard = 0; guard < 4; ++guard) {
        switch (lamp.state()) {
        case S::Dark:
            if (lamp.timeline)
                lamp.timeline->pauseAt(0);
            showLook(true);
            lamp.set(S::White);
            continue;
        case S::White:
            if (lamp.requested() == S::LightUp || _lights.on) {
                lamp.dropRequest();
                lamp.set(S::LightUp);
                continue;
            }
            _ride(lamp.timeline, look.idleBeats);
            _tint(lamp.node, WHITE);
            return;
        case S::LightUp:
            if (lamp.timeline)
                lamp.timeline->play(look.loop, true);
            lamp.set(S::Lit);
            continue;
        case S::Lit:
            if (lamp.requested() == S::Dark || !_lights.on) {
                lamp.dropRequest();
                lamp.set(S::Dark);
                continue;
            }
            // A loop takes four beats, or two at double speed.
            _ride(lamp.timeline, _lights.doubleSpeed ? 2 : 4);
            _tint(lamp.node, _lights.output);
            // Repeated each frame, because the Colours modes turn `white` on and off from step to
            // step.
            showLook(_lights.white);
            return;
        case S::Start:
            lamp.node = _tryFind(look.node);
            lamp.timeline = lamp.node ? LayoutCache::getTimelineFromNode(lamp.node) : nullptr;
            lamp.set(S::Dark);
            continue;
        }
    }
}

// Neon

void GachaCutsceneLayer::_switchNeonSet(int32_t set)
{
    Node* wanted = _neon.sets[set == 2 ? 2 : 0];
    if (wanted != _neon.current) {
        if (_neon.current)
            _neon.current->removeFromParent(false);
        _neon.current = wanted;
        if (wanted)
            _find("pq_NeonNode")->addChild(wanted);
        _neon.set = set;
    }
    // Cleared even when the set stays the same, so a timeline from an earlier step isn't ridden
    // on. For this reason `_switchNeonSet` has to come before the `_playNeon` calls that fill the
    // list again.
    _neon.ridden.clear();
}

// Starts an animation on one sign of the current set. With `ridden` the timeline also joins the
// list that `_runNeon` places on the beat each frame; otherwise it is left to play by itself. A
// sign that isn't in the current set is skipped.
void GachaCutsceneLayer::_playNeon(const std::string& name, const std::string& animation, bool loop, bool ridden)
{
    Node* node =
        _neon.current ? Pemo::tryFindNodeByName(_neon.current, name, &_neon.maps[_neon.set == 2 ? 2 : 0]) : nullptr;
    Timeline* timeline = node ? LayoutCache::getTimelineFromNode(node) : nullptr;
    if (!timeline)
        return;
    if (loop || !animation.empty())
        timeline->play(animation, loop);
    if (ridden)
        _neon.ridden.push_back(timeline);
}

void GachaCutsceneLayer::_tintNeon(Rgb color)
{
    for (const char* name : {"pq_Neon1", "pq_Neon2", "pq_Neon3"})
        if (Node* neon = _neon.current ? Pemo::tryFindNodeByName(_neon.current, name, &_neon.maps[0]) : nullptr)
            _tint(neon, color);
}

void GachaCutsceneLayer::_buildNeon()
{
    for (size_t i = 0; i < _neon.sets.size(); ++i) {
        _neon.sets[i] = LayoutCache::createNodeAndTimeline(fmt::format("menu/08_gacha/ui_08_NeonSet_{}.csb", i + 1));
        // One set at a time hangs in the scene, so the retainer holds the others.
        _retainer.retain(_neon.sets[i]);
    }
    _find("pq_NeonNode")->removeAllChildren();
    _switchNeonSet(1);
    // The signs are set on their animations and stand still until the show switches them on.
    _playNeon("pq_Neon1", "neon", false, false);
    _playNeon("pq_Neon2", "neon", false, false);
    _playNeon("pq_Neon3", "Move1", true, false);
    for (const char* name : {"pq_Neon1", "pq_Neon2", "pq_Neon3"}) {
        Node* neon = _neon.current ? Pemo::tryFindNodeByName(_neon.current, name, &_neon.maps[0]) : nullptr;
        if (Timeline* timeline = neon ? LayoutCache::getTimelineFromNode(neon) : nullptr)
            timeline->pause();
    }
}

// Holds the three signs at the first frame of their animations. Nothing is added to the ridden
// list, so they stay still.
void GachaCutsceneLayer::_darkenNeon()
{
    _switchNeonSet(1);
    static constexpr std::pair<const char*, const char*> starts[] = {
        {"pq_Neon1", "neon"}, {"pq_Neon2", "neon"}, {"pq_Neon3", "Move1"}};
    for (const auto& [name, animation] : starts) {
        Node* node = _neon.current ? Pemo::tryFindNodeByName(_neon.current, name, &_neon.maps[0]) : nullptr;
        if (Timeline* timeline = node ? LayoutCache::getTimelineFromNode(node) : nullptr)
            timeline->pauseAtStart(animation);
    }
}

void GachaCutsceneLayer::_switchOnNeon()
{
    _switchNeonSet(1);
    _playNeon("pq_Neon1", "neon", false, false);
    _playNeon("pq_Neon2", "neon", false, false);
    // The third sign's loop is started here just once; on a later switch-on it is left as it
    // stands.
    if (!_neon.move1Started) {
        _neon.move1Started = true;
        _playNeon("pq_Neon3", "Move1", true, false);
    }
}

// Runs the neon's steps. Any step that sees a request returns to AwaitCommand without taking it,
// and AwaitCommand then goes where it points in the same frame.
void GachaCutsceneLayer::_runNeon(float dt)
{
    using S = NeonStep;
    SmallMachine<NeonStep>& m = _neon;  // the machine, whose `set` the signs' own set hides
    m.tick(dt);
    for (int32_t guard = 0; guard < 4; ++guard) {
        switch (m.state()) {
        case S::AwaitCommand:
            if (m.requested() == S::Darken || m.requested() == S::SwitchOn || m.requested() == S::StartLit ||
                m.requested() == S::StartFever) {
                m.goRequested();
                continue;
            }
            return;
        case S::Darken:
            _darkenNeon();
            m.set(S::Dark);
            continue;
        case S::SwitchOn:
            _switchOnNeon();
            m.set(S::On);
            continue;
        case S::Dark:
        case S::On:
            // Standing, white while dark and in the lights' colour once switched on, until the lights come on.
            if (m.requested()) {
                m.set(S::AwaitCommand);
                continue;
            }
            if (_lights.on) {
                m.set(S::StartLit);
                continue;
            }
            _tintNeon(m.is(S::Dark) ? WHITE : _lights.output);
            return;
        case S::StartLit:
            _switchNeonSet(1);
            _playNeon("pq_Neon1", "Move2", true, true);
            _playNeon("pq_Neon2", "Move2", true, true);
            _playNeon("pq_Neon3", "Move1", true, true);
            m.set(S::Lit);
            continue;
        case S::Lit:
            // When the lights go off without a request, the neon waits in AwaitCommand. That step
            // doesn't watch the lights, so the signs stay untinted and unridden until a command
            // arrives.
            if (m.requested() || !_lights.on) {
                m.set(S::AwaitCommand);
                continue;
            }
            if (_lights.fever) {
                m.set(S::StartFever);
                continue;
            }
            for (Timeline* timeline : _neon.ridden)
                _ride(timeline, _lights.doubleSpeed ? 1 : 2);
            _tintNeon(_lights.output);
            return;
        case S::StartFever:
            _switchNeonSet(2);
            for (const char* name : {"Neon_r1", "Neon_r1_0", "Neon_r2", "Neon_r2_0", "Neon_r3", "Neon_r3_0"})
                _playNeon(name, "Move3", true, true);
            m.set(S::Fever);
            continue;
        case S::Fever:
            if (m.requested() || !_lights.fever) {
                m.set(S::AwaitCommand);
                continue;
            }
            // Fever rides the beat but sets no tint, since `_tintNeon` looks up the names of the
            // first set's signs.
            for (Timeline* timeline : _neon.ridden)
                _ride(timeline, _lights.doubleSpeed ? 2 : 14);
            return;
        case S::Stopped: return;
        case S::Start:
            _buildNeon();
            m.set(S::AwaitCommand);
            // Ends the frame after building, so a command already given is taken up on the next
            // one.
            return;
        }
    }
}

void GachaCutsceneLayer::_tiltNeonPanels()
{
    if (!_neon.current)
        return;
    // The standard right-handed look-at from just in front of the panel, down at a point a hair below: it tilts the
    // panel back about its horizontal axis, the further the lower the point.
    const auto tilt = [](Node* node, float drop) {
        // What counts is the ratio of `drop` to the eye's distance of 2^-23, about 1.19e-7. A drop
        // of 1.5e-7 tilts by atan(1.26), about 51 degrees, 4e-8 by about 19 and 2e-8 by about 10.
        // The tiny distance keeps the shift that a look-at also brings too small to see, so scale
        // both numbers together or neither.
        node->setExtraTransform(Mat4::lookAt({0, 0, 0x1p-23f}, {0, -drop, 0}, {0, 1, 0}));
    };
    Pemo::NodeMap& map = _neon.maps[_neon.set == 2 ? 2 : 0];
    const auto find = [&](const char* name) { return Pemo::tryFindNodeByName(_neon.current, name, &map); };
    if (_neon.set == 1) {
        struct Panel {
            const char* name;
            Vec2 position;
            float skewX, drop;
        };
        static const Panel panels[] = {{"pq_Neon1/RarePanel", {-1, -7.58f}, 5, 1.5e-7f},
                                       {"pq_Neon2/RarePanel", {-12, -8.58f}, 2, 4e-8f},
                                       {"pq_Neon3/NeonPanel", {6, 45}, -2, 2e-8f}};
        for (const Panel& panel : panels) {
            if (Node* node = find(panel.name)) {
                node->setPosition(panel.position);
                node->setRotation(0);
                node->setSkew({panel.skewX, 0});
                tilt(node, panel.drop);
            }
        }
        return;
    }
    struct Placed {
        const char* name;
        Vec2 position;
    };
    static const Placed placed[] = {
        {"neon_rare1/Neon_r1/SuperRarePanel", {33, -10.58f}}, {"neon_rare1/Neon_r1_0/SuperRarePanel", {-33, -10.58f}},
        {"neon_rare2/Neon_r2/SuperRarePanel", {11, -8.58f}},  {"neon_rare2/Neon_r2_0/SuperRarePanel", {-12, -8.58f}},
        {"neon_rare3/Neon_r3/SuperRarePanel", {-23, 48}},     {"neon_rare3/Neon_r3_0/SuperRarePanel", {23, 48}},
    };
    for (const Placed& panel : placed)
        if (Node* node = find(panel.name))
            node->setPosition(panel.position);
    struct Group {
        const char* name;
        // A `scaleY` of 0 means the group keeps the scale it has.
        float scaleY, rotation, skewX, drop;
    };
    static const Group groups[] = {{"neon_rare1", 1.0001f, -5.3f, 5, 1.5e-7f},
                                   {"neon_rare2", 0, 4, -2, 4e-8f},
                                   {"neon_rare3", 0, 4.2f, -1.9f, 2e-8f}};
    for (const Group& group : groups) {
        if (Node* node = find(group.name)) {
            if (group.scaleY != 0)
                node->setScaleY(group.scaleY);
            node->setRotation(group.rotation);
            node->setSkew({group.skewX, 0});
            tilt(node, group.drop);
        }
    }
}

// The audience

void GachaCutsceneLayer::_buildAudience()
{
    for (size_t row = 0; row < _audience.rows.size(); ++row) {
        Row& line = _audience.rows[row];
        for (size_t k = 0; k < line.members.size(); ++k) {
            // Each seat gets one of the four layouts at random. The choice also decides below
            // which light counts as the first and which as the second.
            const auto choice = static_cast<size_t>(Random::shared().integer(0, 0x7fffffff) % 4);
            Node* layout = LayoutCache::createNodeAndTimeline(AUDIENCE_LAYOUTS[choice]);
            if (!layout)
                continue;
            Member& member = line.members[k];
            member.timeline = LayoutCache::getTimelineFromNode(layout);
            Node* first = nullptr;
            Node* second = nullptr;
            // These two layouts give the member a single light, which is treated as the second, so
            // `member.first` isn't set.
            if (choice == 0 || choice == 3) {
                second = Pemo::tryFindNodeByName(layout, "pq_penlight");
            } else if (choice == 1) {
                first = Pemo::tryFindNodeByName(layout, "pq_penlight");
                second = Pemo::tryFindNodeByName(layout, "pq_penlight_0");
            } else {
                first = Pemo::tryFindNodeByName(layout, "pq_penlight_0");
                second = Pemo::tryFindNodeByName(layout, "pq_penlight");
            }
            if (first) {
                // Member k uses slots 2k + 1 and 2k + 2, so member 0 has 1 and 2, and slot 0
                // belongs to nobody. The member keeps plain pointers into the row's penlights, so
                // the rows mustn't be moved or resized afterwards.
                line.penlights[2 * k + 1].node = first;
                member.first = &line.penlights[2 * k + 1];
            }
            if (second) {
                line.penlights[2 * k + 2].node = second;
                member.second = &line.penlights[2 * k + 2];
            }
            if (Node* seat = _tryFind(fmt::format("pq_audienceNode{}{}", k + 1, ROW_SUFFIX[row])))
                seat->addChild(layout);
        }
    }
    for (size_t row = 0; row < _audience.rows.size(); ++row) {
        const bool odd = row == 1 || row == 3;
        for (size_t i = 0; i < 23; ++i) {
            Penlight& pen = _audience.rows[row].penlights[i];
            pen.saturation = pen.value = 1;
            // The phase starts one key later in each row, so the swing runs through the rows as a
            // wave.
            pen.row = pen.phase = static_cast<float>(row);
            // Rows alternate: on a red step rows 1 and 3 show red and the others blue, and on a
            // blue step they change over.
            pen.colorA = odd ? PEN_RED : PEN_BLUE;
            pen.colorB = odd ? PEN_BLUE : PEN_RED;
            pen.random = PEN_RANDOM[static_cast<size_t>(std::floor(Rand48::shared().unit() * 6))];
            if (i >= 1 && i <= 18) {
                // Counts up to 9 in the middle and back down, so hues mirror about slot 9. Slots 4
                // and 14 both give j = 4, which in row 2 makes 60 - 12 = 48. Near the ends a hue
                // can be negative, such as -40 for slot 18 in row 4; `wrapped` brings it into
                // range before it is shown.
                const int32_t j = std::min<int32_t>(static_cast<int32_t>(i), 18 - static_cast<int32_t>(i));
                pen.hue = 15.0 * j - (10 - j) * static_cast<double>(row);
            }
        }
    }
}

template <class Act>
void GachaCutsceneLayer::_everyMember(Act&& act)
{
    for (Row& row : _audience.rows)
        for (Member& member : row.members)
            if (member.timeline)
                act(member);
}

template <class Colour>
void GachaCutsceneLayer::_colourPens(Colour&& colour)
{
    _everyMember([&](Member& member) {
        for (Penlight* pen : {member.first, member.second})
            if (pen && pen->node)
                _tint(pen->node, colour(*pen));
    });
}

// Places each member on the beat with its present offset and sets the offset it should drift to.
// `_penlights` does the drifting, so a new target doesn't make the crowd jump. `speedUp`
// multiplies the tempo.
void GachaCutsceneLayer::_rideAudience(float beats, float target, float speedUp)
{
    _everyMember([&](Member& member) {
        if (_clock.baseTempo != 0)
            Pemo::rideTheBeat(member.timeline, _clock.baseTempo * speedUp, beats, static_cast<float>(_clock.time),
                              member.beatOffset);
        member.targetOffset = target;
    });
}

// Either part can be left out: no animation changes the speed of what is already playing, and no
// speed keeps the one each timeline has.
void GachaCutsceneLayer::_playAudience(const char* animation, bool loop, std::optional<float> speed)
{
    _everyMember([&](Member& member) {
        if (speed)
            member.timeline->setSpeed(*speed);
        if (animation)
            member.timeline->play(animation, loop);
    });
}

void GachaCutsceneLayer::_idleAudience()
{
    // Each member idles from a frame and at a speed of its own.
    _everyMember([](Member& member) {
        if (!member.timeline->hasAnimation("before_idling"))
            return;
        const FrameRange range = member.timeline->getAnimation("before_idling");
        member.timeline->play("before_idling", true);
        // Set after `play`, so that the random frame is what the animation goes on from.
        member.timeline->setCurrentFrame(range.start +
                                         static_cast<int32_t>((range.end - range.start) * Random::shared().real()));
        // Between 0.75 and 1.25. It stays with the timeline until a later step sets a speed.
        member.timeline->setSpeed(0.75f + 0.5f * Random::shared().real());
    });
}

// The crowd between results: white at intensity 1, red against blue by row at 2, and each light's
// own random colour at 3. At intensity 2, a light index that is neither red nor blue leaves the
// pens as they were.
void GachaCutsceneLayer::_cheerAudience()
{
    if (_audience.intensity == 1)
        _colourPens([](const Penlight&) { return WHITE; });
    else if (_audience.intensity == 2 && (_lights.colorIndex == 2 || _lights.colorIndex == 3))
        _colourPens([this](const Penlight& pen) { return _lights.colorIndex == 2 ? pen.colorA : pen.colorB; });
    else if (_audience.intensity == 3)
        _colourPens([](const Penlight& pen) { return pen.random; });
    _rideAudience(2, 0);
}

void GachaCutsceneLayer::_poseAudience(float dt)
{
    // For rarities 1 and 2 the pose stays on the beat at intensities 1 and 2. For the others the
    // timeline runs freely at the speed from `_poseSpeed`.
    const bool plain = _current.rarity == 1 || _current.rarity == 2;
    if (_audience.intensity == 1) {
        if (plain)
            _rideAudience(2, 0);
        _colourPens([](const Penlight&) { return WHITE; });
    } else if (_audience.intensity == 2) {
        if (plain)
            _rideAudience(2, 0);
        _colourPens([this](const Penlight&) { return _lights.output; });
    } else if (_audience.intensity == 3) {
        // The penlights run through the hues.
        _everyMember([&](Member& member) {
            for (Penlight* pen : {member.first, member.second}) {
                if (!pen || !pen->node)
                    continue;
                // 600 degrees a second, a full circle in 0.6 seconds. A frame of 1/60 second adds
                // 10, so 355 goes to 365 and wraps to 5.
                pen->hue = wrapped(pen->hue + dt * 600.0, 360);
                _tint(pen->node, Hsv{pen->hue, pen->saturation, pen->value}.toRgb());
            }
        });
    }
}

// Speed of the pose: 1 for rarities 1 and 2, 2 for rarity 3, 3 for rarities 4 and 5. Any other
// rarity gives 0, which StartPose reads as leaving the speed alone.
float GachaCutsceneLayer::_poseSpeed() const
{
    const int32_t rarity = _current.rarity;
    return rarity <= 2 && rarity >= 1 ? 1.0f : rarity == 3 ? 2.0f : rarity >= 4 && rarity <= 5 ? 3.0f : 0;
}

// Moves to AwaitCommand but leaves the request in place for that step to take. Returns true so
// that `_runAudience` makes another pass and the command starts in this frame.
bool GachaCutsceneLayer::_audienceCommanded()
{
    if (!_audience.requested())
        return false;
    _audience.set(AudienceStep::AwaitCommand);
    return true;
}

// Handles the steps from AwaitCommand to Beat. Like the two functions after it, it returns true
// when the step has changed and should run at once, and false when the frame is done.
bool GachaCutsceneLayer::_audienceWarmUp()
{
    using S = AudienceStep;
    AudienceSystem& m = _audience;
    switch (m.state()) {
    case S::AwaitCommand:
        if (const std::optional<S> asked = m.requested(); asked == S::StartIdle || asked == S::StartWarmUp ||
                                                          asked == S::StartBeat || asked == S::StartRhythm ||
                                                          asked == S::StartLastBars || asked == S::StartHeat) {
            m.goRequested();
            return true;
        }
        return false;
    case S::StartIdle:
        _idleAudience();
        m.set(S::Idle);
        return true;
    case S::Idle:
    case S::WarmUp: return _audienceCommanded();
    case S::StartWarmUp:
        // Speeds up the idling already in progress without restarting it, so members stay out of
        // step with each other.
        _playAudience(nullptr, false, 3.0f);
        m.set(S::WarmUp);
        return true;
    case S::StartBeat:
        _playAudience("1beat", false, 1.0f);
        m.set(S::Beat);
        return true;
    default:  // on the beat until the bar changes
        _rideAudience(1, 0);
        if (!_clock.barChanged)
            return false;
        m.set(S::StartRhythm);
        return true;
    }
}

bool GachaCutsceneLayer::_audienceRhythm(float dt)
{
    using S = AudienceStep;
    AudienceSystem& m = _audience;
    switch (m.state()) {
    case S::StartRhythm:
    case S::StartBoost:
    case S::StartLastBars:
        _playAudience("Rhythm", true);
        m.set(m.is(S::StartRhythm) ? S::Rhythm : m.is(S::StartBoost) ? S::Boost : S::LastBars);
        return true;
    case S::Rhythm:
        // Checked before commands, so a pending command waits until the boost has run out and
        // Rhythm is reached again.
        if (_audience.boost > 0) {
            m.set(S::StartBoost);
            return true;
        }
        _rideAudience(1, 0.25f);
        return _audienceCommanded();
    case S::Boost:
        // `boost` is the time left in seconds. While more than this frame remains, the crowd moves
        // at 1.75 times the tempo. Otherwise it is set to zero, without which Rhythm would go
        // straight back into the boost.
        if (_audience.boost > dt) {
            _audience.boost -= dt;
            _rideAudience(1, 0.25f, 1.75f);
            return false;
        }
        _audience.boost = 0;
        m.set(S::StartRhythm);
        return true;
    default:  // the last bars, on the beat until the bar changes
        _rideAudience(1, 0.25f);
        if (!_clock.barChanged)
            return false;
        m.set(S::StartHeat);
        return true;
    }
}

// Handles the heat and the poses, and any step outside the other two ranges. The `signaturePose`
// flag drives the change between Heat and Pose; commands are read in Heat, so one given during a
// pose waits for its end.
bool GachaCutsceneLayer::_audienceHeat(float dt)
{
    using S = AudienceStep;
    AudienceSystem& m = _audience;
    switch (m.state()) {
    case S::StartHeat:
        _playAudience("heatup_idling", true, 1.0f);
        m.set(S::Heat);
        return true;
    case S::Heat:
        if (_audience.signaturePose) {
            m.set(S::StartPose);
            return true;
        }
        _cheerAudience();
        return _audienceCommanded();
    case S::StartPose:
        if (const float speed = _poseSpeed(); speed != 0)
            _playAudience(nullptr, false, speed);
        m.set(S::Pose);
        return true;
    case S::Pose:
        if (!_audience.signaturePose) {
            // Going through StartHeat plays the idling again at speed 1, which undoes the faster
            // speed of a pose.
            m.set(S::StartHeat);
            return true;
        }
        _poseAudience(dt);
        return false;
    case S::Stopped: return false;
    default: m.set(S::AwaitCommand); return true;
    }
}

void GachaCutsceneLayer::_runAudience(float dt)
{
    // The lighting mode sets the crowd's intensity. White, the Colours modes and `Off` match none
    // of these, so the last intensity carries on through them.
    const LightMode lit = _lights.current();
    if (lit == LightMode::GreyWhite || lit == LightMode::GreyWhiteFast)
        _audience.intensity = 1;
    else if (lit == LightMode::RedBlue || lit == LightMode::RedBlueFast)
        _audience.intensity = 2;
    else if (lit == LightMode::Fever || lit == LightMode::FeverFast)
        _audience.intensity = 3;
    _audience.tick(dt);
    // Up to bar 1 it warms up; then it claps to the rhythm, with a boost when the cheer comes; then it heats up and
    // poses for each result. A command sends it back to its first step, which takes the command up.
    for (int32_t guard = 0; guard < 4; ++guard) {
        using S = AudienceStep;
        const S step = _audience.state();
        // The split relies on the order of the steps in the enum. A new step has to be placed
        // inside the range of the function that handles it, or it falls through to
        // `_audienceHeat`, whose default sends it to AwaitCommand.
        const bool again = step >= S::AwaitCommand && step <= S::Beat      ? _audienceWarmUp()
                           : step >= S::StartRhythm && step <= S::LastBars ? _audienceRhythm(dt)
                                                                           : _audienceHeat(dt);
        if (!again)
            return;
    }
}

void GachaCutsceneLayer::_penlights(float dt)
{
    for (Row& row : _audience.rows) {
        for (Member& member : row.members) {
            // Moves by 0.2 a frame whatever `dt` is. For a target of 0.25 the offset goes from 0
            // to 0.2; from then on each frame adds 0.2 and the second check takes it off again, so
            // it rests at 0.2, within a step of the target.
            if (member.beatOffset < member.targetOffset)
                member.beatOffset += 0.2f;
            if (member.beatOffset > member.targetOffset)
                member.beatOffset -= 0.2f;
            for (int32_t which = 0; which < 2; ++which) {
                Penlight* pen = which == 0 ? member.first : member.second;
                if (!pen || !pen->node)
                    continue;
                if (!_audience.signaturePose) {
                    // Outside a pose the light returns to its normal size. The phase isn't moved,
                    // so the next pose picks the swing up where it stopped.
                    pen->node->setScaleX(1);
                    pen->node->setScaleY(1);
                    continue;
                }
                // Runs backwards through the keys at 24 a second, so a full swing of six takes a
                // quarter of a second.
                pen->phase = static_cast<float>(wrapped(pen->phase - dt * 60 * 0.4f, 6));
                const auto index = static_cast<int32_t>(pen->phase);
                const float f = pen->phase - static_cast<float>(index);
                // The remainder is needed for both keys. After key 5 comes key 0, and a phase just
                // under 6 can round up to 6 when it is cast to float.
                const SwingKey& k0 = SWING[index % 6];
                const SwingKey& k1 = SWING[(index + 1) % 6];
                const float sign = which == 0 ? 1.0f : -1.0f;
                // Blends linearly between the two keys. At phase 1.25, f is 0.25 and the angle is
                // -15 * 0.25 - 16 * 0.75 = -15.75 for the first light and 15.75 for the second,
                // with a scale of 1.1875 by 1.375.
                pen->node->setRotation(sign * (k1.firstRotation * f + k0.firstRotation * (1 - f)));
                pen->node->setScaleX(k1.scaleX * f + k0.scaleX * (1 - f));
                pen->node->setScaleY(k1.scaleY * f + k0.scaleY * (1 - f));
            }
        }
    }
}
