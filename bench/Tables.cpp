/*
 * Measures how many times longer it takes to load a table of 100,000 stage records from a file
 * than to parse the same text with rapidjson alone. The text is built once and shared: the loader
 * reads it from a temporary folder, the parser from memory. The quotient of the two times becomes
 * a figure with a limit of 1.5.
 */
#include "Figures.h"
#include "data/json/Libraries.h"
#include "data/master/JsonSerializeRoot.h"
#include "data/master/records/StageRecords.h"
#include "engine/services/Files.h"
#include "support/Paths.h"

#include <fmt/format.h>

namespace {

constexpr int32_t RecordCount = 100'000;

std::string stageTable()
{
    std::vector<StageInfo> stages(RecordCount);
    for (int32_t id = 0; id < RecordCount; ++id) {
        stages[id] = {.stage_id = id,
                      .name = fmt::format("Paper Lantern Row {}", id),
                      .level = id % 70,
                      .luck_drop = id * 10,
                      .stage_hint = "The last boss is Water. Bring Soil dancers.",
                      .fever_file_name = "fever.xml"};
    }
    // Doubled braces are how fmt prints a single one.
    return fmt::format(R"({{"stage":{{"num_results":{},"entry":{}}}}})", RecordCount,
                       json::write(stages, json::Style::Compact));
}

double measureTables()
{
    const std::string text = stageTable();
    const support::TemporaryFolder folder;
    engine::Files::write(folder.path() / "stage.json", text);

    const double loading = bench::bestSeconds([&] {
        std::vector<StageInfo> stages;
        // The count is checked too, so that a partial load cannot pass for a fast one.
        if (!LoadJsonToVector("stage", folder.path().string(), stages) || stages.size() != RecordCount)
            throw std::runtime_error("The stage table did not load");
    });
    const double parsing = bench::bestSeconds([&] {
        rapidjson::Document document;
        if (document.Parse(text.c_str()).HasParseError())
            throw std::runtime_error("The stage table did not parse");
    });
    return loading / parsing;
}

const bench::Figure figure("tables_vs_parse", bench::atMost(1.5), measureTables);

}  // namespace
