/*
 * Tells the player that the holdings do not cover a draw's price, and either asks Yes or No or
 * just offers OK. setArg stores the values, _setUp puts them on screen when an opening starts, and
 * the buttons store a result and send _steps to Close. The owner reads that result after the
 * closed callback; DialogConfirmGachaPurchase goes on to the shop when a disk shortage was
 * answered with Yes.
 */
#include "screens/gacha/DialogShowGachaPurchaseShortage.h"

#include "base/sound/SoundUtils.h"
#include "base/text/SystemMessage.h"
#include "engine/layout/Timeline.h"
#include "engine/widgets/Text.h"
#include "screens/gacha/GachaDialogParts.h"
#include "screens/gacha/GachaPurchaseButton.h"
#include "ui/pemo/nodes/NodeHelpers.h"
#include "ui/pemo/numbers/Colors.h"
#include "ui/pemo/text/Formats.h"

namespace {

struct Texts {
    int32_t title, info;
    bool asks;  ///< Yes and No, else OK
};

/// By what the button spends, from chips (1) to a ticket (7).
constexpr Texts TEXTS[] = {
    {60003, 60004, false}, {60017, 60001, true},  {60017, 60021, true},  {60005, 60006, false},
    {60007, 60008, false}, {60009, 60010, false}, {60011, 60012, false},
};

}  // namespace

bool DialogShowGachaPurchaseShortage::init()
{
    if (!DialogBase::init())
        return false;
    _status = STATUS_INIT;
    return true;
}

void DialogShowGachaPurchaseShortage::setup()
{
    // The steps advance from update alone, so without this the dialog would never leave its first
    // state.
    scheduleUpdate();
    setName("DialogShowGachaPurchaseShortage");
    _holder = Pemo::createNamedNode("namelessNode");
    addChild(_holder);
    _layout = gacha_parts::loadFramedLayout(_holder, CSB_FILE_NAME);
    _content = ui::Element(gacha_parts::createStillRoot(this));
    _holder->setVisible(false);
}

// Keeps copies and draws nothing. _setUp reads them at the start of an opening, so a call while
// the dialog shows has no effect on screen until the next one.
void DialogShowGachaPurchaseShortage::setArg(int32_t consumeType, int32_t lotNum, const std::string& unitText,
                                             int32_t price, int32_t ownedShown, const std::string& bannerPath)
{
    _hasArg = true;
    _consumeType = consumeType;
    _lotNum = lotNum;
    _unitText = unitText;
    _price = price;
    _ownedShown = ownedShown;
    _bannerPath = bannerPath;
}

bool DialogShowGachaPurchaseShortage::closeSomething()
{
    if (!_holder || !_holder->isVisible())
        return false;
    // The running closing is not started twice, and true tells the caller that the back key is
    // used up, so the question behind stays open.
    if (getStatus() == STATUS_CLOSING)
        return true;
    DialogBase::closeDialog(false);
    _result = RESULT_CLOSED;
    return true;
}

// The result is stored before Close begins, so it is in place when the owner's closed callback
// runs.
void DialogShowGachaPurchaseShortage::_finish(int32_t result, eSE_INDEX sound)
{
    _result = result;
    _steps.set(State::Close);
    SoundUtils::playSe(sound);
}

