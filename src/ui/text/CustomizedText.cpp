/*
 * Shows text in which pronoun keys are swapped for resolved words and those words are coloured.
 * setString converts to UTF-16, runs each pronoun of the master data over the text while a
 * parallel list of tints is kept in step, hands the result to the base widget and then colours
 * single letters. The rest lets one widget take over the look of another: _copyStyle serves both
 * copySpecialProperties and standinUiText, while _copyPlacement is for the latter alone.
 */
#include "ui/text/CustomizedText.h"

#include "data/master/ConstData.h"
#include "data/master/MasterTables.h"
#include "engine/layout/ObjectFactory.h"
#include "engine/services/Utf.h"
#include "ui/text/CustomizedLabel.h"

namespace {

// The comma expression runs the registration during static initialisation and then yields true,
// which only gives the constant a value to hold.
const bool registered = (engine::ObjectFactory::add("CustomizedText", CustomizedText::createInstance), true);

/// A text with an optional colour for each of its units.
struct TintedText {
    std::u16string units;
    // Has one entry for each UTF-16 unit, so an index into one is valid in the other. An empty
    // entry leaves the letter in the widget's text colour.
    std::vector<std::optional<engine::Rgb>> tints;

    // Changes both lists by the same amount: putting 5 units in place of 3 makes each 2 longer,
    // and all 5 new entries carry the tint. Empty words just remove the key.
    void replace(size_t at, size_t count, const std::u16string& words, engine::Rgb tint)
    {
        units.replace(at, count, words);
        const auto gap = tints.erase(tints.begin() + at, tints.begin() + at + count);
        tints.insert(gap, words.size(), tint);
    }
};

void replacePronoun(TintedText& text, const PronounInfo& pronoun,
                    const std::function<std::string(const PronounInfo&)>& resolver)
{
    const std::u16string& key = pronoun.textU16;
    // An empty key would be found at every position, so the loop below would never come to an end.
    if (key.empty())
        return;
    for (size_t at = text.units.find(key); at != text.units.npos;) {
        const std::u16string words = resolver ? engine::utf::toUtf16(resolver(pronoun)) : u"";
        text.replace(at, key.size(), words, {pronoun.color_r, pronoun.color_g, pronoun.color_b});
        // The search goes on behind the inserted words, so words that contain their own key are
        // not replaced again. A key at 4 that became 5 units continues at 9.
        at = text.units.find(key, at + words.size());
    }
}

}  // namespace

CustomizedText::CustomizedText(bool useCustomizedLabel)
    : Text(useCustomizedLabel ? CustomizedLabel::create() : engine::Label::create())
{}

CustomizedText* CustomizedText::create(const std::string& text, const std::string& fontName, float fontSize,
                                       bool useCustomizedLabel)
{
    CustomizedText* widget = create(useCustomizedLabel);
    widget->setFont(fontName, fontSize);
    widget->setString(text);
    return widget;
}

void CustomizedText::setString(const std::string& text)
{
    TintedText tinted{engine::utf::toUtf16(text)};
    tinted.tints.resize(tinted.units.size());
    // Pronouns are applied in table order, so a later key is also looked for in the words that an
    // earlier one put in. Without master data the text stays as given.
    if (const ConstData* master = ConstData::getInstance()) {
        for (const PronounInfo& pronoun : master->tables().pronouns)
            replacePronoun(tinted, pronoun, _pronounResolver);
    }

    const std::string shown = engine::utf::toUtf8(tinted.units);
    // Compares the text after replacement, since that is what the widget stores and getString
    // returns.
    if (shown == getString())
        return;
    Text::setString(shown);
    // Letters are addressed by UTF-16 unit, like the tints, and can only be coloured once the
    // string is set. Units without a tint, or without a letter, are passed over.
    for (int32_t i = 0; i < std::ssize(tinted.tints); ++i) {
        if (engine::Node* letter = tinted.tints[i] ? getLetter(i) : nullptr)
            letter->setColor(*tinted.tints[i]);
    }
}

void CustomizedText::copySpecialProperties(const engine::Widget* widget)
{
    const auto* source = dynamic_cast<const CustomizedText*>(widget);
    if (!source)
        return;
    _copyStyle(*source);
    setString(source->getString());
    setContentSize(source->getContentSize());
}

void CustomizedText::standinUiText(engine::Node* node)
{
    auto* source = dynamic_cast<engine::Text*>(node);
    if (!source)
        return;
    setString(source->getString());
    // _copyStyle only turns effects on, so those this widget already has must go first.
    disableEffects();
    _copyStyle(*source);
    if (engine::Node* parent = source->getParent())
        parent->addChild(this);
    _copyPlacement(*source);

    // Runs over a copy of the list, so that handing the children over cannot disturb the loop.
    for (engine::Node* child : std::vector(source->getChildren()))
        addChild(child);
    setTag(source->getTag());
    setName(source->getName());
    // getName() already gives the source's old name here, so a source called "title" becomes
    // "title_original" and "title" now means this widget.
    source->setName(getName() + "_original");
    source->setEnabled(false);
    source->setVisible(false);
}

void CustomizedText::_copyStyle(const engine::Text& source)
{
    const engine::Label& label = *source.getRenderer();
    setFont(source.getFontName(), source.getFontSize());
    setPressZoomEnabled(source.isPressZoomEnabled());
    getLabelRenderer()->setOverflow(label.getOverflow());
    getLabelRenderer()->setWrapping(label.isWrapping());
    getLabelRenderer()->setLineSpacing(label.getLineSpacing());
    setTextAreaSize(source.getTextAreaSize());
    setAlignment(source.getHorizontalAlignment(), source.getVerticalAlignment());
    setTextColor(source.getTextColor());
    // Only one of the two is carried over, and glow wins if the label has both. The shadow is
    // independent of them.
    if (label.hasEffect(engine::TextEffect::Glow))
        enableGlow(label.getEffectColor());
    else if (label.hasEffect(engine::TextEffect::Outline))
        enableOutline(label.getEffectColor(), label.getOutlineSize());
    if (const auto& shadow = label.getShadow())
        enableShadow(shadow->color, shadow->offset, shadow->blur);
}

// Called after the widget has joined the source's parent, so the orders and position set here are
// the ones that stand.
void CustomizedText::_copyPlacement(const engine::Text& source)
{
    setLocalZOrder(source.getLocalZOrder());
    setGlobalZOrder(source.getGlobalZOrder());
    setScale(source.getScaleX(), source.getScaleY());
    setScaleZ(source.getScaleZ());
    setPosition(source.getPosition());
    setSkew(source.getSkew());
    setAnchorPoint(source.getAnchorPoint());
    setContentSize(source.getContentSize());
    setRotationSkew(source.getRotationSkew());
    setArrivalOrder(source.getArrivalOrder());
}
