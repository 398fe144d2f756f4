#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace journey {

struct Line {
    std::string place;  ///< "file:number"
    std::string text;
    std::vector<std::string> words;
    /// In a journey with several games, the games that a line names ("B:", "A,C:"), a bit for each from A; 0 for all.
    uint32_t players = 0;
};

/// The players of "A,C:", or nothing for a word that names none.
std::optional<uint32_t> namedPlayers(const std::string& word);

/// The steps of a journey file, without comments and with its includes spliced in.
std::vector<Line> readScript(const std::filesystem::path& file);

/// Splits at spaces outside double quotes, up to a "#".
std::vector<std::string> splitWords(const std::string& text);

}  // namespace journey
