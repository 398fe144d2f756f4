/*
 * Turns a journey file into one flat list of steps, in the order they are read. Each line is split
 * into words, then loses its leading player prefix, and an include is replaced on the spot by the
 * lines of its file, read by the same recursion. Failures to read or parse are thrown as Failure.
 */
#include "journeys/runner/Script.h"

#include "journeys/runner/Failure.h"
#include "support/Paths.h"

#include <fstream>
#include <iomanip>

namespace fs = std::filesystem;

namespace journey {
namespace {

// The journey file itself is at depth 0, so eight nested includes are read and a ninth is taken
// for a cycle.
constexpr int deepestInclude = 8;

// A file beside the including one wins over a shared one of the same name. If neither exists, the
// shared path comes back and opening it fails in appendLines.
fs::path findInclude(const fs::path& from, const std::string& name)
{
    const fs::path beside = from.parent_path() / name;
    return fs::exists(beside) ? beside : support::projectRoot() / "tests/journeys/shared" / name;
}

/// The lines of a file included by "A: include FILE" are steps of those players unless they name others.
void appendLines(const fs::path& file, int depth, std::vector<Line>& lines, uint32_t includedFor = 0)
{
    std::ifstream stream(file);
    if (!stream)
        throw Failure("cannot read {}", file.string());
    if (depth > deepestInclude)
        throw Failure("{} includes itself", file.string());

    std::string text;
    for (int number = 1; std::getline(stream, text); ++number) {
        std::vector<std::string> words = splitWords(text);
        if (words.empty())
            continue;
        // Players named on the line replace the inherited ones and are not added to them.
        uint32_t players = includedFor;
        if (const auto named = namedPlayers(words.front())) {
            players = *named;
            words.erase(words.begin());
            if (words.empty())
                throw Failure("{}:{} names players and no step", file.filename().string(), number);
        }
        if (words.size() == 2 && words[0] == "include")
            appendLines(findInclude(file, words[1]), depth + 1, lines, players);
        else
            lines.push_back({fmt::format("{}:{}", file.filename().string(), number), text, std::move(words), players});
    }
}

}  // namespace

std::optional<uint32_t> namedPlayers(const std::string& word)
{
    // "A:", "A,C:", "A,B,C,D:"
    if (word.size() < 2 || word.size() % 2 != 0)
        return std::nullopt;
    uint32_t players = 0;
    // For "A,C:", the pairs "A," and "C:" set bits 0 and 2, which gives 5.
    for (size_t index = 0; index < word.size(); index += 2) {
        const char name = word[index];
        const char after = word[index + 1];
        if (name < 'A' || name > 'D' || after != (index + 2 == word.size() ? ':' : ','))
            return std::nullopt;
        players |= uint32_t{1} << (name - 'A');
    }
    return players;
}

std::vector<std::string> splitWords(const std::string& text)
{
    std::istringstream stream(text);
    std::vector<std::string> words;
    // A "#" ends the line only where a word would begin, so x#1 and "a #b" stay whole.
    for (std::string word; (stream >> std::ws).peek() != '#' && stream >> std::quoted(word);)
        words.push_back(word);
    return words;
}

std::vector<Line> readScript(const fs::path& file)
{
    std::vector<Line> lines;
    appendLines(file, 0, lines);
    return lines;
}

}  // namespace journey
