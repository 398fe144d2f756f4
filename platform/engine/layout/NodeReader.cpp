/*
 * Creates the node that a description asks for and sets it up. NodeReader::read picks a maker by
 * the description's kind; the maker applies what is special to that type, and applyProperties then
 * adds what all nodes share, so the shared step has the last word. Sprites, labels and panels have
 * helpers of their own, which several makers use on the renderers inside their widgets.
 * NodeReader::fontConfigOf foretells the font that a text will ask for, so it must stay in step
 * with applyTextStyle.
 */
#include "engine/layout/NodeReader.h"

#include "engine/scene/ParticleSystem.h"
#include "engine/services/Files.h"
#include "engine/text/FontSizes.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/CheckBox.h"
#include "engine/widgets/ImageView.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/Text.h"

namespace engine {
namespace {

using Keys = const NodeDescription&;

// Turns a word into a value, taking the first choice that matches. An unknown word gives the
// fallback just as an absent key does, without a miss.
template <class T>
T choose(Keys keys, std::string_view key, T fallback, std::initializer_list<std::pair<std::string_view, T>> choices)
{
    const std::string name = keys.text(key);
    for (const auto& [choice, value] : choices) {
        if (choice == name)
            return value;
    }
    return fallback;
}

Blend blendOf(Keys keys)
{
    return choose(keys, "blend", Blend::Normal, {{"add", Blend::Additive}});
}

/// Passes a picture to a setter if the description names one.
template <class T, class Setter>
void applyPicture(T* node, Setter setter, Keys keys, std::string_view key)
{
    // Without a name the setter is not called, so the node keeps the picture state it was created
    // with.
    if (const std::string picture = keys.text(key); !picture.empty())
        (node->*setter)(picture);
}

void applySpriteLook(Sprite* sprite, Keys keys)
{
    sprite->setFlippedX(keys.flag("flipX"));
    sprite->setFlippedY(keys.flag("flipY"));
    sprite->setBlend(blendOf(keys));
}

void applyTextStyle(Label* label, Keys keys)
{
    // The outline comes before the font, so that only one atlas is asked for.
    if (keys.has("outline"))
        label->enableOutline(keys.object("outline").color("color", colors::black),
                             shownOutlineSize(keys.object("outline").integer("size", 2)));
    // The defaults, the default font, size 24 and outline 2, are repeated in fontConfigOf. If they
    // differed, glyphs would be prepared for an atlas that the label does not use.
    label->setFont(keys.has("font") ? keys.text("font") : defaultFontFile(), keys.number("fontSize", 24));
    label->setTextColor(keys.color("textColor"));
    label->setLineSpacing(keys.number("lineSpacing"));
    label->setLetterSpacing(keys.number("letterSpacing"));
    label->setWrapping(keys.flag("wrap", true));
    label->setBlend(blendOf(keys));
    // Absent or unknown alignments keep what the label already has.
    label->setAlignment(choose(keys, "align", label->getHorizontalAlignment(),
                               {{"left", HAlign::Left}, {"center", HAlign::Center}, {"right", HAlign::Right}}),
                        choose(keys, "valign", label->getVerticalAlignment(),
                               {{"top", VAlign::Top}, {"center", VAlign::Center}, {"bottom", VAlign::Bottom}}));
    // Shrink has no entry in the list because any other word, or none, leads to it.
    label->setOverflow(choose(keys, "overflow", Overflow::Shrink,
                              {{"none", Overflow::None}, {"clamp", Overflow::Clamp}, {"grow", Overflow::Grow}}));
    if (keys.has("glow"))
        label->enableGlow(keys.color("glow"));
    if (keys.has("shadow"))
        label->enableShadow(keys.object("shadow").color("color", colors::black),
                            keys.object("shadow").point("offset", {2, -2}));
    for (const auto& [key, effect] : {std::pair("bold", TextEffect::Bold), std::pair("italic", TextEffect::Italic),
                                      std::pair("underline", TextEffect::Underline)}) {
        if (keys.flag(key))
            label->enableEffect(effect);
    }
}

void applyPanelLook(Panel* panel, Keys keys)
{
    panel->setFill(keys.color("fill", colors::transparent));
    panel->setClippingEnabled(keys.flag("clip", panel->isClippingEnabled()));
    if (keys.has("picture"))
        panel->setBackground(keys.text("picture"), keys.insets("insets"));
}

// Takes the keys only to fit the table of makers in NodeReader::read.
Node* makeNode(Keys)
{
    return Node::create();
}

Node* makeSprite(Keys keys)
{
    Sprite* sprite = Sprite::create();
    applyPicture(sprite, &Sprite::setPicture, keys, "picture");
    applySpriteLook(sprite, keys);
    return sprite;
}

Node* makeImage(Keys keys)
{
    ImageView* image = ImageView::create();
    applyPicture(image, &ImageView::setPicture, keys, "picture");
    image->setInsets(keys.insets("insets"));
    applySpriteLook(image->getRenderer(), keys);
    return image;
}

Node* makeText(Keys keys)
{
    Text* text = Text::create();
    applyTextStyle(text->getRenderer(), keys);
    if (keys.has("size"))
        text->setFixedSize(keys.size("size"));
    text->setString(keys.text("text"));
    return text;
}

Node* makeButton(Keys keys)
{
    Button* button = Button::create();
    applyPicture(button, &Button::setPicture, keys, "picture");
    applyPicture(button, &Button::setPressedPicture, keys, "pressed");
    applyPicture(button, &Button::setDisabledPicture, keys, "disabled");
    button->setInsets(keys.insets("insets"));
    applySpriteLook(button->getRenderer(), keys);
    if (keys.has("title")) {
        // The title's style comes from its own object, with the same keys as a text node.
        applyTextStyle(button->getTitleLabel(), keys.object("title"));
        button->setTitle(keys.object("title").text("text"));
    }
    return button;
}

Node* makePanel(Keys keys)
{
    Panel* panel = Panel::create();
    applyPanelLook(panel, keys);
    return panel;
}

Node* makeScrollView(Keys keys)
{
    using enum ScrollView::Direction;
    // "size" is the visible window, "innerSize" the area that scrolls within it.
    ScrollView* view = ScrollView::create(keys.size("size"));
    applyPanelLook(view, keys);
    view->setDirection(choose(keys, "direction", Vertical, {{"horizontal", Horizontal}, {"both", Both}}));
    view->setInnerSize(keys.size("innerSize"));
    view->setBounceEnabled(keys.flag("bounce", true));
    view->setBarEnabled(keys.flag("bar", true));
    view->getBarStyle().color = keys.color("barColor", view->getBarStyle().color);
    return view;
}

Node* makeBar(Keys keys)
{
    LoadingBar* bar = LoadingBar::create();
    applyPicture(bar, &LoadingBar::setPicture, keys, "picture");
    bar->setInsets(keys.insets("insets"));
    bar->getRenderer()->setBlend(blendOf(keys));
    // A bar without a percent is full, whereas a slider without one starts at 0.
    bar->setPercent(keys.number("percent", 100));
    bar->setDirection(
        choose(keys, "direction", LoadingBar::Direction::Left, {{"right", LoadingBar::Direction::Right}}));
    return bar;
}

Node* makeSlider(Keys keys)
{
    Slider* slider = Slider::create();
    applyPicture(slider, &Slider::setTrackPicture, keys, "picture");
    applyPicture(slider, &Slider::setProgressPicture, keys, "progress");
    applyPicture(slider, &Slider::setThumbPicture, keys, "thumb");
    slider->setInsets(keys.insets("insets"));
    slider->setPercent(keys.integer("percent"));
    return slider;
}

Node* makeCheckBox(Keys keys)
{
    CheckBox* box = CheckBox::create();
    applyPicture(box, &CheckBox::setBoxPicture, keys, "picture");
    applyPicture(box, &CheckBox::setMarkPicture, keys, "mark");
    box->setSelected(keys.flag("selected"));
    return box;
}

Node* makeParticles(Keys keys)
{
    Node* particles = ParticleSystem::create(keys.text("file"));
    // An effect that cannot be created is replaced by a plain node, since a null here would make
    // TreeBuilder give up the whole layout. The node still takes its name, position and children.
    return particles ? particles : Node::create();
}

void applyWidgetProperties(Widget* widget, Keys keys)
{
    if (keys.has("size"))
        widget->setFixedSize(keys.size("size"));
    // Both flags fall back to the widget's present state, so a type that accepts touches by
    // default goes on doing so.
    widget->setTouchEnabled(keys.flag("touch", widget->isTouchEnabled()));
    widget->setUsable(keys.flag("enabled", widget->isEnabled()));
}

}  // namespace

Node* NodeReader::read(const NodeDescription& description)
{
    using Maker = Node* (*)(Keys);
    // The type is spelled out because it cannot be deduced from a null pointer and a list of
    // functions.
    const Maker maker = choose<Maker>(description, "kind", nullptr,
                                      {{"", makeNode},
                                       {"node", makeNode},
                                       {"sprite", makeSprite},
                                       {"image", makeImage},
                                       {"text", makeText},
                                       {"button", makeButton},
                                       {"panel", makePanel},
                                       {"scroll", makeScrollView},
                                       {"bar", makeBar},
                                       {"slider", makeSlider},
                                       {"check", makeCheckBox},
                                       {"particles", makeParticles}});
    // A kind that is not in the table gives null, which fails the layout being built.
    Node* node = maker ? maker(description) : nullptr;
    if (node)
        applyProperties(node, description);
    return node;
}

FontConfig NodeReader::fontConfigOf(const NodeDescription& keys)
{
    // As applyTextStyle and the label make it: a name that is no file stands for the system font, which glows not.
    const std::string name = keys.has("font") ? keys.text("font") : defaultFontFile();
    // The file is checked here so that the prepared glyphs belong to the font that will really be
    // drawn.
    const bool isSystemFont = name.empty() || !Files::exists(name);
    FontConfig config;
    config.file = isSystemFont ? defaultFontFile() : name;
    config.size = shownFontSize(keys.number("fontSize", 24));
    if (keys.has("outline"))
        config.outlineSize = shownOutlineSize(keys.object("outline").integer("size", 2));
    // Glow takes the place of the outline, but only with a font file: outline 2 and glow give an
    // outline size of 0 there, while the system font keeps its outline.
    if (keys.has("glow") && !isSystemFont)
        config.outlineSize = 0;
    return config;
}

// Nearly every fallback is the node's present value, so this may run twice on one node. That
// happens to the root of a nested layout: first with its own description, then with the outer one,
// which changes only the keys it names.
void NodeReader::applyProperties(Node* node, const NodeDescription& keys)
{
    if (keys.has("name"))
        node->setName(keys.text("name"));
    if (keys.has("custom"))
        node->setCustomProperty(keys.text("custom"));
    // A widget's size is fixed through its own setter; other nodes take theirs as the content
    // size.
    if (auto* widget = dynamic_cast<Widget*>(node))
        applyWidgetProperties(widget, keys);
    else if (keys.has("size"))
        node->setContentSize(keys.size("size"));

    const Vec2 scale = keys.point("scale", {node->getScaleX(), node->getScaleY()});
    node->setScale(scale.x, scale.y);
    node->setTag(keys.integer("tag", node->getTag()));
    node->setPosition(keys.point("position", node->getPosition()));
    node->setSkew(keys.point("skew", node->getSkew()));
    node->setRotation(keys.number("rotation", node->getRotation()));
    node->setAnchorPoint(keys.point("anchor", node->getAnchorPoint()));
    node->setLocalZOrder(keys.integer("z", node->getLocalZOrder()));
    node->setVisible(keys.flag("visible", node->isVisible()));
    node->setCascadeColor(true);
    node->setCascadeOpacity(true);
    // Only the three colour channels are used; alpha in the text has no effect, as opacity has its
    // own key.
    node->setColor(keys.color("color", node->getColor()).rgb());
    // Clamped before narrowing, so that 300 becomes 255; the cast alone would wrap it to 44.
    node->setOpacity(static_cast<uint8_t>(std::clamp(keys.integer("opacity", node->getOpacity()), 0, 255)));
}

}  // namespace engine
