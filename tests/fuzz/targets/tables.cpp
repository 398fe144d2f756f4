// A master table, as a downloaded pack holds it, loaded with the rest of the sample game's tables and looked into.

#include "Fuzz.h"

#include <memory>

#include "data/master/ConstData.h"
#include "support/MasterData.h"

#include <algorithm>

namespace {

/// The tables that the rest lean on most, and a few that only screens read.
const char* const tables[] = {"unit",        "skill",       "stage",
                              "item",        "accessory",   "m_awaken",
                              "unit_level",  "m_unit_exp",  "m_game_basic_info",
                              "ability",     "unit_rarity", "m_title",
                              "m_player_exp"};

std::unique_ptr<support::MasterData> master;

}  // namespace

namespace fuzz {

std::vector<std::string> seeds()
{
    std::vector<std::string> texts;
    for (const char* table : tables) {
        const std::string text = fileText(support::contentFolder() / "files/dat" / (std::string(table) + ".json"));
        if (!text.empty())
            texts.push_back(std::string(table) + "\n" + text);
    }
    // A number that once sent the parser's own conversion far outside its tables, in the first record.
    if (!texts.empty()) {
        std::string edge = texts.front();
        if (const size_t record = edge.find('{', edge.find("\"entry\"")); record != edge.npos) {
            edge.insert(record + 1, R"("n": 4.111111111111e-337, )");
            texts.push_back(std::move(edge));
        }
    }
    return texts;
}

void setUp()
{
    master = std::make_unique<support::MasterData>();
}

void tearDown()
{
    master.reset();
}

void feed(std::string_view input)
{
    const size_t end = input.find('\n');
    if (end == input.npos)
        return;
    const std::string table(input.substr(0, end));
    if (std::find(std::begin(tables), std::end(tables), table) == std::end(tables))
        return;
    if (master->write(table, std::string(input.substr(end + 1))).load()) {
        const ConstData& data = *ConstData::getInstance();
        for (int32_t id = 0; id < 8; ++id) {
            data.getUnitBase(id);
            data.getSkillBase(id);
            data.getAccessoryBase(id);
        }
    }
    master->restore(table);
}

}  // namespace fuzz
