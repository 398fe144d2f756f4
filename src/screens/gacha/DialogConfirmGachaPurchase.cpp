/*
 * Runs the question before a gacha draw as a small state machine: update advances _steps, and
 * _step does the work of the current state. Sub-dialog callbacks just clear a flag or request a
 * state, which a waiting step picks up. From Input, Yes leads through _check to a draw, a shortage
 * dialog or a notice, and the side paths return to Input unless the storage question is accepted.
 * setup must come first and setArg before an opening, because the steps read the stored button.
 */
#include "screens/gacha/DialogConfirmGachaPurchase.h"

#include "base/sound/SoundUtils.h"
#include "base/text/SystemMessage.h"
#include "data/account/AccountData.h"
#include "engine/layout/Timeline.h"
#include "engine/widgets/Text.h"
#include "net/connection/HttpContext.h"
#include "parts/shop/DialogShop.h"
#include "parts/shop/dialogs/DialogShortageConfirm.h"
#include "screens/gacha/DialogShowGachaPurchaseShortage.h"
#include "screens/gacha/GachaDialogParts.h"
#include "screens/gacha/GachaPurchaseButton.h"
#include "ui/dialogs/DialogConfirm.h"
#include "ui/dialogs/DialogResult.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/pemo/nodes/NodeHelpers.h"
#include "ui/pemo/numbers/Colors.h"
#include "ui/pemo/text/Formats.h"
#include "ui/pemo/text/Names.h"

namespace {

constexpr int32_t MESSAGE_STORAGE_FULL = 60002;
constexpr int32_t MESSAGE_SALE_OVER = 60013;
constexpr int32_t MESSAGE_LIMIT_REACHED = 60014;
constexpr int32_t MESSAGE_TITLE = 60016;
constexpr int32_t MESSAGE_DISKS_SHORT = 60017;
constexpr int32_t MESSAGE_PAID_DISKS_SHORT = 60021;

void setText(engine::Node* node, const std::string& text)
{
    // A null node fails the cast just as a node that is no text does, so either leaves the screen
    // as it was.
    if (auto* label = dynamic_cast<engine::Text*>(node))
        label->setString(text);
}

}  // namespace

DialogConfirmGachaPurchase::~DialogConfirmGachaPurchase() = default;

bool DialogConfirmGachaPurchase::init()
{
    if (!DialogBase::init())
        return false;
    _status = STATUS_INIT;
    return true;
}

// Builds the layout and the five sub-dialogs once and leaves the holder hidden. The storage
// question gets its text and answers here because they stay the same; the notice and the paid
// shortage are filled at each opening.
void DialogConfirmGachaPurchase::setup(ServerAPICall* call, TouchManager* lock)
{
    _call = call;
    scheduleUpdate();
    setName("DialogConfirmGachaPurchase");
    setTouchManager(lock);
    _holder = Pemo::createNamedNode("namelessNode");
    addChild(_holder);
    _layout = gacha_parts::loadFramedLayout(_holder, CSB_FILE_NAME);
    _content = ui::Element(gacha_parts::createStillRoot(this));

    _shortage = ui::addDialog<DialogShowGachaPurchaseShortage>(_holder, lock);
    _shop = ui::addDialog<DialogShop>(_holder, lock, lock, call);
    _notice = ui::addDialog<DialogResult>(_holder, lock);
    _question = ui::addQuestion(_holder, lock,
                                {.title = Pemo::getNotifyDialogTitleText_mono(),
                                 .text = messageText(MESSAGE_STORAGE_FULL),
                                 .decide = Pemo::getNotifyDialogYesButtonText(),
                                 .cancel = Pemo::getNotifyDialogNoButtonText(),
                                 .onDecided = [this] { _steps.request(State::ClosedCallback); },
                                 .onCanceled = [this] { _steps.request(State::Input); }});
    _paidShortage = ui::addDialog<DialogShortageConfirm>(_holder, lock);
    _holder->setVisible(false);
}

// Keeps the machine as an index into the account's list, not as a pointer, so _gacha can test it
// against the list at each use. It stays -1 when no group matches; if two entries share the group,
// the later one wins, as the loop runs to the end.
void DialogConfirmGachaPurchase::setArg(const GachaDetailButtonData& button, int32_t groupId)
{
    _hasArg = true;
    _button = button;
    _gachaIndex = -1;
    const auto& gachas = AccountData::getInstance()->getGachaInfoDataList();
    for (size_t i = 0; i < gachas.size(); ++i) {
        if (gachas[i].gacha_button_group_id == groupId)
            _gachaIndex = static_cast<int32_t>(i);
    }
}

