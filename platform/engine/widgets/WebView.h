#pragma once

#include "engine/widgets/ScrollView.h"

namespace engine {

class HttpClient;
struct HttpRequest;
class WebPage;

/// Shows an HTML page, with its pictures and style sheets but without scripts, and scrolls it. It is anchored at its
/// centre. A tapped link loads in the view; a page from the network cannot reach local files.
class WebView : public ScrollView {
public:
    using PageHandler = std::function<void(const std::string& address)>;

    static WebView* create() { return engine::create<WebView>(); }
    WebView();
    ~WebView() override;

    /// Each abandons the load before it, and ends in a later frame with the finished or the failed handler.
    void loadUrl(const std::string& url);
    void postUrl(const std::string& url, const std::string& form);
    void loadFile(const std::string& path);
    void loadHtml(const std::string& html, const std::string& baseUrl = {});
    void stopLoading();
    bool isLoading() const { return _isLoading; }

    void setOnFinished(PageHandler handler) { _onFinished = std::move(handler); }
    /// The view then shows a short notice.
    void setOnFailed(PageHandler handler) { _onFailed = std::move(handler); }
    /// Asked before a tapped link is followed; false keeps the page.
    void setLinkFilter(std::function<bool(const std::string& address)> filter) { _linkFilter = std::move(filter); }

    std::string getShownText() const override;

protected:
    void onSizeChanged() override;
    void onPress(TouchPhase phase, const Touch& touch) override;
    void drawTree(DrawList& list, const Mat4& toWorld) override;

private:
    void _send(HttpRequest request);
    void _showLater(std::optional<std::string> html, const std::string& address);
    void _show(std::optional<std::string> html, std::string address);
    void _layOut();
    bool _fetchResources();
    void _followLink(const std::string& link);
    void _paintVisibleStrips();

    std::unique_ptr<HttpClient> _http;
    std::unique_ptr<WebPage> _page;
    std::string _address;
    bool _isLoading = false;
    std::map<int32_t, Ref<Sprite>> _strips;
    PageHandler _onFinished;
    PageHandler _onFailed;
    std::function<bool(const std::string&)> _linkFilter;
};

}  // namespace engine
