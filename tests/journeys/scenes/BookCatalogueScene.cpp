// The character book over a catalogue of 600 dancers, for measuring how it scrolls.

#include "journeys/runner/TestScene.h"
#include "screens/charalist/CharacterListLayer.h"
#include "support/MasterData.h"

#include <fmt/format.h>

#include <memory>

using namespace engine;

namespace {

constexpr int32_t CATALOGUE = 600;

/// Dancers 1 to 600, each its own first form, of every attribute and rarity in turn; the rest as the sample's first.
std::vector<std::string> catalogue()
{
    std::vector<std::string> rows;
    for (int32_t id = 1; id <= CATALOGUE; ++id) {
        rows.push_back(fmt::format(R"("unit_id": {0}, "base_m_unit_id": {0}, "zukan_id": {0}, "attribute": {1},)"
                                   R"( "rarity": {2}, "display_flg": 1, "get_flg": 0, "evolution_ubid": 0)",
                                   id, (id - 1) % 4 + 1, 10 * ((id - 1) % 5 + 1)));
    }
    return rows;
}

const journey::TestScene bookCatalogue("book-catalogue", [](Layer& layer) {
    // The store stays the running one for the rest of the run.
    static std::unique_ptr<support::MasterData> master;
    master = std::make_unique<support::MasterData>();
    master->patch("unit", catalogue()).load();
    auto* book = engine::create<CharacterListLayer>();
    layer.addChild(book);
    book->initWithIntent(nullptr, nullptr);
});

}  // namespace