// Null for -1 and for an index past the end, such as 4 in a list of 4 entries. Callers must allow
// for null; _check then reports the sale as over.
const GachaDetailInfoData* DialogConfirmGachaPurchase::_gacha() const
{
    const auto& gachas = AccountData::getInstance()->getGachaInfoDataList();
    if (_gachaIndex < 0 || _gachaIndex >= std::ssize(gachas))
        return nullptr;
    return &gachas[static_cast<size_t>(_gachaIndex)];
}

// One call closes one layer. The holder stays visible under its sub-dialogs, so testing it first
// would close the question from beneath them.
bool DialogConfirmGachaPurchase::closeSomething()
{
    if (isSomethingBusy())
        return true;
    for (DialogBase* dialog : std::initializer_list<DialogBase*>{_notice, _question, _paidShortage}) {
        if (dialog && dialog->isVisible()) {
            // The handler is moved out before it runs, so it answers for one closing at most. It
            // gives the waiting step its cleared flag or its request for Input.
            if (const auto back = std::exchange(_onSubDialogBack, {}))
                back();
            dialog->closeDialog(false);
            return true;
        }
    }
    if (_shop && _shop->closeSomething())
        return true;
    if (_shortage && _shortage->closeSomething())
        return true;
    // Asked again every frame while it closes: the closing that runs is left to finish.
    if (getStatus() == STATUS_CLOSING)
        return true;
    if (_holder && _holder->isVisible()) {
        // Named with its class because this dialog's own closeDialog has an empty body, and an
        // unqualified call would do nothing.
        DialogBase::closeDialog(false);
        _result = RESULT_CLOSED;
        return true;
    }
    return false;
}

void DialogConfirmGachaPurchase::_setUp()
{
    _result = RESULT_SET_UP;
    if (engine::Timeline* frame = gacha_parts::frameTimeline(_layout))
        frame->pauseAtStart("animation_00");
    _layout->setVisible(true);

    setText(_find("TitleText"), messageText(MESSAGE_TITLE));
    const GachaDetailInfoData* gacha = _gacha();
    gacha_parts::putPicture(_find("pq_BannerNode"), gacha ? Pemo::getGachaBannerImagePath(gacha->gacha_banner) : "",
                            false);
    const std::string icon = Pemo::getGachaPurchaseTypeIconPath(_button);
    gacha_parts::putPicture(_find("PayNode/pq_IconNode"), icon, true);
    gacha_parts::putPicture(_find("OwnNode/pq_IconNode"), icon, true);

    const int32_t price = Pemo::getGachaPriceFromGachaDetailButtonData(_button);
    const int64_t owned = Pemo::getAmountOfOwnCorrespondToGachaDetailButtonDataForCalc(_button);
    setText(_find("pq_OwnNum"), Pemo::getAmountOfPropertyString(static_cast<uint64_t>(
                                    Pemo::getAmountOfOwnCorrespondToGachaDetailButtonDataForShow(_button))));
    if (auto* pay = dynamic_cast<engine::Text*>(_find("pq_PayNum"))) {
        // The cast is to an unsigned type: a price of -1 would become 18446744073709551615, so it
        // is raised to 0 first.
        pay->setString(Pemo::getAmountOfPropertyString(static_cast<uint64_t>(std::max(price, 0))));
        // This is the test that _check makes, on the same amount for calculation, so the deficit
        // colour marks a price that Yes would answer with a shortage. The number shown as owned
        // comes from a separate call.
        pay->setTextColor(Pemo::isGachaPricePaid(owned, price) ? Pemo::Colors::getColorNewtral()
                                                               : Pemo::Colors::getColorDeficit());
    }
    setText(_find("info/Text"), _button.gacha_button_text);
    setText(_find("info/pq_Num"), Pemo::decimalToString(_button.gacha_lot_num, 0));

    // Shared by the close button, the fade and No. It acts in Input alone, so a tap while a check
    // runs or a sub-dialog is open changes neither the state nor the result.
    const auto no = [this] {
        if (!_steps.is(State::Input))
            return;
        _result = RESULT_CLOSED;
        _steps.set(State::Close);
        SoundUtils::playSe(SE_SYS_CANSEL);
    };
    gacha_parts::wireButton(_find("CloseButton"), nullptr, no);
    if (auto* fade = dynamic_cast<engine::Widget*>(_find("fade")))
        fade->setOnTouch(gacha_parts::onRelease(no));
    gacha_parts::wireButton(_find("pq_NoButton/BgButton"), _find("pq_NoButton"), no);
    gacha_parts::wireButton(_find("pq_YesButton/BgButton"), _find("pq_YesButton"), [this] {
        if (!_steps.is(State::Input))
            return;
        _steps.set(State::Check);
        SoundUtils::playSe(SE_SYS_OK);
    });
}

