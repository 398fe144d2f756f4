// A song's score curves, which the booths' lights follow: each input is one curve file, read through the song's index
// and asked for its volume round the whole loop, in and out of fever.

#include "Fuzz.h"

#include "screens/battle/crowd/BgmEqualizerManager.h"
#include "support/ScratchAssets.h"

#include <memory>

namespace {

constexpr const char* SONG = "fuzz_song";
constexpr const char* CURVE = "sound/json/fuzz_song_1.json";
constexpr float STEP_BEATS = 0.25f;

std::unique_ptr<support::ScratchAssets> files;

}  // namespace

namespace fuzz {

std::vector<std::string> seeds()
{
    std::vector<std::string> curves = contentFiles("sound/json", ".json", 16);
    curves.push_back(R"([{"time": 0, "volume": -2147483648}, {"time": 16, "volume": 2147483647}])");
    curves.push_back(R"({"fuzz_song_1": {"entry": [{"time": 31.5, "volume": 40}, {"volume": 90}], "num_results": 2}})");
    return curves;
}

void setUp()
{
    files = std::make_unique<support::ScratchAssets>();
    files->write(std::string("sound/json/") + SONG + ".json",
                 R"([{"id": 1, "fname": "fuzz_song_1"}, {"id": 11, "fname": "fuzz_song_1"}])");
}

void tearDown()
{
    files.reset();
}

void feed(std::string_view input)
{
    files->write(CURVE, input);
    BgmEqualizerManager equalizer;
    if (!equalizer.loadFromFilename(SONG))
        return;
    for (float time = -STEP_BEATS; time <= 2 * BgmEqualizerManager::LOOP_BEATS; time += STEP_BEATS) {
        equalizer.getVolume(1, time, false);
        equalizer.getVolume(1, time, true);
    }
}

}  // namespace fuzz
