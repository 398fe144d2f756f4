#pragma once

#include <span>
#include <string_view>
#include <vector>

namespace engine {

/// The characters of one line, without the break or the blanks that ended it.
struct TextLine {
    size_t begin = 0;
    size_t end = 0;
    float width = 0;
    bool splitsWord = false;  ///< a word was too long for a line of its own
};

enum class WrapMode { Word, Character };

/// Splits a text at its line feeds and wherever a line would grow wider than `maxWidth` (0: never). Japanese may break
/// between any two characters, except before closing and after opening marks. There is one advance per character.
std::vector<TextLine> breakLines(std::u32string_view text, std::span<const float> advances, float maxWidth,
                                 WrapMode mode);

}  // namespace engine
