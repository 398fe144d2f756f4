/*
 * Builds one board that holds styled labels, paragraphs, controls, a scrolling list and a web
 * view, each under a name of its own. The handlers of the buttons, check box, slider and edit box
 * all write into one status text, so the last action can be read from a single place. The helpers
 * split the work: _place positions, names and attaches a node, _sample lays labels out in a grid,
 * and _button makes a button that its caller still has to attach.
 */
#include "journeys/runner/TestScene.h"
#include "ui/text/CustomizedText.h"
#include "ui/text/RichText.h"

using namespace engine;

namespace {

constexpr Rgb GOLD = Rgb::hex(0xffc857);
constexpr Rgb PINK = Rgb::hex(0xff7ac8);
constexpr Rgb INK = Rgb::hex(0x2b2338);
constexpr Rgb PANEL = Rgb::hex(0x262052);
constexpr Rgb PAPER = Rgb::hex(0xf7eed8);
// Top and bottom together take 56, which leaves 8 of a button 64 high and is exactly the height of
// the Soon button.
constexpr Insets BUTTON_INSETS{28, 28, 28, 28};
constexpr Insets GAUGE_INSETS{12, 0, 12, 0};
constexpr int32_t ROW_COUNT = 12;
constexpr float ROW_HEIGHT = 80;

// The list items have no closing tags, which HTML allows, so the view has to end them itself.
constexpr const char* PAGE = R"(<h3>Festival news</h3><p>Stalls open at <b>dusk</b>. <i>夜祭りへようこそ。</i></p>
<ul><li>Drums<li>Lanterns</ul><p><a href="https://festival.test/">Programme</a></p><hr><p>See you there.</p>)";

/// Every text effect and every widget. The top line says what happened last.
class WidgetBoard : public Node, public EditBoxDelegate {
public:
    bool init() override
    {
        spriteFrames().loadSheet("ui/theme.plist");
        _status = _place(Text::create("Ready", defaultFontFile(), 28), "Status", {320, 1090});
        _addTextEffects();
        _addParagraphs();
        _addControls();
        _addList();
        _addWebView();
        return true;
    }

    // Reached through the name box's delegate, which _addControls sets to this board.
    void editBoxReturn(EditBox* box) override { _status->setString("Hello, " + box->getText()); }

private:
    // Returns the node in its own type, so a caller can go on configuring it in the same
    // expression.
    template <class T>
    T* _place(T* node, const std::string& name, Vec2 position)
    {
        node->setPosition(position);
        addChild(node, 0, name);
        return node;
    }

    Label* _sample(const std::string& name)
    {
        // Three columns 200 apart and rows 56 apart, filled from the top left. The eighth label
        // has _samples at 7, so column 1 and row 2, which gives (320, 918). The order of the
        // _sample calls therefore fixes the layout.
        const Vec2 position(120 + 200 * (_samples % 3), 1030 - 56 * (_samples / 3));
        ++_samples;
        return _place(Label::create(name, defaultFontFile(), 30), name, position);
    }

    Button* _button(const std::string& title)
    {
        Button* button = Button::create("ui/button/violet.png");
        button->setInsets(BUTTON_INSETS);
        button->setFixedSize({200, 64});
        button->setTitle(title);
        button->setOnClick([this, title] { _status->setString(title + " clicked"); });
        return button;
    }

    void _addTextEffects()
    {
        _sample("Outline")->enableOutline(PINK, 3);
        _sample("Glow")->enableGlow(GOLD);
        _sample("Shadow")->enableShadow(PINK, {3, -3});
        _sample("Bold")->enableEffect(TextEffect::Bold);
        _sample("Italic")->enableEffect(TextEffect::Italic);
        _sample("Underline")->enableEffect(TextEffect::Underline);
        _sample("Struck")->enableEffect(TextEffect::Strikethrough);

        Label* enlarged = _sample("Sharp");
        // A distance field keeps glyph edges crisp when scaled, so text made at size 20 can be
        // shown at twice that size.
        enlarged->setFontConfig({.file = defaultFontFile(), .size = 20, .distanceField = true});
        enlarged->setScale(2);

        Label* wave = _sample("Letters");
        // Shifts each letter along a sine, at most 6 up or down: letter 0 stays, letter 1 rises by
        // about 5.6 and letter 4 drops by about 6.
        for (int32_t i = 0; i < wave->getStringLength(); ++i)
            wave->getLetter(i)->setPositionY(wave->getLetter(i)->getPositionY() + 6 * std::sin(i * 1.2f));
    }