void DialogShowGachaPurchaseShortage::_setUp()
{
    _result = RESULT_SET_UP;
    engine::Timeline* frame = gacha_parts::frameTimeline(_layout);
    if (frame)
        frame->pauseAtStart("animation_00");
    _layout->setVisible(true);

    const bool known = _consumeType >= 1 && _consumeType <= static_cast<int32_t>(std::size(TEXTS));
    // Types count from 1 and the table from 0: type 3 reads TEXTS[2], with title 60017 and info
    // 60021. Types such as 0 and 8 lie outside, and the layout's own texts are left standing.
    const Texts* texts = known ? &TEXTS[_consumeType - 1] : nullptr;
    if (texts) {
        if (auto* title = dynamic_cast<engine::Text*>(_find("TitleText")))
            title->setString(messageText(texts->title));
        if (auto* info = dynamic_cast<engine::Text*>(_find("pq_InfoText")))
            info->setString(messageText(texts->info));
    }
    gacha_parts::putPicture(_find("pq_BannerNode"), _bannerPath, false);
    const std::string icon = Pemo::getGachaPurchaseTypeIconPath(_consumeType);
    gacha_parts::putPicture(_find("NecessaryNode/pq_IconNode"), icon, true);
    gacha_parts::putPicture(_find("PossessionNode/pq_IconNode"), icon, true);
    if (auto* held = dynamic_cast<engine::Text*>(_find("PossessionNode/pq_PossessionNum")))
        held->setString(Pemo::getAmountOfPropertyString(static_cast<uint64_t>(std::max(_ownedShown, 0))));
    if (auto* needed = dynamic_cast<engine::Text*>(_find("NecessaryNode/pq_NecessaryNum"))) {
        needed->setString(Pemo::getAmountOfPropertyString(static_cast<uint64_t>(std::max(_price, 0))));
        // Needs no comparison, since the dialog is opened after the price was found not to be
        // covered.
        needed->setTextColor(Pemo::Colors::getColorDeficit());
    }
    if (auto* unit = dynamic_cast<engine::Text*>(_find("info_0/Text")))
        unit->setString(_unitText);
    if (auto* draws = dynamic_cast<engine::Text*>(_find("info_0/pq_Num")))
        draws->setString(Pemo::decimalToString(_lotNum, 0));

    // Ignored outside Input, so a tap during the appearance or the closing does not replace a
    // result already chosen.
    const auto closeWithoutChoice = [this] {
        if (_steps.is(State::Input))
            _finish(RESULT_CLOSED, SE_SYS_CANSEL);
    };
    gacha_parts::wireButton(_find("CloseButton"), nullptr, closeWithoutChoice);
    if (auto* fade = dynamic_cast<engine::Widget*>(_find("fade")))
        fade->setOnTouch(gacha_parts::onRelease(closeWithoutChoice));

    const bool asks = !texts || texts->asks;
    // An unknown type has no texts, so it never asks: type 2 shows No and Yes, while type 1 and an
    // unknown type show OK alone.
    const bool shownAsks = texts && asks;
    _find("pq_NoButton")->setVisible(shownAsks);
    _find("pq_YesButton")->setVisible(shownAsks);
    _find("pq_OKButton")->setVisible(!shownAsks);
    gacha_parts::wireButton(_find("pq_NoButton/BgButton"), _find("pq_NoButton"),
                            [this] { _finish(RESULT_NO, SE_SYS_CANSEL); });
    gacha_parts::wireButton(_find("pq_YesButton/BgButton"), _find("pq_YesButton"),
                            [this] { _finish(RESULT_YES, SE_SYS_OK); });
    gacha_parts::wireButton(_find("pq_OKButton/Button"), _find("pq_OKButton"),
                            [this] { _finish(RESULT_OK, SE_SYS_OK); });
}

void DialogShowGachaPurchaseShortage::_step()
{
    switch (_steps.state()) {
    case State::SetUp: _setUp(); return _steps.set(State::Appear);  // it appears in the next frame
    case State::Appear:
        if (engine::Timeline* frame = gacha_parts::frameTimeline(_layout)) {
            // The frame is held at its start while the state's time is zero and played after that.
            // Without a timeline there is nothing to hold, and the dialog appears straight away.
            if (_steps.time() <= 0) {
                frame->pauseAtStart("animation_00");
                return;
            }
            frame->play("animation_00");
        }
        _layout->setVisible(true);
        SoundUtils::playSe(SE_SYS_POPUP);
        return _steps.go(State::Input);
    case State::Input: return;
    case State::Close:
        // Back to the first pose before hiding, so the next opening does not start from the end of
        // this one.
        if (engine::Timeline* frame = gacha_parts::frameTimeline(_layout))
            frame->pauseAtStart("animation_00");
        _layout->setVisible(false);
        DialogBase::closeDialog(false);
        return _steps.go(State::ClosedCallback);
    // DialogBase reports the close to the owner's closed callback once its closing has run.
    case State::ClosedCallback: return _steps.go(State::Done);
    case State::Done: return;
    default: return _steps.go(State::Done);
    }
}

void DialogShowGachaPurchaseShortage::update(float dt)
{
    _steps.run(dt, [this](State) { _step(); });
    // Comes after run, so it works with the state that this frame's steps have left.
    _steps.follow(*this, _holder, State::SetUp, State::Close, {State::Close, State::ClosedCallback, State::Done});
}
