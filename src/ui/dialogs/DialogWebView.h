#pragma once

#include "net/connection/HttpContext.h"
#include "ui/dialogs/DialogBase.h"
#include "ui/nodes/TNodeObject.h"

namespace engine {
class WebView;
}

/// A web page in the largest scroll. The player cannot close it before the page has loaded, or failed to. Most are
/// for one use, with a lock of their own, and get their page once open:
///
///     ui::openForOneUse(ui::addDialog<DialogWebView>({this, DIALOG_Z}, ui::DialogLock::own()))->loadURL(URL_HELP);
class DialogWebView : public TNodeObject<DialogWebView, DialogBase> {
public:
    DialogWebView() : TNodeObject({.opening = DialogOpening::Unrolled}) {}
    /// Both are on by default, and are read by `setup`.
    void setOutsideClose(bool closes) { _closesOutside = closes; }
    void setEnabledCloseButton(bool shown) { _hasCloseButton = shown; }
    void setup();

    /// These do nothing before `setup`.
    void loadURL(const std::string& url);
    void loadURL(eURL_TYPE type);
    void postURL(const std::string& url, const std::string& form);
    void postURL(const std::string& url, const std::string& body, const std::vector<std::string>& headerLines);
    void loadFile(const std::string& path);
    void loadHTMLString(const std::string& html, const std::string& baseUrl);

    /// Each sets a title and its page.
    void setParamTerms();
    void setParamLicenses();
    void setParamKessai();
    void setParamActOnSpec();
    void setParamInformation() { setParamFromURL_TYPE(URL_SUPPORT); }
    /// False for all but the contact, backup and take-over pages.
    bool setParamFromURL_TYPE(eURL_TYPE type);

    /// Runs when the player has closed the dialog.
    void setClosedFunc(Callback callback) { _onDismissed = std::move(callback); }
    bool execClosedFunc();

    void openDialog() override;
    void closeDialog(bool force = false) override;
    void update(float) override;

private:
    void _addWebView();
    void _showLocalPage(int32_t titleId, const std::string& path);
    void _postPage(int32_t titleId, eURL_TYPE type, const std::string& form);
    /// Forgets the page before; false without a web view.
    bool _beginLoading();
    void _dismiss(eSE_INDEX sound);

    engine::WebView* _webView = nullptr;  // owned by the layout
    bool _isLoaded = false;
    bool _closesOutside = true;
    bool _hasCloseButton = true;
    Callback _onDismissed;
};
