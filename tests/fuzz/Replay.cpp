// Stands in for libFuzzer where the compiler has none: feeds the seeds, then damaged copies of them for as many seconds
// as it is given. The input being read is kept in a file, so that whatever stops the program leaves it behind.

#include "Fuzz.h"

#include <chrono>
#include <cstring>
#include <fmt/format.h>
#include <fstream>
#include <random>

// Fuzz.cpp defines both, but Fuzz.h does not declare them, so they are declared here with the same
// C linkage.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

/// The changes that find most: bits and bytes, numbers at their edges, cuts, copies and seeds spliced together.
std::string mutate(std::string input, const std::vector<std::string>& seeds, std::mt19937& random)
{
    // These include the limits of 32-bit and 64-bit signed integers, 2^32, a number too large for
    // a double (1e309) and two bytes that are not valid UTF-8.
    static const char* const edges[] = {"0",    "-1",    "2147483647", "-2147483648", "9223372036854775807",
                                        "1e30", "1e309", "-0",         "4294967296",  "null",
                                        "\"\"", "[]",    "{}",         "\xff\xfe"};
    // Gives 0 to count - 1, and 0 for a count of 0, where the remainder would be undefined.
    const auto below = [&](size_t count) { return count == 0 ? size_t{0} : random() % count; };
    const int changes = 1 + static_cast<int>(below(8));
    for (int change = 0; change < changes; ++change) {
        // Drawn anew for each change, since the one before may have altered the length. It may
        // equal the length, which insert, erase and resize all accept as the end.
        const size_t at = below(input.size() + 1);
        switch (below(8)) {
        case 0:
            // An empty string has no byte to change; writing over its terminator would be
            // undefined.
            if (!input.empty())
                input[below(input.size())] ^= static_cast<char>(1 << below(8));
            break;
        case 1:
            if (!input.empty())
                input[below(input.size())] = static_cast<char>(random());
            break;
        case 2: input.insert(at, 1, static_cast<char>(random())); break;
        case 3: input.erase(at, below(16)); break;
        case 4: input.insert(at, edges[below(std::size(edges))]); break;
        case 5: input.resize(at); break;
        case 6: {
            const size_t from = below(input.size() + 1);
            // substr makes a copy first, so the input can be inserted into itself; it also stops
            // at the end if fewer bytes are left.
            input.insert(at, input.substr(from, below(64)));
            break;
        }
        default: {
            const std::string& other = seeds[below(seeds.size())];
            const size_t from = below(other.size() + 1);
            input.insert(at, other.substr(from, below(256)));
            break;
        }
        }
    }
    return input.size() > (1u << 20) ? input.substr(0, 1u << 20) : input;
}

void feed(const std::string& input, const std::filesystem::path& kept)
{
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // input is read.
    if (!kept.empty())
        std::ofstream(kept, std::ios::binary | std::ios::trunc) << input;
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(input.data()), input.size());
}

}  // namespace

int main(int argc, char** argv)
{
    double seconds = 2;
    std::filesystem::path kept;
    // Options come in pairs of name and value. Unknown pairs are skipped, and a last name without
    // a value is ignored.
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--seconds") == 0)
            seconds = std::stod(argv[i + 1]);
        else if (std::strcmp(argv[i], "--keep") == 0)
            kept = argv[i + 1];
    }
    if (!kept.empty())
        std::filesystem::create_directories(kept.parent_path());

    // Runs the target's setUp and registers its tearDown, so it must come before the first feed.
    // With ORVN_FUZZ_SEEDS set, it writes the seeds and exits here.
    LLVMFuzzerInitialize(&argc, &argv);
    const std::vector<std::string> seeds = fuzz::seeds();
    if (seeds.empty()) {
        fmt::print(stderr, "no seeds\n");
        return 1;
    }
    for (const std::string& seed : seeds)
        feed(seed, kept);

    // A fixed start gives the same sequence of mutations on each run; only how far it gets depends
    // on the time.
    std::mt19937 random(1);
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    size_t runs = seeds.size();
    // The clock is read between inputs, so a slow one may overrun the limit.
    while (std::chrono::steady_clock::now() < end) {
        feed(mutate(seeds[random() % seeds.size()], seeds, random), kept);
        ++runs;
    }
    if (!kept.empty())
        std::filesystem::remove(kept);
    fmt::print("{} inputs, {} of them seeds\n", runs, seeds.size());
    return 0;
}
