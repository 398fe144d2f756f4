/*
 * Opens the two download dialogs from two buttons, with fixed sizes in place of measured ones.
 * Each dialog gets ready-made callbacks that write the name of the choice into the status text, so
 * a journey can read there which one was taken.
 */
#include "journeys/runner/TestScene.h"
#include "ui/Ui.h"
#include "ui/dialogs/title/DialogTitleDownloadCheck.h"

using namespace engine;

namespace {

constexpr const char* FONT = "fonts/Display.ttf";
constexpr float STANDARD_MEGABYTES = 3.25f;
constexpr float FULL_MEGABYTES = 48.7f;
constexpr int32_t DIALOG_Z_ORDER = 10;

/// The title's download windows, which otherwise need a new version on the server, and a line that tells the choice.
class DownloadStand : public Node {
public:
    bool init() override
    {
        add<Sprite>("ui/bg/night.png")->setPosition(320, 568);
        _status = Text::create("Ready", FONT, 28);
        _status->setName("Status");
        _status->setPosition(320, 120);
        addChild(_status);
        _buttons.setTouchManager(&_lock);
        _addButton("Choice", {320, 700}, [this] {
            // The full download's callback comes before the standard one's, though the standard
            // size comes first among the numbers.
            _addDialog<DialogTitleDownloadCheck>()->setup(true, STANDARD_MEGABYTES, FULL_MEGABYTES, _report("Full"),
                                                          _report("Standard"));
        });
        _addButton("Everything", {320, 560}, [this] {
            _addDialog<DialogTitleFullDownloadCheck>()->setup(FULL_MEGABYTES, _report("Everything"));
        });
        return true;
    }

private:
    /// Above the buttons, as the title has them.
    template <class Dialog>
    Dialog* _addDialog()
    {
        // The dialog is already a child of the stand when the caller runs setup on the returned
        // pointer.
        Dialog* dialog = Dialog::create();
        addChild(dialog, DIALOG_Z_ORDER);
        return dialog;
    }

    void _addButton(const std::string& title, Vec2 position, std::function<void()> action)
    {
        Button* button = Button::create("ui/button/violet.png");
        button->setInsets({36, 0, 36, 0});
        button->setFixedSize({264, 72});
        button->setPosition(position);
        Text* label = Text::create(title, FONT, 28);
        // Half of the button's 264 width is 132; 38 lies 2 above half of its 72 height.
        label->setPosition(132, 38);
        button->addChild(label);
        addChild(button);
        _buttons.wire(button, std::move(action));
    }

    std::function<void()> _report(const std::string& choice)
    {
        // The choice is captured by value because the parameter refers to a temporary string made
        // from the literal, which is gone long before the dialog calls back.
        return [this, choice] { _status->setString(choice); };
    }

    TouchManager _lock;
    ButtonGroup _buttons;
    Text* _status = nullptr;
};

const journey::TestScene downloads("title-downloads", [](Layer& layer) {
    spriteFrames().loadSheet("ui/theme.plist");
    layer.add<DownloadStand>();
});

}  // namespace
