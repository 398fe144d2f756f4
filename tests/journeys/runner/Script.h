#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace journey {

struct Line {
    std::string place;  ///< "file:number"
    std::string text;
    std::vector<std::string> words;
};

/// The steps of a journey file, without comments and with its includes spliced in.
std::vector<Line> readScript(const std::filesystem::path& file);

/// Splits at spaces outside double quotes, up to a "#".
std::vector<std::string> splitWords(const std::string& text);

}  // namespace journey
