/*
 * Small helpers for nodes, sprites, texts and scroll views, most of which accept a null target and
 * then do nothing. They keep no state of their own.
 */
#include "ui/pemo/nodes/NodeHelpers.h"

#include "data/master/ConstData.h"
#include "engine/services/Files.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Text.h"

using namespace engine;

namespace Pemo {
namespace {

constexpr Vec2 BAR_FROM_CORNER{14, 14};
constexpr float BAR_WIDTH = 8;

// Each level puts one more bar before its names: a root "a" with a child "b" gives "a", then "┃
// b".
std::string listFamily(const Node& node, const std::string& indent)
{
    std::string listing = indent + node.getName() + "\n";
    for (const Node* child : node.getChildren())
        listing += listFamily(*child, indent + "┃  ");
    return listing;
}

}  // namespace

Node* createNamedNode(const std::string& name)
{
    Node* node = Node::create();
    node->setName(name);
    node->setCascadeColor(true);
    node->setCascadeOpacity(true);
    return node;
}

bool isVisibleNode(const Node* node)
{
    return node && node->isVisibleInTree();
}

float getGlobalScale(const Node* node)
{
    // Multiplies the scales up to the top, where the null parent counts as 1: a node at 0.5 under
    // a parent at 2 gives 1.
    return node ? node->getScale() * getGlobalScale(node->getParent()) : 1;
}

void setPngToSpriteSafely(Sprite* sprite, const std::string& file)
{
    if (sprite && !file.empty() && Files::exists(file))
        sprite->setPicture(file);
}

void setSpriteFrameByNameSafely(Sprite* sprite, const std::string& frameName)
{
    if (SpriteFrame* frame = spriteFrames().find(frameName); frame && sprite)
        sprite->setFrame(frame);
}

void setSuitableFontSize(Text* text, int32_t screenId, const std::string& string)
{
    if (!text)
        return;
    const auto screen = static_cast<eTextSizeVariableScreenId>(screenId);
    // A size of 0 or less means that the text keeps the font size it has.
    if (const int32_t size = ConstData::getInstance()->getTextSizeFromString(screen, string); size > 0)
        text->setFontSize(static_cast<float>(size));
}

void setStringWithSuitableFontSize(Text* text, int32_t screenId, const std::string& string)
{
    // The size is chosen from the new string, not from the one that the text still holds.
    setSuitableFontSize(text, screenId, string);
    if (text)
        text->setString(string);
}

void setupScrollbar(ScrollView* view, Vec2 offset)
{
    if (!view)
        return;
    // Assigned rather than added to, so a repeated call does not pile up: an offset of {2, 0}
    // gives {16, 14} each time.
    view->getBarStyle().fromCorner = BAR_FROM_CORNER + offset;
    view->getBarStyle().width = BAR_WIDTH;
}

std::string showWholeFamily(const Node* node)
{
    return node ? listFamily(*node, "") : "";
}

}  // namespace Pemo
