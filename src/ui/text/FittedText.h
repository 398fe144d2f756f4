#pragma once

#include <cstdint>
#include <string>

namespace engine {
class Text;
}

namespace ui {

class Element;

/// Sets the text, then the font size that the master data gives a text of its length on that text-size screen; a
/// screen without a size for it keeps the layout's.
void fitText(const Element& node, int32_t screen, const std::string& text);
/// The same for a text with the game's inline marks, set through the string formatter in black.
void formatInto(const Element& node, int32_t screen, const std::string& text);
/// Sizes a label by the text that it shows already; nothing for none.
void fitShownText(engine::Text* label, int32_t screen);

}  // namespace ui
