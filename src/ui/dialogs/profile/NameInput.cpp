/*
 * Creates the input and judges the decide button again each time the edit box returns.
 */
#include "ui/dialogs/profile/NameInput.h"

#include "data/account/AccountData.h"

namespace {

constexpr int32_t LONGEST_NAME = 10;

}  // namespace

DialogInputText* ui::addNameInput(engine::Node* parent, DialogInputText::Type type)
{
    auto* input = parent->add<DialogInputText>();
    input->setupWithInputType(DialogInputText::InputMode::SingleLine, LONGEST_NAME, type);
    // No text has been judged yet, so the button stays off until the first return.
    input->setEnableDecideButton(false);
    input->setEditBoxReturnFunc([input] {
        const std::string& name = input->getEnteredText();
        // The account's name is read at each return, so an input kept after a rename refuses the
        // new name as well.
        input->setEnableDecideButton(!name.empty() && name != AccountData::getInstance()->getUserData().name);
    });
    return input;
}
