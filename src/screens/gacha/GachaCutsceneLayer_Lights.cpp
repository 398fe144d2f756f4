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
constexpr const char* ROW_SUFFIX[] = {"", "a", "b", "c", "d"};
constexpr const char* CONE_HOLDERS[] = {"pq_speaker_l1", "pq_speaker_l2", "pq_speaker_l3",
                                        "pq_speaker_r1", "pq_speaker_r2", "pq_speaker_r3"};
enum ConePlace : size_t { L1, L2, L3, R1, R2, R3 };

constexpr Rgb PEN_RED{255, 0, 40};
constexpr Rgb PEN_BLUE{0, 63, 255};
constexpr Rgb PEN_RANDOM[] = {{255, 0, 40}, {0, 63, 255}, {50, 255, 0}, {249, 255, 0}, {251, 0, 255}, {255, 255, 255}};

struct SwingKey {
    float scaleX, scaleY, firstRotation;
};
constexpr SwingKey SWING[6] = {{1.05f, 1.1f, -13}, {1.2f, 1.4f, -16},  {1.15f, 1.3f, -15},
                               {1.1f, 1.2f, -14},  {1.05f, 1.1f, -13}, {1.0f, 1.0f, -12}};

/// Into [0, span): the same rule for hues and for the swing's phase.
double wrapped(double value, double span)
{
    if (value <= 0)
        value += span * std::trunc((span - value) / span);
    return value - span * std::trunc(value / span);
}

Rgb scaledValue(Rgb color, double scale)
{
    Hsv hsv = Hsv::fromRgb(color);
    hsv.v *= scale;
    return hsv.toRgb();
}

}  // namespace

float GachaCutsceneLayer::pulseEnvelope(int32_t index)
{
    return ENVELOPE[std::clamp(index, 0, 63)];
}

// Lights

void GachaCutsceneLayer::LightSystem::heatup()
{
    const int32_t from = command != 0 ? command : state;
    switch (from) {
    case 6:
    case 7: command = 8; break;
    case 10:
    case 11: command = 12; break;
    case 14:
    case 15: command = 16; break;
    case 18:
    case 19: command = 20; break;
    default: break;
    }
}

void GachaCutsceneLayer::LightSystem::cooldown()
{
    const int32_t from = command != 0 ? command : state;
    switch (from) {
    case 8:
    case 9: command = 6; break;
    case 12:
    case 13: command = 10; break;
    case 16:
    case 17: command = 14; break;
    case 20:
    case 21: command = 18; break;
    default: break;
    }
}

namespace {

/// What each lighting mode switches, by its entering state 2, 4, ... 20.
struct ModeFlags {
    bool on, fever, doubleSpeed;
    int32_t white;  // -1 keeps it
};
constexpr ModeFlags MODES[] = {
    {false, false, false, 0}, {true, false, false, 1}, {true, false, false, -1}, {true, false, true, -1},
    {true, false, false, 1},  {true, false, true, 1},  {true, false, false, 0},  {true, false, true, 0},
    {true, true, false, 0},   {true, true, true, 0},
};

}  // namespace

void GachaCutsceneLayer::LightSystem::enterMode(int32_t entering)
{
    const ModeFlags& flags = MODES[static_cast<size_t>(entering / 2 - 1)];
    on = flags.on;
    fever = flags.fever;
    doubleSpeed = flags.doubleSpeed;
    if (flags.white >= 0)
        white = flags.white == 1;
}

void GachaCutsceneLayer::LightSystem::colour(int32_t mode, float dt, const MusicClock& clock)
{
    const int32_t beat = doubleSpeed ? clock.halfBeatNumber() : clock.beatNumber();
    switch (mode) {
    case 4: {
        base = WHITE;
        colorIndex = 1;
        double scale = 1;
        if (pulse) {
            scale = 0.425 * (1 + std::max(0.0, 0.7 - pulseTime) / 0.7);
            pulseTime += dt;
        } else {
            pulseTime = 0;
        }
        output = scaledValue(base, scale);
        return;
    }
    case 6:
    case 8: {
        static const std::pair<Rgb, int32_t> steps[] = {{YELLOW, 4}, {RED, 2}, {BLUE, 3}, {WHITE, 1}};
        const auto& [color, index] = steps[static_cast<size_t>(beat % 4)];
        base = color;
        colorIndex = index;
        white = index == 1;
        const int32_t place = doubleSpeed ? 2 * (clock.counter64 % 32) : clock.counter64 % 64;
        output = pulse ? scaledValue(base, pulseEnvelope(place)) : scaledValue(base, 1);
        return;
    }
    case 10:
    case 12:
        base = beat % 2 == 0 ? GREY : WHITE;
        colorIndex = 1;
        output = base;
        return;
    case 14:
    case 16:
        base = beat % 2 == 0 ? RED : BLUE;
        colorIndex = beat % 2 == 0 ? 2 : 3;
        output = base;
        return;
    case 18:
    case 20: {
        static const Rgb steps[] = {BLUE, RED, YELLOW};
        base = steps[static_cast<size_t>(beat % 3)];
        output = base;
        return;
    }
    default: return;
    }
}

