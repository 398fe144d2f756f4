/*
 * Draws the built layouts that match a pattern onto contact sheets and saves them as PNG files, or
 * with --by-hand only lists matching lines of a report. main finds the files, prepares the search
 * path, the layout readers and an empty scene, and then passes the names through fillSheets and
 * saveSheets. The names of written pictures go to stdout and complaints to stderr. A drawing run
 * succeeds only if at least one sheet was made and each was saved.
 */
#include "ContactSheet.h"
#include "engine/services/Config.h"
#include "engine/services/Files.h"
#include "engine/services/Misses.h"
#include "ui/nodes/LayoutReaders.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>
#include <fnmatch.h>
#include <fstream>

namespace fs = std::filesystem;
using namespace engine;

namespace {

constexpr Size CONTACT_CELL(450, 660);
// Exhibit::load cuts its bounds to 1700 by 2400, so nothing is scaled down in a cell this large.
constexpr Size FULL_SIZE_CELL(4000, 4000);

/// The pattern may match anywhere in a layout's path.
std::vector<std::string> findLayouts(const fs::path& folder, const std::string& pattern)
{
    std::vector<std::string> files;
    std::error_code noFolder;
    // Given an error code, the iterator starts at its end when the folder cannot be opened, and
    // main then reports that no layout matches.
    for (const auto& entry : fs::recursive_directory_iterator(folder, noFolder)) {
        const std::string file = entry.path().lexically_relative(folder).string();
        // Generated layouts are pieces of others, and are seen in those.
        const bool isLayout = file.ends_with(".csb") && !file.starts_with("generated/");
        // Without flags, * matches a slash as well, so "shop" finds both "shop/main.csb" and
        // "ui/shop_item.csb". An empty pattern becomes "**" and finds every layout.
        if (isLayout && fnmatch(("*" + pattern + "*").c_str(), file.c_str(), 0) == 0)
            files.push_back(file);
    }
    // Directory iteration promises no order; sorting gives the sheets the same layouts on each
    // run.
    std::ranges::sort(files);
    return files;
}

std::vector<gallery::ContactSheet> fillSheets(const std::vector<std::string>& files, const gallery::Pose& pose,
                                              Size cell)
{
    std::vector<gallery::ContactSheet> sheets;
    for (const std::string& file : files) {
        const auto exhibit = gallery::Exhibit::load(file, pose);
        // The last sheet is tried first. If there is none or it is full, the exhibit goes to a new
        // one, where the first add cannot fail.
        if (exhibit && (sheets.empty() || !sheets.back().add(*exhibit)))
            sheets.emplace_back(cell).add(*exhibit);
        // Taken after each file, so that a miss is printed beside the layout that caused it, even
        // one that could not be loaded.
        for (const Miss& miss : Misses::take())
            fmt::print(stderr, "{}: missing {} {}\n", file, miss.kind, miss.name);
    }
    return sheets;
}

bool saveSheets(const std::vector<gallery::ContactSheet>& sheets, const fs::path& folder, const std::string& stem)
{
    Files::createDirectory(folder);
    for (size_t i = 0; i < sheets.size(); ++i) {
        // Sheets count from 1, as in "sheet-01.png". A stem comes only with a single layout, which
        // fills at most one sheet, so its name is not written twice.
        const fs::path file = folder / (stem.empty() ? fmt::format("sheet-{:02}.png", i + 1) : stem + ".png");
        if (!sheets[i].draw().savePng(file.string())) {
            fmt::print(stderr, "cannot write {}\n", file.string());
            return false;
        }
        fmt::print("{}\n", file.string());
    }
    // No sheets at all means that no layout could be loaded, which counts as a failure.
    return !sheets.empty();
}

/// The content tool notes these as it compiles.
int listPlacedByHand(const fs::path& report, const std::string& pattern)
{
    std::ifstream lines(report);
    if (!lines) {
        fmt::print(stderr, "{} is missing: build the content first\n", report.string());
        return EXIT_FAILURE;
    }
    int32_t count = 0;
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && fnmatch(("*" + pattern + "*").c_str(), line.c_str(), 0) == 0) {
            fmt::print("{}\n", line);
            ++count;
        }
    }
    // The count goes to stderr, which leaves stdout with nothing but the matching lines.
    fmt::print(stderr, "{} layouts are placed by hand\n", count);
    return EXIT_SUCCESS;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string pattern;
    fs::path output;
    fs::path content = Config::path(Config::ASSET_FOLDER).parent_path() / "files";
    gallery::Pose pose;
    bool fullSize = false;

    CLI::App command("Draws built layouts onto contact sheets; a single one is drawn at full size.");
    command.add_option("glob", pattern, "What a layout's path must contain; * and ? are wildcards");
    bool byHand = false;
    command.add_flag("--by-hand", byHand, "List the layouts that no row, column or grid arranges, and draw nothing");
    auto* outOption = command.add_option("--out", output, "The folder for the pictures");
    command.add_option("--animation", pose.animation, "The animation whose end is drawn, in place of the opening one");
    command.add_option("--frame", pose.frame,
                       "The frame to draw, counted from the start of --animation if it is given");
    command.add_flag("--full", fullSize, "Never scale a layout down");
    command.add_option("--content", content, "The folder of built files");
    CLI11_PARSE(command, argc, argv);
    if (byHand)
        return listPlacedByHand(content.parent_path() / "reports" / "layouts-placed-by-hand.txt", pattern);
    // Checked here and not by the parser, because --by-hand does without a folder.
    if (outOption->count() == 0) {
        fmt::print(stderr, "--out is required\n");
        return EXIT_FAILURE;
    }

    const std::vector<std::string> files = findLayouts(content, pattern);
    if (files.empty()) {
        fmt::print(stderr, "no layout in {} matches \"{}\"\n", content.string(), pattern);
        return EXIT_FAILURE;
    }

    Files::addSearchPath(fs::absolute(content).string(), true);
    registerLayoutReaders();
    // Exhibit::load and ContactSheet::draw both add to the running scene, so an empty one is put
    // in place before either is called.
    director().replaceScene(Scene::create());
    director().step(director().getFrameInterval());

    const bool single = files.size() == 1;
    const bool saved = saveSheets(fillSheets(files, pose, single || fullSize ? FULL_SIZE_CELL : CONTACT_CELL), output,
                                  single ? fs::path(files.front()).stem().string() : "");
    // The sheets were temporaries of the statement above, so they have let go of their nodes
    // before the director is reset.
    director().reset();
    return saved ? EXIT_SUCCESS : EXIT_FAILURE;
}
