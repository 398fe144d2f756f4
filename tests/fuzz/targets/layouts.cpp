// A compiled layout, as the packs deliver it, built into its node tree with its timeline running, and drawn.

#include "Fuzz.h"

#include <fmt/format.h>

#include <memory>

#include "engine/layout/LayoutLoader.h"
#include "engine/services/Files.h"
#include "engine/services/Misses.h"
#include "engine/services/Utf.h"
#include "support/EngineTest.h"
#include "support/Paths.h"
#include "support/ScratchAssets.h"

namespace {

struct Device {
    support::HeadlessEngine headless;
    support::ScratchAssets files;
};

std::unique_ptr<Device> device;

}  // namespace

namespace fuzz {

std::vector<std::string> seeds()
{
    std::vector<std::string> layouts = contentFiles("menu", ".csb", 48);
    for (std::string& stage : contentFiles("stage", ".csb", 16))
        layouts.push_back(std::move(stage));
    // A number that once sent the parser's own conversion far outside its tables.
    if (!layouts.empty()) {
        std::string edge = layouts.front();
        edge.insert(edge.find('{') + 1, R"("n": 4.111111111111e-337, )");
        layouts.push_back(std::move(edge));
    }
    // Outlines that once made a glyph's bitmap overflow its size, and the stroker its radius.
    layouts.emplace_back(R"({"root":{"kind":"text","text":"A","outline":{"size":20000}}})");
    layouts.emplace_back(R"({"root":{"kind":"text","text":"A","outline":{"size":40000000}}})");
    // Six thousand distinct ideographs, large and outlined, which once took a page of glyphs each.
    std::u32string characters;
    for (char32_t character = U'一'; characters.size() < 6000; ++character)
        characters += character;
    layouts.push_back(fmt::format(R"({{"root":{{"kind":"text","text":"{}","fontSize":200,"outline":{{"size":64}}}}}})",
                                  engine::utf::toUtf8(characters)));
    // A 16-bit PPM of 16 bytes as a sprite's picture once made the picture decoder read far past its end.
    layouts.emplace_back(R"({"root":{"children":[{"kind":"sprite","name":"Sprite","picture":"fuzz/p.ppm"}]}})");
    layouts.emplace_back(R"({"root":{"children":[{"kind":"image","name":"Image","picture":"fuzz/p.ppm"}]}})");
    return layouts;
}

void setUp()
{
    engine::Files::addSearchPath((support::contentFolder() / "files").string());
    device = std::make_unique<Device>();
    device->files.write("fuzz/p.ppm", "P6 4096 1 65535\n");
    // Makes the layouts' cache now, before tearDown is registered, so that it is still there when the device ends.
    engine::LayoutLoader::purge();
}

void tearDown()
{
    device.reset();
}

void feed(std::string_view input)
{
    // Parsed layouts are kept by name: each input is parsed afresh.
    engine::LayoutLoader::purge();
    if (engine::Node* root = engine::LayoutLoader::loadAnimated({"fuzz.csb", input})) {
        engine::director().getRunningScene()->addChild(root);
        for (int frame = 0; frame < 3; ++frame)
            engine::director().step(support::HeadlessEngine::frameTime);
        // Pictures are decoded, and letters drawn, when they are first rasterised.
        engine::director().capture();
        root->removeFromParent();
    }
    engine::director().step(support::HeadlessEngine::frameTime);  // lets go of what nothing holds
    engine::Misses::take();
}

}  // namespace fuzz
