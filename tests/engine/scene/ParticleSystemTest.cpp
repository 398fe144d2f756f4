#include "engine/scene/ParticleSystem.h"
#include "engine/services/Misses.h"
#include "support/EngineTest.h"
#include "support/ScratchAssets.h"

#include <gmock/gmock.h>

using namespace engine;
using testing::ElementsAre;

namespace {

class ParticleSystemTest : public testing::Test, public support::HeadlessEngine {
protected:
    ParticleSystemTest() : HeadlessEngine({100, 100}) { assets.writePicture("dot.png", 2, 2, colors::white); }

    support::ScratchAssets assets;
};

// Particle files come in downloaded packs. A figure of 1e39 is infinite as a float: a colour of it was NaN by the time
// it was drawn, and a life of it never ended. Such a file is refused where it is read.
TEST_F(ParticleSystemTest, AFileWithAFigureBeyondTheBoundIsRefused)
{
    const struct {
        const char* figures;
        bool read;
    } cases[] = {
        {R"("life": [0.5, 0.2], "speed": 1000000, "gravity": [-1000000, 0])", true},
        {R"("startColor": [1, 0.5, 0, 1], "endColorSpread": [0, 0, 0, 0.5], "duration": -1)", true},
        {R"("life": 1e39)", false},
        {R"("life": [1, -1e39])", false},
        {R"("startColor": [1e39, 1, 1, 1])", false},
        {R"("endColor": [1, 1, 1, -1e39])", false},
        {R"("startColorSpread": [0, 1e39, 0, 0])", false},
        {R"("startSize": 1e38)", false},
        {R"("duration": 1e39)", false},
        {R"("gravity": [0, 1000001])", false},
        {R"("positionSpread": [-1e300, 0])", false},
        {R"("endSpin": [0, "1e39"])", false},
        {R"("life": "nan")", false},
    };
    int32_t made = 0;
    for (const auto& c : cases) {
        const std::string name = "sparks" + std::to_string(++made) + ".plist";
        assets.write(name, std::string(R"({"texture": "dot.png", )") + c.figures + "}");
        Misses::take();
        ParticleSystem* sparks = ParticleSystem::create(name);
        ASSERT_EQ(sparks != nullptr, c.read) << c.figures;
        if (!sparks) {
            EXPECT_THAT(Misses::take(), ElementsAre(Miss{"particles", name})) << c.figures;
            continue;
        }
        show(sparks)->setPosition(50, 50);
        stepFrames(2);
        EXPECT_GT(sparks->getParticleCount(), 0u) << c.figures;
        EXPECT_GT(countDrawCalls(), 0) << c.figures;
        sparks->removeFromParent();
    }
}

}  // namespace
