/*
 * Shows a web page in a scroll and keeps the player from closing it until the page has loaded or
 * failed. Setup must come first, as it creates the web view that the load functions need. Each
 * load clears _isLoaded, the web view's callbacks set it again, and update waits for it before
 * showing the page. The close button, the shade and the back key meet in _dismiss, which waits for
 * it too; closeDialog called from code does not.
 */
#include "ui/dialogs/DialogWebView.h"

#include "base/platform/NativeBridge.h"
#include "data/account/AccountData.h"
#include "engine/services/Config.h"
#include "engine/widgets/WebView.h"
#include "ui/CommonMessages.h"
#include "ui/Ui.h"

using namespace engine;

namespace {

enum Title : int32_t {
    TITLE_TERMS = 190000,
    TITLE_LICENSES = 190001,
    TITLE_TAKE_OVER = 190002,
    TITLE_BACKUP = 190003,
    TITLE_CONTACT = 190004,
    TITLE_PAYMENTS = 190005,
    TITLE_SELLER = 190006,
};

/// Shows until the page covers it.
constexpr Rgb BLANK_PAGE{247, 238, 216};

std::string accountForm()
{
    return "UUID=" + HttpContext::getInstance()->getUUID();
}

// The tag name goes out twice: as it is, and within k, in a digest made with the configured salt.
std::string contactForm()
{
    const std::string& tagName = AccountData::getInstance()->getTagName();
    return "tagname=" + tagName + "&k=" + NativeBridge::toMD5(Config::text("link.contactSalt"), tagName);
}

}  // namespace

void DialogWebView::setup()
{
    const Callback onCloseButton = [this] { _dismiss(SE_SYS_CANSEL); };
    setupFrame("menu/00_common/dialog/DialogWeb.csb", "pq_ScrollFrame_L", messageText(MESSAGE_WINDOW_TITLE),
               _hasCloseButton ? onCloseButton : nullptr);
    _frame->setCloseSound(SE_NONE);  // silent while the page loads, when the button cannot close
    _addWebView();

    if (auto* shade = _shade.as<Widget>(); shade && _closesOutside)
        shade->setOnClick([this] { _dismiss(SE_SYS_CANSEL); });
    // Reads the flags at the press, while the close button and the shade are fixed by setup. One
    // flag is enough: with only the close button on, the key closes too; with both off it does
    // nothing.
    const auto onBack = [this] {
        if (_closesOutside || _hasCloseButton)
            _dismiss(SE_SYS_CANSEL);
    };
    onBackKey(onBack, {.sound = SE_NONE});
}

void DialogWebView::_addWebView()
{
    const ui::Element place = _paper["BgFrame"];
    if (!place)
        return;
    _webView = _layout.add<WebView>();
    _webView->setName("Page");
    _webView->setAnchorPoint(place->getAnchorPoint());
    _webView->setContentSize(place->getContentSize());
    _webView->setPosition(place->getPosition());
    _webView->setFill(BLANK_PAGE);
    _webView->setVisible(false);

    // A failure counts as loaded too; otherwise a page that cannot be reached would keep the
    // player in the dialog.
    const auto onLoaded = [this](const std::string&) { _isLoaded = true; };
    _webView->setOnFinished(onLoaded);
    _webView->setOnFailed(onLoaded);
}

void DialogWebView::_dismiss(eSE_INDEX sound)
{
    if (!_isLoaded)
        return;
    // Closing may remove the dialog, as it does for one opened by openForOneUse, and
    // execClosedFunc still runs after it.
    const Ref<DialogWebView> held = this;
    SoundUtils::playSe(sound);
    closeDialog(false);
    execClosedFunc();
}

bool DialogWebView::execClosedFunc()
{
    // Read beforehand, since the callback may replace or clear _onDismissed while it runs.
    const bool isSet = static_cast<bool>(_onDismissed);
    notify(_onDismissed);
    return isSet;
}

void DialogWebView::openDialog()
{
    DialogBase::openDialog();
    scheduleUpdate();
}

void DialogWebView::closeDialog(bool force)
{
    const Ref<DialogWebView> held = this;
    DialogBase::closeDialog(force);
    unscheduleUpdate();
    ui::Element(_webView).hide();
}

void DialogWebView::update(float)
{
    // Loading and opening can finish in either order, so both are checked on every frame until the
    // dialog closes.
    if (_isLoaded && _status == STATUS_OPENED)
        ui::Element(_webView).show();
}

bool DialogWebView::_beginLoading()
{
    _isLoaded = false;
    return _webView != nullptr;
}

void DialogWebView::loadURL(const std::string& url)
{
    if (_beginLoading())
        _webView->loadUrl(url);
}

void DialogWebView::loadURL(eURL_TYPE type)
{
    loadURL(HttpContext::getInstance()->getURL(type));
}

void DialogWebView::postURL(const std::string& url, const std::string& form)
{
    if (_beginLoading())
        _webView->postUrl(url, form);
}

// The request goes out through HttpContext, not the web view, and its answer is then loaded as
// HTML with the URL as the base for relative links. _beginLoading runs twice on this path: here,
// so that the player cannot dismiss the dialog while the answer is awaited, and again in
// loadHTMLString.
void DialogWebView::postURL(const std::string& url, const std::string& body,
                            const std::vector<std::string>& headerLines)
{
    if (!_beginLoading())
        return;
    const auto show = [this, url](HttpClient*, HttpResponse* answer) { loadHTMLString(answer->body, url); };
    HttpContext::getInstance()->sendRequest(HttpContext::createPostRequest(url, body, headerLines),
                                            guarded(this, show));
}

void DialogWebView::loadFile(const std::string& path)
{
    if (_beginLoading())
        _webView->loadFile(path);
}

void DialogWebView::loadHTMLString(const std::string& html, const std::string& baseUrl)
{
    if (_beginLoading())
        _webView->loadHtml(html, baseUrl);
}

void DialogWebView::_showLocalPage(int32_t titleId, const std::string& path)
{
    setTitleText(messageText(titleId));
    loadFile(path);
}

void DialogWebView::setParamTerms()
{
    _showLocalPage(TITLE_TERMS, "html/terms.html");
}

void DialogWebView::setParamLicenses()
{
    _showLocalPage(TITLE_LICENSES, "html/licenses_android.html");
}

void DialogWebView::setParamKessai()
{
    _showLocalPage(TITLE_PAYMENTS, "html/kessai.html");
}

void DialogWebView::setParamActOnSpec()
{
    _showLocalPage(TITLE_SELLER, "html/act_on_spec.html");
}

void DialogWebView::_postPage(int32_t titleId, eURL_TYPE type, const std::string& form)
{
    setTitleText(messageText(titleId));
    postURL(HttpContext::getInstance()->getURL(type), form);
}

// An unlisted type changes neither the title nor the page.
bool DialogWebView::setParamFromURL_TYPE(eURL_TYPE type)
{
    switch (type) {
    case URL_SUPPORT: _postPage(TITLE_CONTACT, type, contactForm()); return true;
    case URL_ACCOUNT_BACKUP: _postPage(TITLE_BACKUP, type, accountForm()); return true;
    case URL_ACCOUNT_TAKE_OVER: _postPage(TITLE_TAKE_OVER, type, accountForm()); return true;
    default: return false;
    }
}
