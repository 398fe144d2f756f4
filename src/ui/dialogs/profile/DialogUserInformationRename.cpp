/*
 * Wraps a single name input that setup creates as a child and that is then opened and closed as
 * often as the owner likes. The decided name goes straight to the owner's callback, and nothing
 * here closes the input or stores the name.
 */
#include "ui/dialogs/profile/DialogUserInformationRename.h"

#include "ui/dialogs/profile/NameInput.h"

void DialogUserInformationRename::setup(TouchManager* lock, std::function<void(const std::string&)> onDecided,
                                        std::function<void()> onCanceled)
{
    _input = ui::addNameInput(this, DialogInputText::Type::TwoTexts);
    _input->setTouchManager(lock);
    // The text is read at the moment of the press, so a reopened input reports its latest entry.
    // An empty onDecided is allowed and makes the press do nothing here.
    _input->setDecidedFunc([input = _input, onDecided = std::move(onDecided)] {
        if (onDecided)
            onDecided(input->getEnteredText());
    });
    _input->setCanceledFunc(std::move(onCanceled));
}

void DialogUserInformationRename::setDialogText(const std::string& title, const std::string& text1,
                                                const std::string& text2, const std::string& decideLabel,
                                                const std::string& cancelLabel)
{
    if (_input)
        _input->setDialogText(title, text1, text2, decideLabel, cancelLabel);
}

void DialogUserInformationRename::openDialog()
{
    if (_input)
        _input->openDialog();
}

void DialogUserInformationRename::closeDialog()
{
    if (_input)
        _input->closeDialog(false);
}
