/*
 * Shows one news record as a header and an HTML page inside a scroll window. Three public setups
 * each load their own layout, run the shared setup on it and then wire the buttons that layout
 * has. After that, renew fills the header and starts the page load, whose callbacks merely set
 * flags. updateWebViewVisible polls those flags and swaps the loading icon for the page, and
 * closeScrollDialog stops a load that is still running.
 */
#include "parts/news/DialogNewsDetail.h"

#include "data/account/records/ResponseNewsList.h"
#include "engine/layout/Timeline.h"
#include "engine/services/Clock.h"
#include "engine/widgets/CheckBox.h"
#include "engine/widgets/WebView.h"
#include "parts/news/NewsListElement.h"
#include "ui/Ui.h"
#include "ui/dialogs/DialogWebView.h"
#include "ui/dialogs/Dialogs.h"

#include <fmt/format.h>

using namespace engine;

namespace {

constexpr int32_t ACCOUNT_PAGE_Z = 100;

}  // namespace

std::string DialogNewsDetail::formatDate(int64_t unixSeconds)
{
    // std::tm counts years from 1900 and months from 0, so tm_year 117, tm_mon 3, tm_mday 5, 9
    // hours and 3 minutes give "2017/4/5/09:03". Just the hour and minute are padded.
    const std::tm local = Clock::toLocal(unixSeconds);
    return fmt::format("{}/{}/{}/{:02}:{:02}", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                       local.tm_min);
}

// Has to come before setup, which looks up its nodes in _content.
void DialogNewsDetail::_load(const char* file)
{
    _content = ui::load(file);
}

void DialogNewsDetail::setupHead()
{
    _load(CSB_FILE_NAME_HEAD);
    setup();
    setupCommonButton(NODE_NAME_BUTTON_CLOSE, [this] {
        SoundUtils::playSe(SE_SYS_OK);
        closeScrollDialog();
    });
    _checkBox = _content.find<CheckBox>(NODE_NAME_CHECK_BOX_UNCHECK);
    if (_checkBox) {
        // The box takes no touches itself; the button around it flips it, so one press cannot
        // toggle it twice.
        _checkBox->setTouchEnabled(false);
        _checkBox->setSwallowTouches(false);
        _checkBox->setSelected(false);
    }
    setupCommonButton(NODE_NAME_BUTTON_UNCHECK, [this] {
        if (!_checkBox)
            return;
        _checkBox->setSelected(!_checkBox->isSelected());
        SoundUtils::playSe(SE_SYS_KIRIKAE);
    });
}

void DialogNewsDetail::setupDetail()
{
    _load(CSB_FILE_NAME_DETAIL);
    setup();
    setupCommonButton(NODE_NAME_BUTTON_OK, [this] {
        SoundUtils::playSe(SE_SYS_OK);
        closeScrollDialog();
    });
}

void DialogNewsDetail::setupBackup()
{
    _load(CSB_FILE_NAME_BACKUP);
    setup();
    setupCommonButton(NODE_NAME_BUTTON_CLOSE, [this] { closeScrollDialog(); });
    setupCommonButton(NODE_NAME_BUTTON_BACKUP, [this] {
        // The page keeps a lock of its own.
        auto* page =
            ui::addDialog<DialogWebView>({this, ACCOUNT_PAGE_Z}, nullptr, ui::setUpWith([](DialogWebView& made) {
                                             made.useOwnTouchManager();
                                             made.setup();
                                         }));
        page->setParamFromURL_TYPE(URL_ACCOUNT_BACKUP);
        // The page is held weakly because this function is stored in the page itself and must not
        // count on it still being there when it runs.
        page->setClosedFunc([this, page = Weak<DialogWebView>(page)] {
            if (_webView)
                _webView->setVisible(true);
            if (page)
                page->removeFromParent();
        });
        page->openDialog();
        // The notice's own web view stays hidden while the account page is up; the closed function
        // above shows it again.
        if (_webView)
            _webView->setVisible(false);
    });
}

