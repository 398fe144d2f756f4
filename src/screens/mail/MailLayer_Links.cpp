// Addresses in a message text, between "<URL>" and "</URL>", become blue, underlined and tappable.

#include "engine/net/OpenUrl.h"
#include "engine/services/Utf.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Text.h"
#include "screens/mail/MailLayer.h"
#include "ui/nodes/NodeUtils.h"

#include <cmath>
#include <fmt/format.h>

using namespace engine;

namespace {

constexpr std::u16string_view OPENING_TAG = u"<URL>";
constexpr std::u16string_view CLOSING_TAG = u"</URL>";
constexpr Rgba LINK_COLOR{31, 111, 214, 255};
constexpr float TOUCH_MARGIN = 20;
/// Glyphs whose middles lie closer than this share a line, in font sizes: the ink of one line never spreads so far,
/// and the next line always lies further.
constexpr float SAME_LINE = 0.6f;

/// Where the overlays go: a scroll view keeps its content in its inner container.
Node* hostOf(Node* container)
{
    if (auto* view = dynamic_cast<ScrollView*>(container))
        return view->getInnerContainer();
    return container;
}

/// The letter's box in the host's space.
Rect boxIn(Node* host, Label* label, Node* letter)
{
    // The letter's box is in the label's space. Two opposite corners go through world space to the
    // host, which allows for shifts and scaling in between but expects no rotation.
    const Rect box = letter->getBoundingBox();
    const Vec2 low = host->toLocal(label->toWorld(box.origin));
    const Vec2 high = host->toLocal(label->toWorld(box.origin + Vec2(box.size.width, box.size.height)));
    return Rect(low, Size(high.x - low.x, high.y - low.y));
}

}  // namespace

// Takes the tags out of the text and returns the ranges they enclosed, counted in UTF-16 units
// with the end exclusive. "See <URL>ab</URL> now" becomes "See ab now" with the range 4 to 6.
std::vector<MailLayer::UrlReplace> MailLayer::takeUrlSpans(std::u16string& text)
{
    std::vector<UrlReplace> spans;
    while (true) {
        const size_t start = text.find(OPENING_TAG);
        if (start == text.npos)
            break;
        // Erased before the closing tag is looked for, so that end already counts without the
        // opening one.
        text.erase(start, OPENING_TAG.size());
        const size_t end = text.find(CLOSING_TAG);
        if (end == text.npos)
            break;
        text.erase(end, CLOSING_TAG.size());
        // A closing tag that stood before its opening one, or nothing between them, makes no link.
        if (end <= start)
            continue;
        UrlReplace span;
        span.start = static_cast<int32_t>(start);
        span.end = static_cast<int32_t>(end);
        span.url16 = text.substr(start, end - start);
        span.url = utf::toUtf8(span.url16);
        spans.push_back(std::move(span));
    }
    return spans;
}

// Cuts a link into runs that share a line. Both ends of a run are inclusive and count from the
// link's start. Middles of 100, 100, 70 and 70 with a limit of 14.4 give the runs 0 to 1 and 2 to
// 3. The limit arrives as lineHeight but is a fraction of the font size.
std::vector<MailLayer::LinkLine> MailLayer::splitLinkLines(const std::vector<std::optional<GlyphBox>>& glyphs,
                                                           float lineHeight)
{
    std::vector<LinkLine> lines;
    std::optional<int32_t> first;
    const auto count = static_cast<int32_t>(glyphs.size());
    for (int32_t index = 0; index < count; ++index) {
        const std::optional<GlyphBox>& glyph = glyphs[static_cast<size_t>(index)];
        if (!glyph)
            continue;
        if (!first)
            first = index;
        // A run also ends before an empty entry and at the end of the list. So a run holds no
        // character without a letter, and the boxes at its two ends are real ones.
        const std::optional<GlyphBox>* next = index + 1 < count ? &glyphs[static_cast<size_t>(index) + 1] : nullptr;
        if (next && *next && std::abs(glyph->middle - (*next)->middle) < lineHeight)
            continue;
        lines.push_back({*first, index});
        first.reset();
    }
    return lines;
}

