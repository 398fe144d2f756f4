/*
 * Shows a news web page in a scroll window and remembers in the user preferences whether the
 * player keeps it away for a day. setup builds the window with the page hidden, loadURL starts a
 * load, and openDialog decides from the stored flag and date whether to open. The load and the
 * opening animation end independently, so the page is revealed once both _isLoaded and _isOpened
 * hold. The close button, the fade and the back key go through _close, which ignores them until a
 * load has ended, so loadURL has to be called for the player to get out.
 */
#include "parts/news/DialogNews.h"

#include "base/platform/UserPreferences.h"
#include "engine/widgets/CheckBox.h"
#include "engine/widgets/WebView.h"
#include "net/connection/HttpContext.h"
#include "ui/Ui.h"
#include "ui/dialogs/ScrollWindow.h"

using namespace engine;

namespace {

constexpr int32_t MESSAGE_FRAME_TITLE = 80000;
constexpr int32_t MESSAGE_TITLE = 240000;

int64_t serverTime()
{
    return HttpContext::getInstance()->getServerTime();
}

}  // namespace

void DialogNews::loadDataTodayNotShowCheckFlag()
{
    const UserPreferences* preferences = UserPreferences::getInstance();
    _todayNotShow = preferences->getIntegerForKey(TODAY_NOT_SHOW_KEY) != 0;
    _checkDate = preferences->getIntegerForKey(CHECK_DATE_KEY);
}

// The flag and its date change as a pair: switching the flag on stamps the current server time, so
// the day counts from that press, and switching it off deletes the stored date.
void DialogNews::saveDataTodayNotShowCheckFlag(bool kept)
{
    UserPreferences* preferences = UserPreferences::getInstance();
    _todayNotShow = kept;
    preferences->setIntegerForKey(TODAY_NOT_SHOW_KEY, kept ? 1 : 0);
    if (kept) {
        _checkDate = serverTime();
        preferences->setIntegerForKey(CHECK_DATE_KEY, static_cast<int32_t>(_checkDate));
    } else {
        preferences->deleteValueForKey(CHECK_DATE_KEY);
    }
    preferences->flush();
}

bool DialogNews::isTodayNotShowCheckDateOneDayPassed() const
{
    // A box ticked at server time 1000000 still holds at 1086399, when 86399 seconds have gone,
    // and lapses at 1086400.
    return serverTime() - _checkDate >= KEPT_AWAY_SECONDS;
}

void DialogNews::setup()
{
    loadDataTodayNotShowCheckFlag();
    // A lapsed choice is cleared here, before the box further down is drawn from _todayNotShow, so
    // an expired tick does not reappear.
    if (!_todayNotShow || isTodayNotShowCheckDateOneDayPassed())
        saveDataTodayNotShowCheckFlag(false);

    _layout = LayoutCache::createNodeAndTimeline(CSB_FILE_NAME);
    if (!_layout)
        return;
    addChild(_layout);
    _frame = ui::buildScrollWindow(*this, {.layout = _layout,
                                           .frame = "pq_ScrollFrame_XL",
                                           .siblings = ui::FrameSiblings::Stay,
                                           .title = messageText(MESSAGE_FRAME_TITLE),
                                           .lock = getTouchManager(),
                                           .onClose = [this] { _close(); }})
                 .frame;
    _fade = _layout["fade"];

    _webView = WebView::create();
    if (Node* place = _layout.optional("BgFrame")) {
        _webView->setScale(1);
        _webView->setAnchorPoint(place->getAnchorPoint());
        _webView->setContentSize(place->getContentSize());
        _webView->setPosition(place->getPosition());
        place->getParent()->addChild(_webView);
    } else {
        _layout.addChild(_webView);
    }
    _webView->setVisible(false);
    _webView->setOnFinished([this](const std::string&) { _isLoaded = true; });
    // A failed load counts as loaded too; otherwise _close would go on refusing and the player
    // would be stuck in the dialog.
    _webView->setOnFailed([this](const std::string&) { _isLoaded = true; });

    _check = _layout.find<CheckBox>("NotShowButton/pq_Check");
    if (_check) {
        _check->setTouchEnabled(false);
        _check->setSelected(_todayNotShow);
    }
    _frame->setTitleText(messageText(MESSAGE_TITLE));

    if (auto* fade = _fade.as<Widget>())
        fade->setOnClick([this] { _close(); });
    _buttons.wire(_layout["CloseButton/BgButton"], [this] { _close(); }, {SE_SYS_CANSEL});
    _buttons.wire(_layout["NotShowButton/BgButton"], [this] {
        const bool kept = !_todayNotShow;
        if (_check)
            _check->setSelected(kept);
        saveDataTodayNotShowCheckFlag(kept);
    });
    onBackKey([this] { _close(); }, {.soundAfter = true, .ownVisibility = true});
    setVisible(false);
}

void DialogNews::loadURL(const std::string& url)
{
    _isLoaded = false;
    if (_webView)
        _webView->loadUrl(url);
}

bool DialogNews::openDialog(bool forced, bool callsClosedWhenSkipped)
{
    // Runs before the decision below, so a dialog that is already open is closed even when this
    // call is then skipped.
    closeDialog(true);
    // A forced opening passes over the stored choice and leaves both the flag and its date as they
    // are.
    if (!forced && _todayNotShow) {
        if (!isTodayNotShowCheckDateOneDayPassed()) {
            if (callsClosedWhenSkipped && _closedFunc)
                _closedFunc();
            return false;
        }
        if (_check)
            _check->setSelected(false);
        saveDataTodayNotShowCheckFlag(false);
    }
    if (!_layout)
        return false;
    setVisible(true);
    scheduleUpdate();
    // Just the frame and the fade are seen while the window opens. The callback brings the rest
    // back, then sets the web view by itself, since its page may not be there yet.
    for (Node* child : _layout->getChildren())
        child->setVisible(false);
    _layout["pq_ScrollFrame_XL"].show();
    _fade.show();
    _frame->playAnim({}, [this] {
        for (Node* child : _layout->getChildren())
            child->setVisible(true);
        if (_webView)
            _webView->setVisible(_isLoaded);
        _isOpened = true;
    });
    return true;
}

void DialogNews::_close()
{
    // The page must have loaded, or failed to, before the player can leave it.
    if (!_isLoaded || !isVisible())
        return;
    closeDialog();
    if (_closedFunc)
        _closedFunc();
}

void DialogNews::closeDialog(bool force)
{
    DialogBase::closeDialog(force);
    unscheduleUpdate();
    _isOpened = false;
    if (_webView)
        _webView->setVisible(false);
    setVisible(false);
}

void DialogNews::update(float)
{
    // Catches a page that finishes loading after the animation; one that was faster has already
    // been shown by the callback in openDialog.
    if (_isOpened && _isLoaded && _webView && !_webView->isVisible())
        _webView->setVisible(true);
}
