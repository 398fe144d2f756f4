/*
 * Runs two pages, each with its own state machine that update() moves on: the entry page takes the
 * year and month, the confirm page repeats them and sends them. Buttons change no state; they
 * leave a request in _request or _confirmRequest, which the page's Input state takes up. The entry
 * opens the confirm page by asking it for Reset, waits until it is Idle again, and then reads
 * _registered to close or to return to typing. Both calls to the server go through _sending, one
 * after the other.
 */
#include "parts/shop/DialogAgeVerification.h"

#include "data/account/AccountData.h"
#include "engine/layout/Timeline.h"
#include "engine/services/Clock.h"
#include "net/call/ServerAPICall.h"
#include "net/connection/HttpContext.h"
#include "net/requests/AccountRequests.h"
#include "ui/Ui.h"
#include "ui/dialogs/DialogResult.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/dialogs/GeneratedLayout.h"
#include "ui/dialogs/ScrollDialogSteps.h"

#include <charconv>
#include <fmt/format.h>

using namespace engine;

namespace {

constexpr const char* FRAME = "pq_ScrollFrame_S";
constexpr const char* FRAME_PANEL = "/Node/pq_ScrollFrame_S/Panel/Node";
constexpr const char* FONT = "fonts/FGFont.ttf";
constexpr float FONT_SIZE = 46;
constexpr Rgba TYPED_COLOR = {0, 180, 237, 255};
constexpr Rgb USABLE = {255, 255, 255};
constexpr Rgb UNUSABLE = {127, 127, 127};
constexpr Size BOX_MARGIN = {32, 32};
/// How far the box stands right of the text that it replaces.
constexpr float BOX_SHIFT = 16 - 2.5f;
constexpr int32_t YEAR_DIGITS = 4;
constexpr int32_t MONTH_DIGITS = 2;
constexpr int32_t MONTHS = 12;
constexpr const char* UNKNOWN_DATE = "0000-00-00";

enum Message : int32_t {
    MESSAGE_TITLE = 70000,
    MESSAGE_AFTER_YEAR = 70001,
    MESSAGE_AFTER_MONTH = 70002,
    MESSAGE_CONFIRM_TITLE = 70003,
};

/// A whole decimal number, or none.
std::optional<int32_t> parsed(const std::string& text)
{
    int32_t value = 0;
    // from_chars skips no spaces and stops at the first character that is no digit, so the end
    // must be the end of the text: "07" gives 7, "12a" gives none. A number too large for int32_t
    // comes back as an error, not as a wrapped value. A minus sign is accepted, and the range
    // checks in _endEditing turn such values away.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

}  // namespace

// The holder of an edit box

void DialogAgeVerification::EditableBox::editBoxEditingDidBegin(EditBox*)
{
    SoundUtils::playSe(SE_SYS_OK);
    if (onBegan)
        onBegan();
}

void DialogAgeVerification::EditableBox::editBoxEditingDidEnd(EditBox* box)
{
    SoundUtils::playSe(box->getText().empty() ? SE_SYS_CANSEL : SE_SYS_OK);
    if (onEnded)
        onEnded();
}

void DialogAgeVerification::EditableBox::editBoxTextChanged(EditBox*, const std::string& text)
{
    if (onChanged)
        onChanged(text);
}

void DialogAgeVerification::EditableBox::editBoxReturn(EditBox*)
{
    if (onReturn)
        onReturn();
}

// Set-up

bool DialogAgeVerification::isUnregistered(const std::string& dob)
{
    return dob.empty() || dob == UNKNOWN_DATE;
}

// The month is not checked against 1 to 12 here; _endEditing does that first. With a server clock
// in June 2024, 2024/6 passes, 2024/7 does not, and 2023 passes with whatever month.
bool DialogAgeVerification::isPastMonth(int32_t year, int32_t month)
{
    const std::tm now = Clock::toLocal(HttpContext::getInstance()->getServerTime());
    const int32_t thisYear = now.tm_year + 1900, thisMonth = now.tm_mon + 1;
    return year <= thisYear - 1 || (year == thisYear && month <= thisMonth);
}

void DialogAgeVerification::setup(TouchManager* lock, ServerAPICall* call)
{
    scheduleUpdate();
    _lock = lock;
    _call = call;
    _connecting.setup(call, 3);
    _root = ui::addDialogRoots(*this, _content).root;
    setName("DialogAgeVerification");
    _root.hide();
    setTouchManager(lock);

    _entry = ui::load(CSB_FILE_NAME, _root);
    if (Node* close = Pemo::findNodeByName(_entry, "CloseButton", &_entryNodes))
        close->removeFromParent();
    _buildField(_yearField, "pq_YearText", YEAR_DIGITS, true);
    _buildField(_monthField, "pq_MonthText", MONTH_DIGITS, false);
    ui::moveIntoGeneratedLayout(_entry, _entryNodes, {"fade", FRAME, "Panel"}, FRAME_PANEL);
    // Builds the handler of an entry button. It acts in Input alone, and for the register button
    // only once both values are accepted. The sound is played here and wire gets SE_NONE, so a tap
    // that is turned down stays silent.
    const auto onEntry = [this](State request, eSE_INDEX sound, bool needsDate) {
        return [this, request, sound, needsDate] {
            if (_steps.state() != State::Input || (needsDate && !(_yearAccepted && _monthAccepted)))
                return;
            SoundUtils::playSe(sound);
            _request = request;
        };
    };
    _buttons.wire(Pemo::findNodeByName(_entry, "pq_CancelButton", &_entryNodes),
                  onEntry(State::Close, SE_SYS_CANSEL, false), {SE_NONE, Grow::Target});
    _buttons.wire(Pemo::findNodeByName(_entry, "pq_RegisterButton", &_entryNodes),
                  onEntry(State::Decided, SE_SYS_OK, true), {SE_NONE, Grow::Target});

    // The confirm page is a child of the dialog, not of _root, so hiding _root does not hide it;
    // its own steps do.
    _confirm = ui::load(CSB_FILE_NAME_CONFIRM, this);
    if (Node* close = Pemo::findNodeByName(_confirm, "CloseButton", &_confirmNodes))
        close->removeFromParent();
    ui::moveIntoGeneratedLayout(_confirm, _confirmNodes, {"fade", FRAME, "Panel"}, FRAME_PANEL);
    const auto onConfirm = [this](State request, eSE_INDEX sound) {
        return [this, request, sound] {
            if (_confirmSteps.state() != State::Input)
                return;
            SoundUtils::playSe(sound);
            _confirmRequest = request;
        };
    };
    _buttons.wire(Pemo::findNodeByName(_confirm, "CancellButton", &_confirmNodes),
                  onConfirm(State::Close, SE_SYS_CANSEL), {SE_NONE, Grow::Target});
    _buttons.wire(Pemo::findNodeByName(_confirm, "OkButton", &_confirmNodes), onConfirm(State::Decided, SE_SYS_OK),
                  {SE_NONE, Grow::Target});

    _result = ui::addDialog<DialogResult>(this, lock);
    _entry.hide();
    _confirm.hide();
}

void DialogAgeVerification::_buildField(Field& field, const std::string& textName, int32_t maxLength, bool isYear)
{
    auto* text = Pemo::findNodeByName<Text>(_entry, textName, &_entryNodes);
    if (!text)
        return;
    field.shown = text;
    text->setVisible(false);
    Node* parent = text->getParent();
    field.holder = EditableBox::create();
    field.holder->setName(isYear ? "YearBox" : "MonthBox");
    parent->addChild(field.holder);

    const Size size = text->getContentSize();
    field.box = EditBox::create({size.width + BOX_MARGIN.width, size.height + BOX_MARGIN.height});
    field.box->setName("EditBox");
    field.box->setAnchorPoint({0.5f, 0.5f});
    field.box->setFont(FONT, FONT_SIZE);
    field.box->setInputMode(EditBox::InputMode::Decimal);
    field.box->setText("");
    field.box->setMaxLength(maxLength);
    field.box->setTextColor(TYPED_COLOR);
    field.box->setPlaceholder("");
    field.box->setPlaceholderColor(text->getTextColor());
    field.box->setDelegate(field.holder);
    field.holder->addChild(field.box);
    field.holder->setPosition(
        {text->getPositionX() * parent->getScaleX() + BOX_SHIFT, text->getPositionY() * parent->getScaleY()});

    // The callbacks keep a reference to the field, so it must live as long as the holder; both
    // callers pass a member of the dialog. The value shown so far is taken off while the player
    // types, and _endEditing puts an accepted one back.
    field.holder->onBegan = [&field] {
        field.shown.setText("");
        field.box->setText("");
        field.box->setPlaceholder("");
    };
    field.holder->onEnded = [this, &field, isYear] { _endEditing(field, isYear); };
    field.holder->setVisible(true);
}

// Checks a value against the other half of the date, so the stored pair never lies after the
// server's current month. While a half is untyped it holds its default, 1900 or 1. With a clock in
// June 2024, month 12 typed first passes against 1900; year 2024 is then rejected, because
// December 2024 is still to come, and 2023 is accepted.
void DialogAgeVerification::_endEditing(Field& field, bool isYear)
{
    if (const std::optional<int32_t> value = parsed(field.box->getText())) {
        if (isYear && *value >= EARLIEST_YEAR && *value <= LATEST_YEAR && isPastMonth(*value, _month)) {
            _year = *value;
            _yearAccepted = true;
        } else if (!isYear && *value >= 1 && *value <= MONTHS && isPastMonth(_year, *value)) {
            _month = *value;
            _monthAccepted = true;
        }
    }
    // A rejected entry leaves the earlier value, and it shows again.
    if (isYear ? _yearAccepted : _monthAccepted)
        field.shown.setText(isYear ? fmt::format("{:04d}", _year) : fmt::format("{:02d}", _month)).show();
    field.box->setText("");
    field.box->setPlaceholder("");
}

// The back key and closing

void DialogAgeVerification::closeDialog(bool) {}

bool DialogAgeVerification::_isResultShown() const
{
    return _result && _result->isVisible();
}

// Answers true when the press was used up here, and DialogShop then goes no further. The order
// matters: a running request swallows the press, then the result message closes, then the confirm
// page is asked to close, and the whole dialog goes last.
bool DialogAgeVerification::closeSomething()
{
    if (_sending.pending())
        return true;
    if (_isResultShown()) {
        _result->closeDialog(false);
        return true;
    }
    if (_confirmSteps.state() == State::Input) {
        _confirmRequest = State::Close;
        return true;
    }
    if (!_root.isVisible())
        return false;
    // The base version is named because this class overrides closeDialog with an empty body. Once
    // the status turns to closed, update() runs the Close step.
    DialogBase::closeDialog(false);
    return true;
}

// The state machines

void DialogAgeVerification::_appear(const ui::Element& page, Pemo::NodeMap& nodes, float stateTime, bool& waits)
{
    // unrollScroll answers whether the page has finished unrolling at stateTime, so waits is its
    // opposite. While it is true the caller stays in Appear and asks again next frame.
    waits =
        !ui::unrollScroll(page, LayoutCache::getTimelineFromNode(Pemo::findNodeByName(page, FRAME, &nodes)), stateTime);
}

void DialogAgeVerification::_rewind(const ui::Element& page, Pemo::NodeMap& nodes)
{
    ui::rollUpScroll(nullptr, LayoutCache::getTimelineFromNode(Pemo::findNodeByName(page, FRAME, &nodes)));
}

void DialogAgeVerification::onExit()
{
    // Off the screen it updates no more: the call's loading display that it shows would stay, and take every touch.
    _connecting.endImmediate();
    DialogBase::onExit();
}

void DialogAgeVerification::update(float dt)
{
    _connecting.update(dt);
    // The entry steps before the confirm page, so a request it makes is taken up in the same
    // frame, and the entry sees the confirm page's end one frame later.
    _steps.tick(dt);
    _updateEntry();
    _confirmSteps.tick(dt);
    _updateConfirm();
    ui::Element(Pemo::findNodeByName(_entry, "pq_RegisterButton", &_entryNodes))
        .setColor(_yearAccepted && _monthAccepted ? USABLE : UNUSABLE);

    // Acts once per change of status. The steps have already run in this frame, so an opening
    // starts with Begin on the next one. After a close, the Close step runs unless the entry is
    // already closing or idle, as it is when Closing itself closed the dialog.
    if (const Status status = getStatus(); status != _lastStatus) {
        _lastStatus = status;
        if (status == STATUS_OPENING) {
            _root.show();
            _steps.set(State::Begin);
        } else if (status == STATUS_CLOSED) {
            _root.hide();
            if (_steps.state() != State::Close && _steps.state() != State::Closing && _steps.state() != State::Idle)
                _steps.set(State::Close);
        }
    }
}

void DialogAgeVerification::_updateEntry()
{
    for (;;) {
        switch (_steps.state()) {
        case State::Begin:
            _registered = false;
            _steps.set(State::Reset);
            continue;
        case State::Reset:
            _year = EARLIEST_YEAR;
            _month = 1;
            _yearAccepted = _monthAccepted = false;
            _yearField.shown.hide();
            _monthField.shown.hide();
            ui::Element(Pemo::findNodeByName(_entry, "TitleText", &_entryNodes)).setMessage(MESSAGE_TITLE);
            _steps.set(State::Appear);
            continue;
        case State::Appear: {
            bool waits = false;
            _appear(_entry, _entryNodes, _steps.time(), waits);
            if (waits)
                return;
            _steps.set(State::Shown);
            continue;
        }
        // Return skips Reset and so keeps the accepted values: after a cancelled confirmation the
        // player can correct one half.
        case State::Shown:
        case State::Return: _steps.set(State::Input); continue;
        case State::Input:
            if (_request != State::Close && _request != State::Decided)
                return;
            // The exchange clears the request as it is used, so that coming back to Input from the
            // confirm page does not repeat it.
            _steps.set(std::exchange(_request, State::None));
            continue;
        case State::Close: _steps.set(State::Closing); continue;
        case State::Closing:
            _rewind(_entry, _entryNodes);
            _entry.hide();
            DialogBase::closeDialog(false);
            _steps.set(State::Idle);
            continue;
        case State::Idle: return;
        case State::Decided:
            _confirmRequest = State::Reset;
            _steps.set(State::WaitConfirm);
            continue;
        case State::WaitConfirm:
            // The confirm page is still Idle in the frame that asks it to open, and would look
            // finished. The time check holds the entry here for that frame; by the next one the
            // confirm page has left Idle.
            if (_steps.time() <= 0 || _confirmSteps.state() != State::Idle)
                return;
            _steps.set(State::Confirmed);
            continue;
        case State::Confirmed: _steps.set(_registered ? State::Close : State::Return); continue;
        default: _steps.set(State::Idle); continue;
        }
    }
}

void DialogAgeVerification::_updateConfirm()
{
    // Each step answers whether the next one runs in the same frame.
    for (;;) {
        const State state = _confirmSteps.state();
        // The range relies on the order of State: Decided to RefreshFailedWait are the sending
        // states, so a new one has to be declared between them.
        const bool goesOn = state >= State::Decided && state <= State::RefreshFailedWait ? _stepConfirmSending(state)
                                                                                         : _stepConfirmWindow(state);
        if (!goesOn)
            return;
    }
}

// The confirm page opens on the date entered, waits for the player's answer, and closes.
bool DialogAgeVerification::_stepConfirmWindow(State state)
{
    switch (state) {
    case State::Begin: _confirmSteps.set(State::Idle); return true;
    case State::Idle:
        // Reset is the entry's call to open. It is cleared at once, because Input later reads
        // _confirmRequest for the player's answer.
        if (_confirmRequest == State::Reset) {
            _confirmRequest = State::None;
            _confirmSteps.set(State::Reset);
            return true;
        }
        // After a registration the confirm page stays up in Idle until the entry has closed, so
        // the entry does not show again in between.
        if (_hidesAfterClose && _steps.state() == State::Idle) {
            _rewind(_confirm, _confirmNodes);
            _confirm.hide();
            _hidesAfterClose = false;
        }
        return false;
    case State::Reset:
        ui::Element(Pemo::findNodeByName(_confirm, "TitleText", &_confirmNodes)).setMessage(MESSAGE_CONFIRM_TITLE);
        ui::Element(Pemo::findNodeByName(_confirm, "pq_Birthday_text", &_confirmNodes))
            .setText(fmt::format("{}{}{}{}", _year, messageText(MESSAGE_AFTER_YEAR), _month,
                                 messageText(MESSAGE_AFTER_MONTH)));
        _confirmSteps.set(State::Appear);
        return true;
    case State::Appear: {
        bool waits = false;
        _appear(_confirm, _confirmNodes, _confirmSteps.time(), waits);
        if (waits)
            return false;
        _confirmSteps.set(State::Shown);
        return true;
    }
    case State::Shown:
    case State::Return: _confirmSteps.set(State::Input); return true;
    case State::Input:
        if (_confirmRequest != State::Close && _confirmRequest != State::Decided)
            return false;
        _confirmSteps.set(std::exchange(_confirmRequest, State::None));
        return true;
    case State::Close:
    case State::Closing:
        _rewind(_confirm, _confirmNodes);
        _confirm.hide();
        _confirmSteps.set(State::Idle);
        return true;
    default: _confirmSteps.set(State::Begin); return true;
    }
}

// The date is sent, and the account read again once it is registered.
bool DialogAgeVerification::_stepConfirmSending(State state)
{
    switch (state) {
    case State::Decided:
        _send();
        _confirmSteps.set(State::WaitConfirm);
        return true;
    case State::WaitConfirm:
        if (_sending.pending())
            return false;
        _confirmSteps.set(State::Confirmed);
        return true;
    case State::Confirmed:
        if (!_sending.succeeded()) {
            _confirmSteps.set(State::Failed);
            return true;
        }
        // Set as soon as the server has taken the date and before the account is read again. If
        // that refresh fails and the player then closes the confirm page, the entry still closes
        // instead of asking again.
        _registered = true;
        _hidesAfterClose = true;
        _confirmSteps.set(State::Refresh);
        return true;
    case State::Failed:
    case State::FailedWait:
    case State::RefreshFailed:
    case State::RefreshFailedWait:
        // No step here repeats the call. Once no message is shown the page goes back to Input,
        // where the player can confirm again or cancel.
        if (_isResultShown())
            return false;
        _confirmSteps.set(State::Return);
        return true;
    case State::Refresh:
        _refresh();
        _confirmSteps.set(State::Refreshing);
        return true;
    case State::Refreshing:
        if (_sending.pending())
            return false;
        _confirmSteps.set(State::Refreshed);
        return true;
    case State::Refreshed: _confirmSteps.set(_sending.succeeded() ? State::Idle : State::RefreshFailed); return true;
    default: _confirmSteps.set(State::Begin); return true;
    }
}

void DialogAgeVerification::_send()
{
    PostDataKVS_setBirthDate request;
    request.year = _year;
    request.month = _month;
    _sending.send(this, _call, request);
}

void DialogAgeVerification::_refresh()
{
    // Sent only after the first call has ended, so _sending can serve both, and pending() and
    // succeeded() then speak of this call.
    _sending.send(this, _call, PostDataKVS_getFreqUsedUserData());
}