void MailLayer::formatUrlMessage(const std::string& message, Node* container, Text* text)
{
    if (message.empty() || !container || !text)
        return;
    std::u16string units = utf::toUtf16(message);
    // A message that changes on the way to UTF-16 and back is not valid UTF-8. It stays as it was,
    // tags included.
    if (utf::toUtf8(units) != message)
        return;
    const std::vector<UrlReplace> spans = takeUrlSpans(units);
    // Must come before the links are made, since the spans index the letters of the text without
    // tags.
    text->setString(utf::toUtf8(units));
    for (const UrlReplace& span : spans)
        replaceUrlToButton(span, container, text, static_cast<int32_t>(units.size()));
}

void MailLayer::replaceUrlToButton(const UrlReplace& span, Node* container, Text* text, int32_t length)
{
    if (!container || !text || span.start < 0 || span.start > span.end || span.end > length)
        return;
    Label* label = text->getRenderer();
    if (!label || !label->getLetter(span.start))
        return;
    Node* host = hostOf(container);
    const float fontSize = text->getFontSize();

    std::vector<std::optional<GlyphBox>> glyphs;
    std::vector<Rect> boxes;
    for (int32_t index = span.start; index < span.end; ++index) {
        Node* letter = label->getLetter(index);
        if (!letter) {
            // Placeholders keep both lists equally long, so one index serves for glyphs and boxes.
            glyphs.emplace_back();
            boxes.emplace_back();
            continue;
        }
        const Rect box = boxIn(host, label, letter);
        glyphs.push_back(GlyphBox{box.origin.x, box.size.width, box.origin.y + box.size.height / 2});
        boxes.push_back(box);
    }

    const std::vector<LinkLine> lines = splitLinkLines(glyphs, fontSize * SAME_LINE);
    for (size_t number = 0; number < lines.size(); ++number) {
        const LinkLine& line = lines[number];
        for (int32_t index = line.first; index <= line.last; ++index) {
            // Line indexes count from the link's start, while letters count from the start of the
            // whole text.
            if (Node* letter = label->getLetter(span.start + index))
                letter->setVisible(false);
        }

        // The same letters in the same font, laid exactly over the hidden ones.
        const std::u16string part =
            span.url16.substr(static_cast<size_t>(line.first), static_cast<size_t>(line.last - line.first + 1));
        Text* overlay = Text::create(utf::toUtf8(part), text->getFontName(), fontSize);
        overlay->setAnchorPoint({0, 0});
        overlay->setAlignment(HAlign::Left, VAlign::Top);
        overlay->setTextColor(LINK_COLOR);
        overlay->setColor(LINK_COLOR.rgb());
        overlay->getRenderer()->enableEffect(TextEffect::Underline);
        overlay->setName(fmt::format("LinkText_{}_{}", span.start, number));
        host->addChild(overlay);
        const Rect first = boxes[static_cast<size_t>(line.first)];
        // The copy is in the host but not yet placed, so its first letter shows the offset between
        // letter and node. If the hidden letter is at 120, 300 and the copy's own at 2, 4, the
        // copy goes to 118, 296.
        if (Node* own = overlay->getRenderer()->getLetter(0))
            overlay->setPosition(first.origin - boxIn(host, overlay->getRenderer(), own).origin);

        const Rect last = boxes[static_cast<size_t>(line.last)];
        // Reaches from the first letter's left edge to the last one's right edge. Letters at 120
        // and 300, the last 12 wide, give 192; the area is then 232 wide and centred at 216.
        const float width = last.origin.x + last.size.width - first.origin.x;
        Panel* area = Panel::create(Size(width + 2 * TOUCH_MARGIN, fontSize + 2 * TOUCH_MARGIN));
        area->setName(fmt::format("LinkArea_{}_{}", span.start, number));
        area->setAnchorPoint({0.5f, 0.5f});
        area->setPosition(first.origin.x + width / 2, first.origin.y + first.size.height / 2);
        area->setTouchEnabled(true);
        NodeUtils::addClickEventListener(
            area,
            [url = span.url] {
                // Opens the whole address, even where the area covers one line of a wrapped link.
                openUrl(url);
                return true;
            },
            SE_NONE);
        host->addChild(area);
    }
}
