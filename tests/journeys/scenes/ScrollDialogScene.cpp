/*
 * Offers scroll dialogs of five sizes, a message, a question and a server request, and writes each
 * outcome into one status line. The outcomes pass through small callbacks made by a single helper,
 * which the dialogs keep and call later. All windows and the button group share one touch manager.
 * The window manager is created after the buttons, which works because their callbacks read the
 * member only when tapped.
 */
#include "journeys/runner/TestScene.h"
#include "net/call/ServerAPICall.h"
#include "net/requests/AccountRequests.h"
#include "ui/Ui.h"
#include "ui/chrome/TitleBand.h"
#include "ui/chrome/TouchEffectNode.h"
#include "ui/dialogs/DialogBase.h"
#include "ui/dialogs/UtilDialogManager.h"

using namespace engine;

namespace {

constexpr const char* FONT = "fonts/Display.ttf";

// Returns the new text so that the caller can colour or name it; the parent already has it as a
// child.
Text* addText(Node& parent, const std::string& string, Vec2 position)
{
    Text* text = Text::create(string, FONT, 28);
    text->setPosition(position);
    parent.addChild(text);
    return text;
}

// A plain dialog with nothing but a line naming its size, built through the base's scroll window.
class SizeDialog : public DialogBase {
public:
    SizeDialog() : DialogBase({.buttonsJoinLock = false, .dropsLockOnExit = true}) {}
    void build(ScrollFrameParts::eFRAME_SIZE size, const std::string& name)
    {
        // The content is filled before the scroll window is set up.
        _content = Node::create();
        addText(*_content, "Paper of size " + name, {320, 568})->setTextColor(Rgb::hex(0x2b2338));
        setupScrollWindow(size, "", "", "Scroll " + name, true, true);
    }
};

/// A button for each shared window, and a line that tells what happened last.
class DialogStand : public Node {
public:
    // The layers rise in order: buttons at the default, dialogs and shared windows at 1, the
    // server call's display at 2 and the touch effect at 3.
    bool init() override
    {
        add<Sprite>("ui/bg/night.png")->setPosition(320, 568);
        auto* band = add<TitleBand>();
        band->setup();
        band->setTitleText("Dialogs", " of all sizes");
        band->playAnim();
        _status = addText(*this, "Ready", {320, 120});
        _status->setName("Status");
        _buttons.setTouchManager(&_lock);

        _addSizes();
        _addButton("Tell", {480, 880}, [this] { _dialogs->showMessage("The lanterns are lit.", _report("Read")); });
        _addButton("Ask", {480, 780},
                   [this] { _dialogs->ask("Join the dance?", _report("Joined"), _report("Stayed")); });
        _addButton("Send", {480, 680}, [this] { _send(); });

        Node* windows = add<Node>();
        windows->setLocalZOrder(1);
        _dialogs = UtilDialogManager::createOn(windows, &_lock);
        _call.setParentNode(this, 2);
        addChild(TouchEffectNode::create(), 3);
        // The comma runs the report and then yields true, so the key counts as handled. The status
        // changes only when the press gets as far as the screen.
        NodeUtils::addEventListenerBackKey(this, [this] { return _report("Back on the screen")(), true; });
        return true;
    }

private:
    void _addSizes()
    {
        using enum ScrollFrameParts::eFRAME_SIZE;
        const std::pair<ScrollFrameParts::eFRAME_SIZE, std::string> sizes[] = {
            {FRAME_XS, "XS"}, {FRAME_S, "S"}, {FRAME_M, "M"}, {FRAME_L, "L"}, {FRAME_XL, "XL"}};
        Vec2 place{160, 880};
        // Each size gets its own dialog, and the button captures that pointer by value. The
        // buttons go down the left column in steps of 100, from y 880 for XS to 480 for XL.
        for (const auto& [size, name] : sizes) {
            auto* dialog = add<SizeDialog>();
            dialog->setLocalZOrder(1);
            dialog->setTouchManager(&_lock);
            dialog->build(size, name);
            dialog->setClosedCallback(_report("Closed " + name));
            _addButton(name, place, [dialog] { dialog->openScrollDialog(); });
            place.y -= 100;
        }
    }

    void _addButton(const std::string& title, Vec2 position, std::function<void()> action)
    {
        Button* button = Button::create("ui/button/violet.png");
        button->setInsets({36, 0, 36, 0});
        button->setFixedSize({224, 72});
        button->setPosition(position);
        addText(*button, title, {112, 38});
        addChild(button);
        _buttons.wire(button, std::move(action));
    }

    void _send()
    {
        // A null response means that the request was given up; any other counts as an answer,
        // whatever it contains.
        _call.request(PostDataKVS_gameStart(),
                      [this](auto*, auto* response) { _status->setString(response ? "Answered" : "Gave up"); });
    }

    // Makes a callback and does not run it: the text changes when the result is called. The
    // outcome is copied, since callers pass temporary strings that are gone by then.
    std::function<void()> _report(const std::string& outcome)
    {
        return [this, outcome] { _status->setString(outcome); };
    }

    TouchManager _lock;
    ButtonGroup _buttons;
    ServerAPICall _call;
    UtilDialogManager* _dialogs = nullptr;
    Text* _status = nullptr;
};

const journey::TestScene dialogs("dialogs", [](Layer& layer) {
    spriteFrames().loadSheet("ui/theme.plist");
    layer.add<DialogStand>();
});

}  // namespace