void GachaCutsceneLayer::LightSystem::run(float dt, const MusicClock& clock)
{
    time += dt;
    if (speakerPalette.empty())
        speakerPalette = {BLUE, RED, YELLOW};
    const auto go = [this](int32_t next) {
        if (state != next)
            time = 0;
        state = next;
    };
    // State 1 waits for a command; an even state enters the mode of that number and the odd one after it runs it.
    for (int32_t guard = 0; guard < 4; ++guard) {
        if (state < 1 || state > 22)
            go(2);
        if (state == 1) {
            if (command >= 2 && command <= 20 && command % 2 == 0) {
                go(std::exchange(command, 0));
                continue;
            }
            return;
        }
        if (state == 22)
            return;
        if (state % 2 == 0) {
            enterMode(state);
            go(state + 1);
        }
        const int32_t mode = state - 1;
        if (command == mode) {
            command = 0;
        } else if (command != 0) {
            go(1);
            continue;
        }
        return colour(mode, dt, clock);
    }
}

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
        _retainer.retain(cone.plain);
        for (const char* colour : {"red", "blue", "yellow"})
            _retainer.retain(
                LayoutCache::createNodeAndTimeline(fmt::format("menu/08_gacha/ui_08_DJSpeaker_{}.csb", colour)));
    }
}

