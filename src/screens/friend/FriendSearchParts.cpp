/*
 * Wires two buttons and lays an edit box over the input field. Entered text reaches editBoxReturn,
 * which keeps its digits in _searchId and shows them in a separate text, and the search button
 * hands that string to the owner's callback. Callbacks are looked up at the press, so the owner
 * may set them after initSetup.
 */
#include "screens/friend/FriendSearchParts.h"

#include "base/sound/SoundUtils.h"
#include "data/account/AccountData.h"
#include "data/account/records/UserData.h"
#include "engine/widgets/Text.h"
#include "ui/Ui.h"

#include <fmt/format.h>

#include <algorithm>

using namespace engine;

namespace {

constexpr Rgb GREY{128, 128, 128};
constexpr const char* FONT = "fonts/FGFont.ttf";

}  // namespace

FriendSearchParts::FriendSearchParts() = default;

FriendSearchParts::~FriendSearchParts()
{
    // The box belongs to the node tree and may outlive this object, so it must not keep a pointer
    // to it.
    if (_editBox)
        _editBox->setDelegate(nullptr);
}

void FriendSearchParts::setTouchManager(TouchManager* lock)
{
    _buttons.setTouchManager(lock);
}

bool FriendSearchParts::initSetup(Node* root)
{
    _root = root;
    // The result is true even without a root; the early return protects the two init methods,
    // which use _root unchecked.
    if (!root)
        return true;
    _ownId = root->tryFind<Text>("UserIDNode/pq_UserIDNum");
    _typedId = root->tryFind<Text>("InputNode/TypeFrame/pq_UserIDNum");
    if (_ownId) {
        _ownId->setString(fmt::format("{}", AccountData::getInstance()->getUserData().auid));
    }
    if (_typedId)
        _typedId->setString("");
    initButtons();
    initEditBox();
    return true;
}

void FriendSearchParts::initButtons()
{
    if (Node* copy = _root->tryFind("UserIDNode/IDCopyButton/pq_Button")) {
        _buttons.wire(copy,
                      [this] {
                          if (copyButtonCallback)
                              copyButtonCallback();
                      },
                      {.sound = SE_SYS_OK, .grow = Grow::Parent});
    }
    if (Node* search = _root->tryFind("InputNode/SearchButton/pq_Button")) {
        _buttons.wire(search,
                      [this] {
                          // Passes the digits as text, so leading zeros survive; the string is
                          // empty if nothing was entered.
                          if (searchButtonCallback)
                              searchButtonCallback(std::string(_searchId));
                      },
                      {.sound = SE_SYS_OK, .grow = Grow::Parent});
    }
}

void FriendSearchParts::initEditBox()
{
    Node* frame = _root->tryFind("InputNode/TypeFrame");
    Node* field = frame ? frame->tryFind("Button") : nullptr;
    if (!field)
        return;
    // Takes over the button's size, anchor and position, and joins the frame so that it covers the
    // button.
    _editBox = EditBox::create(field->getContentSize());
    _editBox->setAnchorPoint(field->getAnchorPoint());
    _editBox->setPosition(field->getPosition());
    _editBox->setFont(FONT, FONT_SIZE);
    _editBox->setInputMode(EditBox::InputMode::Decimal);
    // Nine digits reach at most 999999999, which fits a 32-bit integer.
    _editBox->setMaxLength(MAX_DIGITS);
    _editBox->setTextColor(Rgba(GREY, 255));
    _editBox->setPlaceholderColor(Rgba(GREY, 255));
    _editBox->setDelegate(this);
    _editBox->setText("");
    _editBox->setPlaceholder("");
    frame->addChild(_editBox);
}

void FriendSearchParts::editBoxEditingDidBegin(EditBox* box)
{
    SoundUtils::playSe(SE_SYS_OK);
    box->setPlaceholder("");
    // Clears only the display; _searchId keeps its value until editBoxReturn.
    if (_typedId)
        _typedId->setString("");
    box->setPlaceholderColor(Rgba(GREY, 255));
}

void FriendSearchParts::editBoxEditingDidEnd(EditBox* box)
{
    // Must run before editBoxReturn empties the box, or the cancel sound would always play.
    SoundUtils::playSe(box->getText().empty() ? SE_SYS_CANSEL : SE_SYS_OK);
}

void FriendSearchParts::editBoxReturn(EditBox* box)
{
    std::string digits = box->getText();
    // Drops signs, points and other non-digits, so "12-34" becomes "1234".
    std::erase_if(digits, [](char c) { return c < '0' || c > '9'; });
    _searchId = digits;
    if (_typedId)
        _typedId->setString(_searchId);
    // Emptied so that the digits don't appear twice, in the box and in _typedId.
    box->setText("");
    box->setPlaceholder("");
}