// The first failing test decides: a player short of disks whose storage is also full hears of the
// disks. Nothing is drawn here; success records RESULT_DRAW and leaves the draw to the owner.
void DialogConfirmGachaPurchase::_check()
{
    const int32_t price = Pemo::getGachaPriceFromGachaDetailButtonData(_button);
    const int64_t owned = Pemo::getAmountOfOwnCorrespondToGachaDetailButtonDataForCalc(_button);
    if (!Pemo::isGachaPricePaid(owned, price)) {
        // The two disk types have a way on to the shop. Any other type just gets the shortage
        // dialog and then returns to Input.
        switch (_button.getConsumeType()) {
        case eGachaConsumeItemType::Disks: return _steps.go(State::DiskShortage);
        case eGachaConsumeItemType::PaidDisks: return _steps.go(State::PaidDiskShortage);
        default: return _steps.go(State::OtherShortage);
        }
    }
    if (_button.exceed_accessory_pos_limit == 1)
        return _steps.go(State::StorageFull);
    if (_button.isPurhcaseLimit() && _button.getPurhcaseLimitHowManyGachaExecCount() <= 0)
        return _steps.go(State::LimitReached);
    const GachaDetailInfoData* gacha = _gacha();
    const int64_t now = HttpContext::getInstance()->getServerTime();
    // The end second still counts as on sale: an end of 1000 passes at time 1000 and fails at
    // 1001.
    if (gacha && static_cast<int64_t>(gacha->gacha_end_datetime) >= now) {
        _result = RESULT_DRAW;
        return _steps.go(State::ClosedCallback);
    }
    _steps.go(State::SaleOver);
}

void DialogConfirmGachaPurchase::_openShortage()
{
    const GachaDetailInfoData* gacha = _gacha();
    _shortage->setArg(_button.gacha_consume_item_id, _button.gacha_lot_num, _button.gacha_button_text,
                      Pemo::getGachaPriceFromGachaDetailButtonData(_button),
                      static_cast<int32_t>(Pemo::getAmountOfOwnCorrespondToGachaDetailButtonDataForShow(_button)),
                      gacha ? Pemo::getGachaBannerImagePath(gacha->gacha_banner) : "");
    _shortage->setClosedCallback([this] { _subDialogOpen = false; });
    // Raised before the opening, so a close reported from within openDialog would not be
    // overwritten and leave the waiting step stuck.
    _subDialogOpen = true;
    _shortage->openDialog();
}

void DialogConfirmGachaPurchase::_openNotice(int32_t messageId)
{
    _notice->setString(Pemo::getNotifyDialogTitleText_mono(), messageText(messageId),
                       Pemo::getNotifyDialogOkButtonText());
    _notice->setDecidedFunc([this] { _subDialogOpen = false; });
    // A notice closed by the back key asks the question again, as its OK does.
    _onSubDialogBack = [this] { _subDialogOpen = false; };
    _subDialogOpen = true;
    _notice->openDialog();
}

// Answers by requests instead of _subDialogOpen, since there are two outcomes: the decision leads
// to Shop, while cancel, a touch outside and the back key lead to Input.
void DialogConfirmGachaPurchase::_openPaidShortage()
{
    _paidShortage->setDialogText(messageText(MESSAGE_DISKS_SHORT), messageText(MESSAGE_PAID_DISKS_SHORT),
                                 Pemo::getNotifyDialogYesButtonText(), Pemo::getNotifyDialogNoButtonText());
    const int32_t price = Pemo::getGachaPriceFromGachaDetailButtonData(_button);
    _paidShortage->setDrawValue(
        price, static_cast<int32_t>(Pemo::getAmountOfOwnCorrespondToGachaDetailButtonDataForShow(_button)),
        DialogShortageConfirm::TYPE_DISK, true);
    // A request left from an earlier dialog would otherwise be taken as the answer to this one.
    _steps.dropRequest();
    _paidShortage->setDecidedFunc([this] { _steps.request(State::Shop); });
    _paidShortage->setCanceledFunc([this] { _steps.request(State::Input); });
    _paidShortage->setOutsideTouchFunc([this] { _steps.request(State::Input); });
    _onSubDialogBack = [this] { _steps.request(State::Input); };
    _paidShortage->openDialog();
}

