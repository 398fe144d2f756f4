/*
 * Draws the desktop store's purchase question and its receipt as a modal sheet. `StoreSheet::make`
 * gives the store two callbacks, and both go through `show`, which builds a `Sheet`, raises all
 * its nodes to the front and hangs it in the director's overlay. A button or the back key ends in
 * `_close`, which takes the sheet down and then passes on the answer.
 */
#include "host/desktop/StoreSheet.h"

#include "engine/app/Director.h"
#include "engine/app/View.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/Text.h"

#include <fmt/format.h>

using namespace engine;

namespace host {

namespace {

/// In front of whatever the scenes draw, for the eye and for the touches.
constexpr float IN_FRONT = 1.0e6F;
constexpr Rgba DIM{0, 0, 0, 150};
constexpr Rgba SHEET{246, 246, 248, 255};
constexpr Rgba INK{32, 32, 40, 255};
constexpr Rgba ACTION{40, 110, 230, 255};
constexpr Rgba QUIET{220, 220, 226, 255};
constexpr Rgba WHITE{255, 255, 255, 255};
constexpr float SHEET_WIDTH = 560;
constexpr float SHEET_HEIGHT = 360;
// Two buttons and three margins fill the sheet exactly: 2 * 232 + 3 * 32 = 560. A change to one of
// these widths needs the others to follow.
constexpr float BUTTON_WIDTH = 232;
constexpr float BUTTON_HEIGHT = 72;
constexpr float MARGIN = 32;
constexpr float TITLE_SIZE = 30;
constexpr float BODY_SIZE = 24;
constexpr const char* NAME = "StoreSheet";

/// Every node of the sheet, since the order of drawing and of touches goes by each node's own.
void bringToFront(Node* node)
{
    // Reaches only the nodes that are there when it runs, so `show` calls it after `build`.
    node->setGlobalZOrder(IN_FRONT);
    for (Node* child : node->getChildren())
        bringToFront(child);
}

Node* overlay()
{
    // Made on first need and reused from then on, so sheets share the overlay with whatever else
    // hangs there.
    if (!director().getOverlay())
        director().setOverlay(Node::create());
    return director().getOverlay();
}

Text* addText(Node* parent, const std::string& text, float size, Vec2 at)
{
    Text* label = Text::create(text, "", size);
    label->setTextColor(INK);
    label->setAlignment(HAlign::Center, VAlign::Center);
    // The text may take 560 - 2 * 32 = 496 across, which keeps it off the sheet's edges.
    label->setTextAreaSize({SHEET_WIDTH - 2 * MARGIN, 0});
    label->setPosition(at);
    parent->addChild(label);
    return label;
}

/// A flat button: a coloured box with its title, anchored at its centre.
void addButton(Node* parent, const std::string& title, Rgba fill, Rgba ink, Vec2 at, std::function<void()> action)
{
    Panel* button = Panel::create({BUTTON_WIDTH, BUTTON_HEIGHT});
    // The name follows from the title, as in "BuyButton" or "OKButton", so a new title renames the
    // node as well.
    button->setName(title + "Button");
    button->setFill(fill);
    button->setAnchorPoint({0.5F, 0.5F});
    button->setPosition(at);
    button->setTouchEnabled(true);
    button->setOnClick(std::move(action));
    Text* label = Text::create(title, "", BODY_SIZE);
    label->setTextColor(ink);
    label->setPosition({BUTTON_WIDTH / 2, BUTTON_HEIGHT / 2});
    button->addChild(label);
    parent->addChild(button);
}

/// The dimmed screen and the sheet on it; `closed` runs once, when the sheet goes, with how it was left.
class Sheet : public Node {
public:
    /// Cancel and the back key answer false; a sheet without `cancel` has OK alone.
    void build(const std::string& title, const std::string& product, const std::string& detail,
               const std::string& confirm, const std::string& cancel, std::function<void(bool)> closed)
    {
        setName(NAME);
        _closed = std::move(closed);
        const Size screen = view().getVisibleSize();
        Panel* shade = Panel::create(screen);
        shade->setFill(DIM);
        // The shade covers the visible screen and takes touches itself, which keeps them from what
        // lies below.
        shade->setTouchEnabled(true);
        addChild(shade);

        Panel* sheet = Panel::create({SHEET_WIDTH, SHEET_HEIGHT});
        sheet->setFill(SHEET);
        sheet->setTouchEnabled(true);
        sheet->setPosition({(screen.width - SHEET_WIDTH) / 2, (screen.height - SHEET_HEIGHT) / 2});
        addChild(sheet);
        // The heights of the centres are 313 for the title, 228 for the product, 180 for the
        // detail and 68 for the buttons.
        addText(sheet, title, TITLE_SIZE, {SHEET_WIDTH / 2, SHEET_HEIGHT - MARGIN - TITLE_SIZE / 2});
        addText(sheet, product, BODY_SIZE, {SHEET_WIDTH / 2, SHEET_HEIGHT / 2 + 2 * BODY_SIZE})->setName("Product");
        addText(sheet, detail, BODY_SIZE, {SHEET_WIDTH / 2, SHEET_HEIGHT / 2});
        const float buttonsY = MARGIN + BUTTON_HEIGHT / 2;
        if (cancel.empty()) {
            addButton(sheet, confirm, ACTION, WHITE, {SHEET_WIDTH / 2, buttonsY}, [this] { _close(true); });
        } else {
            // The centres lie at 148 and 412, which leaves a gap of 32 between the two buttons.
            addButton(sheet, cancel, QUIET, INK, {MARGIN + BUTTON_WIDTH / 2, buttonsY}, [this] { _close(false); });
            addButton(sheet, confirm, ACTION, WHITE, {SHEET_WIDTH - MARGIN - BUTTON_WIDTH / 2, buttonsY},
                      [this] { _close(true); });
        }

        // The back key is the sheet's while it stands, down and up.
        KeyListener* keys = listenToKeys();
        keys->onPressed = [](KeyEvent& event) {
            if (event.key == Key::Back)
                event.stopPropagation();
        };
        // The answer waits for the release, so that the sheet still stands to stop that event too.
        keys->onReleased = [this](KeyEvent& event) {
            if (event.key != Key::Back)
                return;
            event.stopPropagation();
            _close(false);
        };
    }

private:
    void _close(bool confirmed)
    {
        // An emptied `_closed` marks a sheet that has been answered, so a second click or key does
        // nothing.
        if (!_closed)
            return;
        // Leaving the parent may drop the last reference, while the button or listener that called
        // this still belongs to the sheet. The reference keeps it whole until the answer has been
        // given.
        const Ref<Node> held = this;
        const auto closed = std::exchange(_closed, nullptr);
        removeFromParent();
        // Runs after the sheet has gone, so the answer may put up the next sheet, such as the
        // receipt.
        closed(confirmed);
    }

    // Must not be empty when the sheet is built, or `_close` would return early and leave the
    // sheet standing.
    std::function<void(bool)> _closed;
};

void show(const std::string& title, const std::string& product, const std::string& detail, const std::string& confirm,
          const std::string& cancel, std::function<void(bool)> closed)
{
    auto* sheet = engine::create<Sheet>();
    sheet->build(title, product, detail, confirm, cancel, std::move(closed));
    bringToFront(sheet);
    overlay()->addChild(sheet);
}

}  // namespace

DesktopStore::Sheet StoreSheet::make()
{
    return {.ask =
                [](const std::string& product, std::function<void(bool)> answer) {
                    show("Confirm your purchase", product, "Price: free on the desktop store", "Buy", "Cancel",
                         std::move(answer));
                },
            .showReceipt =
                [](const std::string& product, const std::string& orderId) {
                    // Nothing depends on how a receipt is left, but the sheet needs a function to
                    // be able to close.
                    show("Payment complete", product, fmt::format("Order {}", orderId), "OK", "", [](bool) {});
                }};
}

}  // namespace host
