// Each effect that skills show on their targets and over the board, next to the booths' gauge flare.

#include "engine/text/FontConfig.h"
#include "journeys/runner/TestScene.h"
#include "ui/nodes/LayoutCache.h"

using namespace engine;

namespace {

const journey::TestScene skillEffects("skill-effects", [](Layer& layer) {
    struct Shown {
        const char* layout;
        const char* animation;
        bool loops;
    };
    const Shown effects[] = {
        {"skill/csd/ef_strike.csb", "play", true}, {"skill/csd/ef_heal.csb", "play", true},
        {"skill/csd/ef_power.csb", "loop", true},  {"skill/csd/ef_weaken.csb", "loop", true},
        {"skill/csd/ef_guard.csb", "loop", true},  {"skill/csd/guard01.csb", "play", true},
        {"skill/csd/guard02.csb", "play", true},   {"stage/ui_05_pbooth_gauge.csb", "loop", true},
    };
    // The wash is added first, so it is drawn beneath the effects that follow, and it keeps its
    // default position.
    if (Node* wash = LayoutCache::createNodeAndTimeline("skill/csd/ef_recolour.csb")) {
        Timeline::of(wash)->play("loop", true);
        layer.addChild(wash);
    }
    // A layout that yields no node is skipped without moving the others: place and name both
    // follow the index, so effect_5 stays in its spot even if effect_4 is absent.
    for (size_t n = 0; n < std::size(effects); ++n) {
        Node* effect = LayoutCache::createNodeAndTimeline(effects[n].layout);
        if (!effect)
            continue;
        // Two columns, with whole-number division for the row: n = 5 gives x 160 + 320 = 480 and y
        // 960 - 2 * 240 = 480.
        effect->setPosition({160 + 320 * static_cast<float>(n % 2), 960 - 240 * static_cast<float>(n / 2)});
        effect->setName("effect_" + std::to_string(n));
        Timeline::of(effect)->play(effects[n].animation, effects[n].loops);
        layer.addChild(effect);
    }
});

}  // namespace
