/*
 * Chooses a label's font size by looking up its text in the master data for a given screen. The
 * public functions differ only in how the text gets into the node; all end in fitSize.
 */
#include "ui/text/FittedText.h"

#include "base/text/StringFormatter.h"
#include "data/master/ConstData.h"
#include "engine/widgets/Text.h"
#include "ui/nodes/Element.h"

namespace ui {
namespace {

void fitSize(const Element& node, int32_t screen, const std::string& text)
{
    const int32_t size =
        ConstData::getInstance()->getTextSizeFromString(static_cast<eTextSizeVariableScreenId>(screen), text);
    // A size of 0 or less, or a node that is no text widget, leaves the font size alone.
    if (auto* label = node.as<engine::Text>(); label && size > 0)
        label->setFontSize(static_cast<float>(size));
}

}  // namespace

void fitText(const Element& node, int32_t screen, const std::string& text)
{
    node.setText(text);
    fitSize(node, screen, text);
}

void formatInto(const Element& node, int32_t screen, const std::string& text)
{
    StringFormatter formatter;
    formatter.setFontColor(engine::colors::black);
    formatter.replaceAndSetLetterFormat(node, text);
    // The lookup gets the text with its inline marks, not the text as shown.
    fitSize(node, screen, text);
}

void fitShownText(engine::Text* label, int32_t screen)
{
    if (label)
        fitSize(label, screen, label->getString());
}

}  // namespace ui
