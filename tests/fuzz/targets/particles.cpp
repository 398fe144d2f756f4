// A particle file, as the packs deliver it: each input is one file, whose emitter runs for some frames on the scene and
// is drawn.

#include "Fuzz.h"

#include "engine/scene/ParticleSystem.h"
#include "engine/services/Misses.h"
#include "support/EngineTest.h"
#include "support/ScratchAssets.h"

#include <memory>

namespace {

constexpr const char* FILE_NAME = "fuzz.plist";
constexpr int32_t FRAMES = 4;

struct Device {
    support::HeadlessEngine headless;
    support::ScratchAssets files;
};

std::unique_ptr<Device> device;

}  // namespace

namespace fuzz {

std::vector<std::string> seeds()
{
    return {
        R"({"texture": "dot.png", "maxParticles": 40, "emissionRate": 70, "duration": 0.5, "life": [1, 0.5],
            "speed": [120, 30], "angle": [90, 45], "gravity": [0, -200], "startColor": [1, 0.8, 0.2, 1]})",
        // Figures that once made the emitter push particles until memory ran out.
        R"({"texture":"dot.png","maxParticles":20000000,"emissionRate":1e12})",
        R"({"texture": "dot.png", "maxParticles": 2147483647, "life": 0, "startSize": 1e38})",
        // Figures that float as infinities, and once drew NaN colours and lived for ever.
        R"({"texture": "dot.png", "startColor": [1e39, 1, 1, 1], "endColor": [-1e39, 0, 0, 0], "life": [1e39, 1e39]})",
        R"({"texture": "dot.png", "life": [1, 1e39], "startColorSpread": [0, 1e39, 0, 0]})",
    };
}

void setUp()
{
    device = std::make_unique<Device>();
    device->files.writePicture("dot.png", 2, 2, engine::colors::white);
}

void tearDown()
{
    device.reset();
}

void feed(std::string_view input)
{
    device->files.write(FILE_NAME, input);
    if (engine::ParticleSystem* emitter = engine::ParticleSystem::create(FILE_NAME)) {
        device->headless.show(emitter);
        emitter->setPosition(320, 568);
        for (int32_t frame = 0; frame < FRAMES; ++frame)
            engine::director().step(support::HeadlessEngine::frameTime);
        engine::director().capture();
        emitter->removeFromParent();
    }
    engine::director().step(support::HeadlessEngine::frameTime);  // lets go of what nothing holds
    engine::Misses::take();
}

}  // namespace fuzz
