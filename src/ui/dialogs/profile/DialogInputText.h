#pragma once

#include "engine/widgets/EditBox.h"
#include "ui/dialogs/DialogBase.h"
#include "ui/nodes/TNodeObject.h"

/// Asks for one line of text, and cleans it each time that editing ends. It does not remove itself.
class DialogInputText : public TNodeObject<DialogInputText, DialogBase>, public engine::EditBoxDelegate {
public:
    DialogInputText() : TNodeObject({.opening = DialogOpening::Unrolled}) {}
    using InputMode = engine::EditBox::InputMode;
    enum class Type { TwoTexts = 1, OneText = 2, SingleButton = 3 };

    /// The group of the table "input_charcode" that typed texts are held to.
    static constexpr int32_t TYPED_CHARACTERS = 1;

    /// The first `maximum` characters that the group allows. An unknown group or malformed UTF-8 changes nothing.
    static std::string removeInvalidCharCode(const std::string& text, int32_t group, int32_t maximum);
    /// Without spaces, narrow or wide, at either end.
    static std::string trimBlanks(const std::string& text);

    /// Decimal keeps only digits, and SingleLine trims blanks. Other modes clean nothing and ignore the maximum.
    void setupWithInputType(InputMode mode, int32_t maximum, Type type);
    void setup(InputMode mode, int32_t maximum, bool hasTwoTexts);
    void setupSingleButton(InputMode mode, int32_t maximum) { setupWithInputType(mode, maximum, Type::SingleButton); }

    /// The second text shows only in a dialog that has two.
    void setDialogText(const std::string& title, const std::string& text1, const std::string& text2,
                       const std::string& decideLabel, const std::string& cancelLabel);
    void setEnableDecideButton(bool enabled);
    const std::string& getEnteredText() const { return _enteredText; }

    /// The decided, canceled and outside touch callbacks run after the dialog has closed.
    void setOutsideTouchFunc(Callback callback) { _onOutsideTouch = std::move(callback); }
    void setEditBoxReturnFunc(Callback callback) { _onReturn = std::move(callback); }
    /// False when the callback is not set.
    bool execOutsideTouchFunc() { return runIfSet(_onOutsideTouch); }
    bool execEditBoxReturnFunc() { return runIfSet(_onReturn); }

    void closeDialog(bool force = false) override;

    void editBoxEditingDidBegin(engine::EditBox* box) override;
    void editBoxEditingDidEnd(engine::EditBox* box) override;
    void editBoxReturn(engine::EditBox*) override { execEditBoxReturnFunc(); }

protected:
    /// Whether a tap on the shade closes the dialog.
    bool _closesOutside = false;

private:
    void _addEditBox();
    void _wireTouches();
    void _closeThen(const Callback& callback);
    std::string _clean(const std::string& text) const;

    Callback _onOutsideTouch;
    Callback _onReturn;
    ui::Element _secondText;
    /// Stands in for the edit box while nobody types.
    ui::Element _shownText;
    ui::Element _decideButton;
    engine::Weak<engine::EditBox> _editBox;
    InputMode _mode = InputMode::Numeric;
    std::string _enteredText;
    int32_t _maximum = 30;
};
