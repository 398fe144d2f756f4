#pragma once

#include "engine/widgets/EditBox.h"

namespace engine {
class ScrollView;
class Text;
}  // namespace engine

enum class eTextSizeVariableScreenId : int32_t;

namespace Pemo {

using EditBox = engine::EditBox;

/// An empty node that passes its colour and opacity on to its children.
engine::Node* createNamedNode(const std::string& name);
/// Whether the node and all its ancestors are visible.
bool isVisibleNode(const engine::Node* node);
float getGlobalScale(const engine::Node* node);

/// These two leave the sprite as it is when there is no such file or frame.
void setPngToSpriteSafely(engine::Sprite* sprite, const std::string& file);
void setSpriteFrameByNameSafely(engine::Sprite* sprite, const std::string& frameName);

/// Takes the font size that the master data gives a text of that length on that screen, if it gives one.
void setSuitableFontSize(engine::Text* text, int32_t screenId, const std::string& string);
void setStringWithSuitableFontSize(engine::Text* text, int32_t screenId, const std::string& string);

inline void setSuitableFontSize(engine::Text* text, eTextSizeVariableScreenId screen, const std::string& string)
{
    setSuitableFontSize(text, static_cast<int32_t>(screen), string);
}

inline void setStringWithSuitableFontSize(engine::Text* text, eTextSizeVariableScreenId screen,
                                          const std::string& string)
{
    setStringWithSuitableFontSize(text, static_cast<int32_t>(screen), string);
}

/// The game's usual bar, moved inwards by the offset.
void setupScrollbar(engine::ScrollView* view, engine::Vec2 offset = {});

/// The subtree's names, one a line, for debugging.
std::string showWholeFamily(const engine::Node* node);

}  // namespace Pemo
