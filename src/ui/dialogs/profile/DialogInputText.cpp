/*
 * Runs a dialog in which the player types a line of text into an edit box laid over a label. Setup
 * picks the layout, finds its texts, then adds the edit box and wires the buttons. When editing
 * begins the label hides; when it ends the typed text is cleaned for the input mode, stored as the
 * entered text and shown in the label again. The buttons and the shade close the dialog first and
 * then run their callback.
 */
#include "ui/dialogs/profile/DialogInputText.h"

#include "data/master/ConstData.h"
#include "data/master/records/TextRecords.h"
#include "engine/services/Utf.h"
#include "ui/CommonMessages.h"
#include "ui/Ui.h"

using namespace engine;

namespace {

constexpr const char* TYPING_FONT = "fonts/Display.ttf";
constexpr float TYPING_FONT_SIZE = 40;
constexpr int32_t LONGEST_TYPED = 30;
constexpr Rgb DISABLED_TINT{127, 127, 127};

const char* layoutOf(DialogInputText::Type type)
{
    switch (type) {
    case DialogInputText::Type::OneText: return "menu/00_common/dialog/DialogCommon_8.csb";
    case DialogInputText::Type::SingleButton: return "menu/00_common/dialog/DialogCommon_9.csb";
    default: return "menu/00_common/dialog/DialogCommon_5.csb";
    }
}

std::string keepDigits(std::string text)
{
    // The bytes of a multi-byte UTF-8 character all lie outside '0' to '9', so such a character
    // goes as a whole.
    std::erase_if(text, [](char character) { return character < '0' || character > '9'; });
    return text;
}

}  // namespace

std::string DialogInputText::removeInvalidCharCode(const std::string& text, int32_t group, int32_t maximum)
{
    const auto* ranges = ConstData::getInstance()->getInputPossibleCharCode(group);
    const std::u32string characters = utf::toUtf32(text);
    // Malformed UTF-8 does not survive the way to UTF-32 and back, which is how it is noticed. The
    // text then returns uncut, even when longer than `maximum`.
    if (!ranges || ranges->empty() || utf::toUtf8(characters) != text)
        return text;

    std::u32string kept;
    for (const char32_t character : characters) {
        const auto holds = [character](const EditBoxCharCode& range) {
            return static_cast<char32_t>(range.lo_code) <= character &&
                   character <= static_cast<char32_t>(range.hi_code);
        };
        // The limit counts kept characters, not bytes or rejected ones: with only '0' to '9'
        // allowed and a maximum of 3, "a12345" gives "123".
        if (std::ssize(kept) < maximum && std::ranges::any_of(*ranges, holds))
            kept += character;
    }
    return utf::toUtf8(kept);
}

std::string DialogInputText::trimBlanks(const std::string& text)
{
    constexpr std::u32string_view BLANKS = U" \u3000";
    std::u32string characters = utf::toUtf32(text);
    // For "  ab " the last other character is at 3, so the text is cut from 4, and the next line
    // drops the first 2. If all are blanks, npos + 1 wraps to 0 and everything goes.
    characters.erase(characters.find_last_not_of(BLANKS) + 1);
    characters.erase(0, characters.find_first_not_of(BLANKS));
    return utf::toUtf8(characters);
}

void DialogInputText::setup(InputMode mode, int32_t maximum, bool hasTwoTexts)
{
    setupWithInputType(mode, maximum, hasTwoTexts ? Type::TwoTexts : Type::OneText);
}

void DialogInputText::setupWithInputType(InputMode mode, int32_t maximum, Type type)
{
    _mode = mode;
    _maximum = maximum;
    setupFrame(layoutOf(type), "pq_ScrollFrame_XS", "");
    _frame->setClippingPanelSizeBigWidth();

    _message = _paper["pq_Text1"].setText("");
    _secondText = _paper["pq_Text2"].setText("").setVisible(type != Type::OneText);
    _shownText = _paper["TypeFrame/pq_Password"].setText("");
    _decideLabel = _paper["pq_Button2/pq_Text"].setMessage(MESSAGE_DECIDE);
    _cancelLabel = _paper.optional("pq_Button1/pq_Text").setMessage(MESSAGE_CANCEL);
    // Needs `_mode` and `_shownText`, both set above.
    _addEditBox();
    _wireTouches();

    if (auto* text = _shownText.as<Text>(); text && mode != InputMode::Numeric)
        text->setFontName(TYPING_FONT);
}

