#pragma once

#include "engine/base/Color.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

struct PronounInfo;

namespace engine {
class Node;
}

/// Fills the bracketed placeholders of a master-data text and turns "[color RRGGBB]...[/color]" into coloured letters.
class StringFormatterBase {
public:
    using ValueSource = std::function<std::string()>;

    /// A run of the text as it is shown.
    struct SplitData {
        std::u16string text;
        std::optional<engine::Rgb> color;
    };

    virtual ~StringFormatterBase() = default;

    /// Forgets the placeholders, the last text and the font colour.
    virtual void init();

    /// A key is the whole token, brackets included. The value of a key that is a pronoun takes the pronoun's colour.
    virtual void add(const std::string& key, ValueSource value);
    virtual void add(const std::u16string& key, ValueSource value);
    virtual void add(int32_t pronounId, ValueSource value);

    /// The text to show. Its colours are kept for `setLetterFormat`.
    virtual std::string replace(const std::string& text);

    /// Colours a label or text widget that shows the last text; does nothing to other nodes.
    virtual void setLetterFormat(engine::Node* node);
    virtual void replaceAndSetLetterFormat(engine::Node* node, const std::string& text);

    /// For the letters that the text gives no colour.
    void setFontColor(engine::Rgba color);

private:
    struct Placeholder {
        ValueSource value;
        const PronounInfo* pronoun = nullptr;
    };

    SplitData _substitute(const std::u16string& token) const;

    std::map<std::u16string, Placeholder> _placeholders;
    std::vector<SplitData> _segments;
    engine::Rgb _fontColor;
    bool _isFontColorSet = false;
};

/// "+5", "0", "-5".
std::string intToStringWithSign(int32_t value);

/// The digits alone.
std::string intToStringWithUnsign(int32_t value);