void DialogNewsDetail::setup()
{
    setupScrollWindow(ScrollFrameParts::FRAME_XL, NODE_NAME_NODE_SCROLL_FRAME, NODE_NAME_NODE_FADE,
                      messageText(MESSAGE_TITLE), false, false);
    _backKeySound = SE_SYS_OK;
    _frameTimeline = _frame ? _frame->getTimeline() : nullptr;

    _header = NewsListElement::create();
    addChild(_header);
    _header->setupFixed(_content);

    _webView = WebView::create();
    Node* joint = _frame ? _frame->getJointNode() : nullptr;
    // The web view hangs from the frame's joint, not from the parent of the placeholder, so the
    // placeholder's position is converted through world coordinates. If either node is missing,
    // _webView becomes null and the other methods skip their page work.
    if (Node* place = _content.optional(NODE_NAME_IMAGE_VIEW_WEBVIEW); joint && place) {
        _webView->setScale(1);
        _webView->setAnchorPoint(place->getAnchorPoint());
        _webView->setContentSize(place->getContentSize());
        _webView->setPosition(joint->toLocal(place->getWorldPosition()));
        _webView->setVisible(false);
        // Serves success and failure alike, so a failed load also ends the wait and lets the
        // loading icon go.
        const auto finished = [this](const std::string&) {
            _isLoading = false;
            _isLoaded = true;
        };
        _webView->setOnFinished(finished);
        _webView->setOnFailed(finished);
        joint->addChild(_webView);
    } else {
        _webView = nullptr;
    }

    _loading = LayoutCache::createNodeAndTimeline(CSB_FILE_NAME_LOADING);
    if (_loading) {
        addChild(_loading);
        _loading.optional(NODE_NAME_NODE_LOADING_BACKGROUND).hide();
        _loading[NODE_NAME_NODE_LOADING_TEXT].setColor(colors::black).loop(ANIMATION_NAME_LOADING_TEXT);
        _loading[NODE_NAME_NODE_LOADING_CHARACTER].loop(ANIMATION_NAME_LOADING_CHARACTER);
        _loading.hide();
    }
    // The loading icon appears when the animation has ended and stays until updateWebViewVisible
    // reveals the page or the dialog closes.
    setAnimationEndCallback([this] { setLoadingIconVisible(true); });
}

void DialogNewsDetail::renew(const ResponseNewsDetail* news, bool isChecked, bool isUnchecked)
{
    if (!news || news->infoBody.empty())
        return;
    if (_header)
        _header->renew(news, isChecked);
    setupDateText(news->startAt);
    if (_webView) {
        // A load still running for the former news is stopped first, and _isLoaded is reset so
        // that the former page's result does not count for the new one.
        if (_isLoading)
            _webView->stopLoading();
        _isLoading = true;
        _isLoaded = false;
        _webView->loadHtml(_htmlHeader + news->infoBody + _htmlFooter, {});
    }
    if (_checkBox)
        _checkBox->setSelected(isUnchecked);
}

void DialogNewsDetail::setupDateText(int64_t startTime)
{
    _content.optional(NODE_NAME_TEXT_DATE).setText(formatDate(startTime));
}

void DialogNewsDetail::setDetailClosedCallback(std::function<void(bool)> callback)
{
    setClosedCallback([this, callback = std::move(callback)] {
        // The box is read at closing time, so the callback gets the player's last choice. In a
        // layout without a box the callback is not run at all.
        if (callback && _checkBox)
            callback(_checkBox->isSelected());
    });
}

void DialogNewsDetail::setLoadingIconVisible(bool visible)
{
    _loading.setVisible(visible);
}

void DialogNewsDetail::updateWebViewVisible()
{
    // Waits for the load, for the end of the frame's animation and for the dialog to be visible; a
    // page already on view needs nothing more.
    if (!_isLoaded || (_frameTimeline && _frameTimeline->isPlaying()) || !isVisible() || !_webView ||
        _webView->isVisible())
        return;
    _webView->setVisible(true);
    // Allows one reveal per load. Without this, a revealed page that the backup button hides would
    // be shown again by the next call.
    _isLoaded = false;
    // The page now covers the place where it was being waited for.
    setLoadingIconVisible(false);
}

void DialogNewsDetail::renewBanner()
{
    if (_header)
        _header->renewContent();
}

void DialogNewsDetail::closeScrollDialog()
{
    // The page is stopped and hidden before the base class starts closing, so it does not stay on
    // view over the closing window.
    if (_webView) {
        _isLoading = false;
        _webView->stopLoading();
        _webView->setVisible(false);
    }
    setLoadingIconVisible(false);
    DialogBase::closeScrollDialog();
}