// ShopWait returns to Input and not to Check, so after the shop the player presses Yes again and
// the price is tested anew.
void DialogConfirmGachaPurchase::_openShop()
{
    _shop->closedFunc = [this] { _shopOpen = false; };
    _shopOpen = true;
    _shop->openDialog();
}

void DialogConfirmGachaPurchase::_askStorage()
{
    _steps.dropRequest();
    _onSubDialogBack = [this] { _steps.request(State::Input); };
    _question->openDialog();
}

void DialogConfirmGachaPurchase::_awaitChoice(State decided)
{
    if (_steps.take(State::Input))
        return _steps.go(State::Input);
    if (!_steps.take(decided))
        return;
    // The storage question is the one that waits for ClosedCallback, so accepting it means going
    // to the accessories. A decision for Shop leaves the result alone.
    if (decided == State::ClosedCallback)
        _result = RESULT_TO_ACCESSORIES;
    _steps.go(decided);
}

// Opening states do their work once and move on to a waiting state; waiting states leave the state
// unchanged until their flag or request arrives.
void DialogConfirmGachaPurchase::_step()
{
    switch (_steps.state()) {
    case State::SetUp: _setUp(); return _steps.go(State::Appear);
    case State::Appear:
        if (_steps.time() <= 0) {
            if (engine::Timeline* frame = gacha_parts::frameTimeline(_layout))
                frame->pauseAtStart("animation_00");
            return;
        }
        if (engine::Timeline* frame = gacha_parts::frameTimeline(_layout))
            frame->play("animation_00");
        _layout->setVisible(true);
        SoundUtils::playSe(SE_SYS_POPUP);
        return _steps.go(State::Input);
    case State::Input: return;
    case State::Close:
        if (engine::Timeline* frame = gacha_parts::frameTimeline(_layout))
            frame->pauseAtStart("animation_00");
        _layout->setVisible(false);
        DialogBase::closeDialog(false);
        // DialogBase runs the owner's closed callback when its closing is over.
        return _steps.go(State::Closed);
    // Reached for a draw and for the way to the accessories. Close is not passed on this path,
    // since DialogBase's closing would run the same callback again.
    case State::ClosedCallback:
        // A draw: the question stays on screen while the owner draws, and the owner hears of it now.
        closedFunc();
        return _steps.go(State::Closed);
    case State::Closed: return;
    case State::Check: return _check();
    case State::DiskShortage:
    case State::OtherShortage:
        _openShortage();
        // The argument is read before the state changes, so it can still tell the two apart. The
        // disk shortage has its answer read afterwards; the other shares NoticeWait and returns to
        // Input whatever was pressed.
        return _steps.go(_steps.is(State::DiskShortage) ? State::DiskShortageWait : State::NoticeWait);
    case State::DiskShortageWait:
        if (_subDialogOpen)
            return;
        return _steps.go(_shortage->getResult() == DialogShowGachaPurchaseShortage::RESULT_YES ? State::Shop
                                                                                               : State::Input);
    case State::PaidDiskShortage: _openPaidShortage(); return _steps.go(State::PaidDiskShortageWait);
    case State::PaidDiskShortageWait: return _awaitChoice(State::Shop);
    case State::Shop: _openShop(); return _steps.go(State::ShopWait);
    case State::ShopWait:
        if (!_shopOpen)
            _steps.go(State::Input);
        return;
    case State::StorageFull: _askStorage(); return _steps.go(State::StorageFullWait);
    case State::StorageFullWait: return _awaitChoice(State::ClosedCallback);
    case State::SaleOver:
    case State::LimitReached:
        _openNotice(_steps.is(State::SaleOver) ? MESSAGE_SALE_OVER : MESSAGE_LIMIT_REACHED);
        return _steps.go(State::NoticeWait);
    case State::NoticeWait:
        if (!_subDialogOpen)
            _steps.go(State::Input);
        return;
    default: return _steps.go(State::Closed);
    }
}

void DialogConfirmGachaPurchase::update(float dt)
{
    // Holds the frame at its first pose while hidden, so an opening does not begin with the end of
    // the last animation.
    if (_holder && !_holder->isVisible()) {
        if (engine::Timeline* frame = gacha_parts::frameTimeline(_layout))
            frame->pauseAtStart("animation_00");
    }
    _steps.run(dt, [this](State) { _step(); });
    _steps.follow(*this, _holder, State::SetUp, State::Close, {State::Close, State::ClosedCallback, State::Closed});
}
