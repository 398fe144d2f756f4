#pragma once

#include "ui/dialogs/DialogBase.h"
#include "ui/nodes/TNodeObject.h"

namespace engine {
class CheckBox;
class Timeline;
class WebView;
}  // namespace engine

struct ResponseNewsDetail;
class NewsListElement;

/// One news whole: its header and its page. The head news variant has a "do not show again" box, the detail variant
/// an OK button, and the account backup notice a button to the backup page.
class DialogNewsDetail : public TNodeObject<DialogNewsDetail, DialogBase> {
public:
    DialogNewsDetail() : TNodeObject({.buttonsJoinLock = false, .dropsLockOnExit = true}) {}
    static constexpr const char* CSB_FILE_NAME_DETAIL = "menu/03_home/ui_03_NewsDetails.csb";
    static constexpr const char* CSB_FILE_NAME_BACKUP = "menu/03_home/ui_03_NewsBackup.csb";
    static constexpr const char* CSB_FILE_NAME_HEAD = "menu/03_home/ui_03_NewsPush.csb";
    static constexpr const char* CSB_FILE_NAME_LOADING = "built_in/loading/ui_30_NowLoading.csb";
    static constexpr const char* NODE_NAME_NODE_SCROLL_FRAME = "pq_ScrollFrame_XL";
    static constexpr const char* NODE_NAME_NODE_FADE = "fade";
    static constexpr const char* NODE_NAME_TEXT_DATE = "DetailAll/InfoDetailsNode/pq_DateText";
    static constexpr const char* NODE_NAME_IMAGE_VIEW_WEBVIEW = "DetailAll/InfoDetailsNode/WebFrame";
    static constexpr const char* NODE_NAME_BUTTON_CLOSE = "CloseButton/BgButton";
    static constexpr const char* NODE_NAME_BUTTON_OK = "pq_OKButton/BgButton";
    static constexpr const char* NODE_NAME_BUTTON_UNCHECK = "NotShowButton/BgButton";
    static constexpr const char* NODE_NAME_CHECK_BOX_UNCHECK = "NotShowButton/pq_Check";
    static constexpr const char* NODE_NAME_BUTTON_BACKUP = "AccountButton/BgButton";
    static constexpr const char* NODE_NAME_NODE_LOADING_BACKGROUND = "bg";
    static constexpr const char* NODE_NAME_NODE_LOADING_TEXT = "anime_Nowloading";
    static constexpr const char* NODE_NAME_NODE_LOADING_CHARACTER = "LoadingChara";
    static constexpr const char* ANIMATION_NAME_LOADING_TEXT = "loop";
    static constexpr const char* ANIMATION_NAME_LOADING_CHARACTER = "loop";
    static constexpr int32_t MESSAGE_TITLE = 240000;

    static DialogNewsDetail* create() { return TNodeObject::create(); }
    static void setupClass() {}

    void setupHead();
    void setupDetail();
    void setupBackup();

    /// Shows a news; a record without a body leaves the dialog as it was.
    void renew(const ResponseNewsDetail* news, bool isChecked, bool isUnchecked);
    /// Runs, when the dialog closes, with the state of its box; only the head variant has one.
    void setDetailClosedCallback(std::function<void(bool unchecked)> callback);
    void setLoadingIconVisible(bool visible);
    /// Reveals the page once it has loaded and the scroll has opened. The news hub calls it every frame.
    void updateWebViewVisible();
    void renewBanner();
    void setupDateText(int64_t startTime);
    void closeScrollDialog() override;

    /// "2017/4/5/09:03", in local time.
    static std::string formatDate(int64_t unixSeconds);

    NewsListElement* getHeader() const { return _header; }

private:
    void setup();
    void _load(const char* file);

    /// Put around every body before the web view gets it; both empty, so the server's page stands as it is sent.
    static inline const std::string _htmlHeader;
    static inline const std::string _htmlFooter;

    engine::WebView* _webView = nullptr;
    engine::CheckBox* _checkBox = nullptr;
    NewsListElement* _header = nullptr;
    ui::Element _loading;
    bool _isLoading = false;
    bool _isLoaded = false;
    engine::Timeline* _frameTimeline = nullptr;
};