void GachaCutsceneLayer::Speakers::changeSpeaker(Cone& cone)
{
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

void GachaCutsceneLayer::_runSpeakers(float dt)
{
    SmallMachine& m = _speakers;
    m.tick(dt);
    for (int32_t guard = 0; guard < 4; ++guard) {
        switch (m.state()) {
        case 1:
            if (m.command != 2)
                return;
            m.command = 0;
            m.set(2);
            continue;
        case 2:
        case 4:
            for (Speakers::Cone& cone : _speakers.cones) {
                Speakers::changeSpeaker(cone);
                if (cone.timeline)
                    cone.timeline->play("rhythm_loop2", true);
            }
            m.set(m.state() + 1);
            continue;
        case 3:
            if (m.command == 4 || _lights.fever) {
                m.command = 0;
                m.set(4);
                continue;
            }
            for (Speakers::Cone& cone : _speakers.cones) {
                _ride(cone.timeline, 1);
                _tint(cone.speaker, _lights.white ? WHITE : _lights.output);
            }
            return;
        case 5:
            if (m.command == 3) {
                m.command = 0;
                m.set(3);
                continue;
            }
            if (_lights.fever) {
                for (Speakers::Cone& cone : _speakers.cones)
                    _ride(cone.timeline, 1);
                if (_clock.beatNumber() != _speakers.beat) {
                    _speakers.beat = _clock.beatNumber();
                    const auto colors = static_cast<int32_t>(_lights.speakerPalette.size());
                    const int32_t l1 = _speakers.cones[L1].randomColorIndex(colors, {});
                    const int32_t r1 = _speakers.cones[R1].randomColorIndex(colors, {l1});
                    const int32_t l2 = _speakers.cones[L2].randomColorIndex(colors, {l1});
                    const int32_t r2 = _speakers.cones[R2].randomColorIndex(colors, {l2, r1});
                    const int32_t l3 = _speakers.cones[L3].randomColorIndex(colors, {l2});
                    _speakers.cones[R3].randomColorIndex(colors, {r2, l3});
                }
                for (Speakers::Cone& cone : _speakers.cones)
                    _tint(cone.speaker, _lights.speakerPalette[static_cast<size_t>(cone.colorIndex)]);
            }
            return;
        case 6: return;
        default:
            for (Speakers::Cone& cone : _speakers.cones)
                Speakers::changeSpeaker(cone);
            m.set(1);
            continue;
        }
    }
}

// Stage lights and the lamps

void GachaCutsceneLayer::_runStageA(float dt)
{
    SmallMachine& m = _stageA;
    m.tick(dt);
    for (int32_t guard = 0; guard < 4; ++guard) {
        switch (m.state()) {
        case 3:
            if (_stageA.timeline)
                _stageA.timeline->pauseAt(0);
            m.set(4);
            continue;
        case 4:
            if (m.command == 5 || m.command == 7) {
                m.set(std::exchange(m.command, 0));
                continue;
            }
            return;
        case 5:
            if (_stageA.timeline)
                _stageA.timeline->play("lightup");
            m.set(6);
            continue;
        case 6:
            if (m.command == 7) {
                m.command = 0;
                m.set(7);
                continue;
            }
            return;
        case 7:
            if (_stageA.timeline)
                _stageA.timeline->play("rhythm_loop", true);
            m.set(8);
            continue;
        case 8: _ride(_stageA.timeline, 2); return;
        case 9: return;
        default:
            _stageA.timeline = _timelineOf("pq_Stage_aNode");
            m.set(3);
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

namespace {

enum LampState : int32_t { LAMP_UNFOUND = 0, LAMP_DARK = 3, LAMP_WHITE = 4, LAMP_LIGHT_UP = 5, LAMP_LIT = 6 };

}  // namespace

const GachaCutsceneLayer::LampLook GachaCutsceneLayer::STAGE_BACK{"pq_Stage_bNode", "StageImage",
                                                                  "StageImage_grayscaled", "StageColorLoop", 1};
const GachaCutsceneLayer::LampLook GachaCutsceneLayer::BOOTH{"pq_DJBooth", "normal", "color", "BoothColorLoop", 4};

void GachaCutsceneLayer::_runLamps(float dt)
{
    _runLamp(_stageB, STAGE_BACK, dt);
    _runLamp(_booth, BOOTH, dt);
}

void GachaCutsceneLayer::_runLamp(Lamp& lamp, const LampLook& look, float dt)
{
    lamp.tick(dt);
    const auto showLook = [&lamp, &look](bool white) {
        if (Node* plain = Pemo::tryFindNodeByName(lamp.node, look.whiteLook))
            plain->setVisible(white);
        if (Node* coloured = Pemo::tryFindNodeByName(lamp.node, look.colourLook))
            coloured->setVisible(!white);
    };
    for (int32_t guard = 0; guard < 4; ++guard) {
        switch (lamp.state()) {
        case LAMP_DARK:
            if (lamp.timeline)
                lamp.timeline->pauseAt(0);
            showLook(true);
            lamp.set(LAMP_WHITE);
            continue;
        case LAMP_WHITE:
            if (lamp.command == 5 || _lights.on) {
                lamp.command = 0;
                lamp.set(LAMP_LIGHT_UP);
                continue;
            }
            _ride(lamp.timeline, look.idleBeats);
            _tint(lamp.node, WHITE);
            return;
        case LAMP_LIGHT_UP:
            if (lamp.timeline)
                lamp.timeline->play(look.loop, true);
            lamp.set(LAMP_LIT);
            continue;
        case LAMP_LIT:
            if (lamp.command == 3 || !_lights.on) {
                lamp.command = 0;
                lamp.set(LAMP_DARK);
                continue;
            }
            _ride(lamp.timeline, _lights.doubleSpeed ? 2 : 4);
            _tint(lamp.node, _lights.output);
            showLook(_lights.white);
            return;
        default:
            lamp.node = _tryFind(look.node);
            lamp.timeline = lamp.node ? LayoutCache::getTimelineFromNode(lamp.node) : nullptr;
            lamp.set(LAMP_DARK);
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
    _neon.ridden.clear();
}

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
    if (!_neon.move1Started) {
        _neon.move1Started = true;
        _playNeon("pq_Neon3", "Move1", true, false);
    }
}

void GachaCutsceneLayer::_runNeon(float dt)
{
    SmallMachine& m = _neon;
    m.tick(dt);
    for (int32_t guard = 0; guard < 4; ++guard) {
        switch (m.state()) {
        case 2:
            if (m.command == 3 || m.command == 5 || m.command == 7 || m.command == 9) {
                m.set(std::exchange(m.command, 0));
                continue;
            }
            return;
        case 3:
            _darkenNeon();
            m.set(4);
            continue;
        case 5:
            _switchOnNeon();
            m.set(6);
            continue;
        case 4:
        case 6:
            // Standing, white while dark and in the lights' colour once switched on, until the lights come on.
            if (m.command != 0) {
                m.set(2);
                continue;
            }
            if (_lights.on) {
                m.set(7);
                continue;
            }
            _tintNeon(m.state() == 4 ? WHITE : _lights.output);
            return;
        case 7:
            _switchNeonSet(1);
            _playNeon("pq_Neon1", "Move2", true, true);
            _playNeon("pq_Neon2", "Move2", true, true);
            _playNeon("pq_Neon3", "Move1", true, true);
            m.set(8);
            continue;
        case 8:
            if (m.command != 0 || !_lights.on) {
                m.set(2);
                continue;
            }
            if (_lights.fever) {
                m.set(9);
                continue;
            }
            for (Timeline* timeline : _neon.ridden)
                _ride(timeline, _lights.doubleSpeed ? 1 : 2);
            _tintNeon(_lights.output);
            return;
        case 9:
            _switchNeonSet(2);
            for (const char* name : {"Neon_r1", "Neon_r1_0", "Neon_r2", "Neon_r2_0", "Neon_r3", "Neon_r3_0"})
                _playNeon(name, "Move3", true, true);
            m.set(10);
            continue;
        case 10:
            if (m.command != 0 || !_lights.fever) {
                m.set(2);
                continue;
            }
            for (Timeline* timeline : _neon.ridden)
                _ride(timeline, _lights.doubleSpeed ? 2 : 14);
            return;
        case 11: return;
        default:
            _buildNeon();
            m.set(2);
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
            const auto choice = static_cast<size_t>(Random::shared().integer(0, 0x7fffffff) % 4);
            Node* layout = LayoutCache::createNodeAndTimeline(AUDIENCE_LAYOUTS[choice]);
            if (!layout)
                continue;
            Member& member = line.members[k];
            member.timeline = LayoutCache::getTimelineFromNode(layout);
            Node* first = nullptr;
            Node* second = nullptr;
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
            pen.row = pen.phase = static_cast<float>(row);
            pen.colorA = odd ? PEN_RED : PEN_BLUE;
            pen.colorB = odd ? PEN_BLUE : PEN_RED;
            pen.random = PEN_RANDOM[static_cast<size_t>(std::floor(Rand48::shared().unit() * 6))];
            if (i >= 1 && i <= 18) {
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

void GachaCutsceneLayer::_rideAudience(float beats, float target, float speedUp)
{
    _everyMember([&](Member& member) {
        if (_clock.baseTempo != 0)
            Pemo::rideTheBeat(member.timeline, _clock.baseTempo * speedUp, beats, static_cast<float>(_clock.time),
                              member.beatOffset);
        member.targetOffset = target;
    });
}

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
        member.timeline->setCurrentFrame(range.start +
                                         static_cast<int32_t>((range.end - range.start) * Random::shared().real()));
        member.timeline->setSpeed(0.75f + 0.5f * Random::shared().real());
    });
}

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
                pen->hue = wrapped(pen->hue + dt * 600.0, 360);
                _tint(pen->node, Hsv{pen->hue, pen->saturation, pen->value}.toRgb());
            }
        });
    }
}

float GachaCutsceneLayer::_poseSpeed() const
{
    const int32_t rarity = _current.rarity;
    return rarity <= 2 && rarity >= 1 ? 1.0f : rarity == 3 ? 2.0f : rarity >= 4 && rarity <= 5 ? 3.0f : 0;
}

bool GachaCutsceneLayer::_audienceCommanded()
{
    if (_audience.command == 0)
        return false;
    _audience.set(1);
    return true;
}

bool GachaCutsceneLayer::_audienceWarmUp()
{
    SmallMachine& m = _audience;
    switch (m.state()) {
    case 1:
        if (m.command == 2 || m.command == 4 || m.command == 6 || m.command == 8 || m.command == 12 ||
            m.command == 14) {
            m.set(std::exchange(m.command, 0));
            return true;
        }
        return false;
    case 2:
        _idleAudience();
        m.set(3);
        return true;
    case 3:
    case 5: return _audienceCommanded();
    case 4:
        _playAudience(nullptr, false, 3.0f);
        m.set(5);
        return true;
    case 6:
        _playAudience("1beat", false, 1.0f);
        m.set(7);
        return true;
    default:  // 7: on the beat until the bar changes
        _rideAudience(1, 0);
        if (!_clock.barChanged)
            return false;
        m.set(8);
        return true;
    }
}

bool GachaCutsceneLayer::_audienceRhythm(float dt)
{
    SmallMachine& m = _audience;
    switch (m.state()) {
    case 8:
    case 10:
    case 12:
        _playAudience("Rhythm", true);
        m.set(m.state() + 1);
        return true;
    case 9:
        if (_audience.boost > 0) {
            m.set(10);
            return true;
        }
        _rideAudience(1, 0.25f);
        return _audienceCommanded();
    case 11:
        if (_audience.boost > dt) {
            _audience.boost -= dt;
            _rideAudience(1, 0.25f, 1.75f);
            return false;
        }
        _audience.boost = 0;
        m.set(8);
        return true;
    default:  // 13: on the beat until the bar changes
        _rideAudience(1, 0.25f);
        if (!_clock.barChanged)
            return false;
        m.set(14);
        return true;
    }
}

bool GachaCutsceneLayer::_audienceHeat(float dt)
{
    SmallMachine& m = _audience;
    switch (m.state()) {
    case 14:
        _playAudience("heatup_idling", true, 1.0f);
        m.set(15);
        return true;
    case 15:
        if (_audience.signaturePose) {
            m.set(16);
            return true;
        }
        _cheerAudience();
        return _audienceCommanded();
    case 16:
        if (const float speed = _poseSpeed(); speed != 0)
            _playAudience(nullptr, false, speed);
        m.set(17);
        return true;
    case 17:
        if (!_audience.signaturePose) {
            m.set(14);
            return true;
        }
        _poseAudience(dt);
        return false;
    case 18: return false;
    default: m.set(1); return true;
    }
}

void GachaCutsceneLayer::_runAudience(float dt)
{
    if (_lights.state >= 10 && _lights.state <= 13)
        _audience.intensity = 1;
    else if (_lights.state >= 14 && _lights.state <= 17)
        _audience.intensity = 2;
    else if (_lights.state >= 18 && _lights.state <= 21)
        _audience.intensity = 3;
    _audience.tick(dt);
    // Up to bar 1 it warms up; then it claps to the rhythm, with a boost when the cheer comes; then it heats up and
    // poses for each result. A command sends it back to its first step, which takes the command up.
    for (int32_t guard = 0; guard < 4; ++guard) {
        const int32_t state = _audience.state();
        const bool again = state >= 1 && state <= 7    ? _audienceWarmUp()
                           : state >= 8 && state <= 13 ? _audienceRhythm(dt)
                                                       : _audienceHeat(dt);
        if (!again)
            return;
    }
}

void GachaCutsceneLayer::_penlights(float dt)
{
    for (Row& row : _audience.rows) {
        for (Member& member : row.members) {
            if (member.beatOffset < member.targetOffset)
                member.beatOffset += 0.2f;
            if (member.beatOffset > member.targetOffset)
                member.beatOffset -= 0.2f;
            for (int32_t which = 0; which < 2; ++which) {
                Penlight* pen = which == 0 ? member.first : member.second;
                if (!pen || !pen->node)
                    continue;
                if (!_audience.signaturePose) {
                    pen->node->setScaleX(1);
                    pen->node->setScaleY(1);
                    continue;
                }
                pen->phase = static_cast<float>(wrapped(pen->phase - dt * 60 * 0.4f, 6));
                const auto index = static_cast<int32_t>(pen->phase);
                const float f = pen->phase - static_cast<float>(index);
                const SwingKey& k0 = SWING[index % 6];
                const SwingKey& k1 = SWING[(index + 1) % 6];
                const float sign = which == 0 ? 1.0f : -1.0f;
                pen->node->setRotation(sign * (k1.firstRotation * f + k0.firstRotation * (1 - f)));
                pen->node->setScaleX(k1.scaleX * f + k0.scaleX * (1 - f));
                pen->node->setScaleY(k1.scaleY * f + k0.scaleY * (1 - f));
            }
        }
    }
}