    void _addParagraphs()
    {
        Text* rich = _place(Text::create("", defaultFontFile(), 24), "Rich", {170, 810});
        rich->setFixedSize({280, 120});
        rich->enableOutline(INK, 2);
        RichText(rich).setRichString(
            "提灯が[color FFC857]川の上[/color]で揺れる、「夜祭り」。 The [color 3DDC84]drums[/color] begin.");

        Text* shrunk =
            CustomizedText::create("A long line that shrinks until it fits its box", defaultFontFile(), 48, true);
        // The fixed box comes with the Shrink overflow below: it is the size that the 48 point
        // line has to shrink into.
        _place(shrunk, "Shrunk", {470, 810})->setFixedSize({260, 100});
        shrunk->getRenderer()->setOverflow(Overflow::Shrink);
        shrunk->setAlignment(HAlign::Center, VAlign::Center);
    }

    void _addControls()
    {
        _place(_button("Play"), "Play", {130, 690});
        _place(_button("Locked"), "Locked", {350, 690})->setUsable(false);
        // Tinted grey for its first two seconds, and deaf to taps, as a result's button is while it counts.
        Button* soon = _place(_button("Soon"), "Soon", {580, 530});
        soon->setFixedSize({100, 56});
        soon->setColor(Rgb::hex(0x808080));
        // The tint is the only record of whether the two seconds are over, so the handler compares
        // it with white. The colour set by the timer below must match this one exactly.
        soon->setOnClick([this, soon] {
            if (soon->getColor() == Rgb::hex(0xffffff))
                _status->setString("Soon clicked");
        });
        scheduleOnce("soon", 2, [soon](float) { soon->setColor(Rgb::hex(0xffffff)); });
        _place(ImageView::create("ui/star/on.png"), "Star", {580, 690});

        CheckBox* check = _place(CheckBox::create(), "Check", {500, 690});
        check->setBoxPicture("ui/check/box.png");
        check->setMarkPicture("ui/check/mark.png");
        check->setOnToggled([this](bool selected) { _status->setString(selected ? "Ticked" : "Cleared"); });

        LoadingBar* bar = _place(LoadingBar::create("ui/gauge/wind.png", 0), "Bar", {480, 610});
        bar->setInsets(GAUGE_INSETS);
        bar->setFixedSize({240, 24});

        Slider* slider = _place(Slider::create(), "Slider", {170, 610});
        slider->setTrackPicture("ui/gauge/track.png");
        slider->setProgressPicture("ui/gauge/gold.png");
        slider->setThumbPicture("ui/thumb.png");
        slider->setInsets(GAUGE_INSETS);
        slider->setFixedSize({240, 24});
        // The pointers to bar and slider are copied, since both locals end with this function
        // while the handler lives on. Every kind of event is treated alike: the bar and the text
        // take the slider's present percentage.
        slider->setOnEvent([=, this](Slider::Event) {
            bar->setPercent(static_cast<float>(slider->getPercent()));
            _status->setString(fmt::format("Volume {}", slider->getPercent()));
        });

        EditBox* name = _place(EditBox::create({400, 56}), "Name", {320, 530});
        name->setFill(PAPER);
        name->setTextColor(INK);
        name->setPlaceholder("Your name");
        name->setMaxLength(4);
        name->setDelegate(this);
    }

    void _addList()
    {
        ScrollView* list = _place(ScrollView::create({260, 440}), "List", {24, 32});
        list->setFill(PANEL);
        list->setBounceEnabled(true);
        list->setBarAutoHide(false);
        // Twelve rows of 80 make 960, more than twice the 440 of the view, so the list has
        // something to scroll.
        list->setInnerSize({260, ROW_COUNT * ROW_HEIGHT});
        for (int32_t row = 1; row <= ROW_COUNT; ++row) {
            Button* button = _button(fmt::format("Row {}", row));
            // Heights count from the bottom, so the row number is turned round to put row 1 on
            // top: its centre is at 11.5 * 80 = 920, and that of row 12 at 40.
            button->setPosition(120, (ROW_COUNT - row + 0.5f) * ROW_HEIGHT);
            list->addChild(button);
        }
    }

    void _addWebView()
    {
        WebView* web = _place(WebView::create(), "Web", {460, 252});
        web->setContentSize({312, 440});
        web->loadHtml(PAGE);
    }

    Text* _status = nullptr;
    int32_t _samples = 0;
};

const journey::TestScene widgets("widgets", [](Layer& layer) { layer.add<WidgetBoard>(); });

}  // namespace
