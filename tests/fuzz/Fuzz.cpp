#include "Fuzz.h"

#include "support/Paths.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace fuzz {

std::vector<std::string> contentFiles(const std::filesystem::path& folder, std::string_view extension, size_t limit)
{
    std::vector<std::filesystem::path> paths;
    const std::filesystem::path root = support::contentFolder() / "files" / folder;
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root, error)) {
        if (entry.is_regular_file() && entry.path().extension() == extension)
            paths.push_back(entry.path());
    }
    std::ranges::sort(paths);
    if (paths.size() > limit)
        paths.resize(limit);
    std::vector<std::string> texts;
    for (const auto& path : paths)
        texts.push_back(fileText(path));
    return texts;
}

std::string fileText(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

}  // namespace fuzz

// libFuzzer's entry points. ORVN_FUZZ_SEEDS names a folder for the seeds: the target writes them there and ends, so
// that `./run fuzz` can start each corpus from them.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (const char* folder = std::getenv("ORVN_FUZZ_SEEDS")) {
        std::filesystem::create_directories(folder);
        int number = 0;
        for (const std::string& seed : fuzz::seeds()) {
            std::ofstream(std::filesystem::path(folder) / ("seed-" + std::to_string(number++)), std::ios::binary)
                << seed;
        }
        std::exit(0);
    }
    fuzz::setUp();
    // Before the singletons that setUp made are ended.
    std::atexit([] { fuzz::tearDown(); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::feed({reinterpret_cast<const char*>(data), size});
    return 0;
}