void DialogInputText::_addEditBox()
{
    const ui::Element field = _paper["TypeFrame/Button"];
    if (!field || !_shownText)
        return;
    _editBox = field.getParent().add<EditBox>(field->getContentSize());
    _editBox->setName("EditBox");
    // The box and the label share the parent TypeFrame, so the label's position can be used as it
    // is, and typed text appears where the label was.
    _editBox->setPosition(_shownText->getPosition());
    _editBox->setAnchorPoint(_shownText->getAnchorPoint());
    _editBox->setAlignment(HAlign::Center);
    _editBox->setFont(TYPING_FONT, TYPING_FONT_SIZE);
    _editBox->setTextColor(colors::black);
    _editBox->setInputMode(_mode);
    // The box takes 30 characters whatever `_maximum` is; the cut to `_maximum` comes in `_clean`,
    // once editing ends.
    _editBox->setMaxLength(LONGEST_TYPED);
    _editBox->setDelegate(this);
}

void DialogInputText::_wireTouches()
{
    _decideButton = _buttons.wire(_paper["pq_Button2"], [this] { _closeThen(_onDecided); });
    _buttons.wire(_paper.optional("pq_Button1"), [this] { _closeThen(_onCanceled); }, {SE_SYS_CANSEL});
    if (auto* shade = _shade.as<Widget>()) {
        shade->setOnClick([this] {
            // Read at each tap, so a subclass may change it after setup.
            if (_closesOutside)
                _closeThen(_onOutsideTouch);
        });
    }
}

void DialogInputText::_closeThen(const Callback& callback)
{
    // The closed callback may remove the dialog, whose text the next callback still reads.
    const Ref<DialogInputText> held = this;
    closeDialog(false);
    runIfSet(callback);
}

void DialogInputText::closeDialog(bool force)
{
    if (_editBox)
        _editBox->endEditing();
    DialogBase::closeDialog(force);
}

void DialogInputText::setDialogText(const std::string& title, const std::string& text1, const std::string& text2,
                                    const std::string& decideLabel, const std::string& cancelLabel)
{
    DialogBase::setDialogText(title, text1, decideLabel, cancelLabel);
    // Setup's choice of visibility tells whether there is a second text, so setup has to come
    // first.
    if (_secondText.isVisible())
        _secondText.setText(text2);
}

void DialogInputText::setEnableDecideButton(bool enabled)
{
    if (auto* button = _decideButton.as<Widget>())
        button->setEnabled(enabled);
    const Rgb tint = enabled ? Rgb() : DISABLED_TINT;
    _decideButton.setColor(tint);
    _decideLabel.setColor(tint);
}

void DialogInputText::editBoxEditingDidBegin(EditBox* box)
{
    SoundUtils::playSe(SE_SYS_OK);
    // Typing starts from an empty box, so ending without input replaces the earlier entered text
    // with an empty one.
    box->setText("");
    _shownText.hide();
}

void DialogInputText::editBoxEditingDidEnd(EditBox* box)
{
    // Goes by the raw text: input that cleaning empties still sounds as accepted.
    SoundUtils::playSe(box->getText().empty() ? SE_SYS_CANSEL : SE_SYS_OK);
    _enteredText = _clean(box->getText());
    _shownText.setText(_enteredText).show();
    // Emptied so that the box does not draw its text over the label.
    box->setText("");
}

std::string DialogInputText::_clean(const std::string& text) const
{
    switch (_mode) {
    case InputMode::Decimal: return keepDigits(removeInvalidCharCode(text, TYPED_CHARACTERS, _maximum));
    // The cut comes before the trim, so leading blanks that the group allows use up the maximum:
    // with 3, "  ab" becomes "  a" and then "a".
    case InputMode::SingleLine: return trimBlanks(removeInvalidCharCode(text, TYPED_CHARACTERS, _maximum));
    default: return text;
    }
}
