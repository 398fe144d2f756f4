#pragma once

#include "ui/dialogs/DialogBase.h"
#include "ui/nodes/TNodeObject.h"

namespace engine {
class CheckBox;
class WebView;
}  // namespace engine

/// A web page of news, with a box that keeps it away for a day.
class DialogNews : public TNodeObject<DialogNews, DialogBase> {
public:
    static constexpr const char* CSB_FILE_NAME = "menu/03_home/ui_03_NewsTop.csb";
    static constexpr const char* TODAY_NOT_SHOW_KEY = "todayNotShowNews";
    static constexpr const char* CHECK_DATE_KEY = "notShowNewsCheckDate";
    static constexpr int64_t KEPT_AWAY_SECONDS = 86400;

    void setup();
    /// False, without opening, while the player keeps it away; then `callsClosedWhenSkipped` runs the closed function.
    bool openDialog(bool forced, bool callsClosedWhenSkipped);
    void openDialog() override { openDialog(true, false); }
    void closeDialog(bool force = false) override;
    void loadURL(const std::string& url);
    void setClosedFunc(std::function<void()> closed) { _closedFunc = std::move(closed); }
    void update(float dt) override;

    void loadDataTodayNotShowCheckFlag();
    void saveDataTodayNotShowCheckFlag(bool kept);
    bool isTodayNotShowCheckDateOneDayPassed() const;

    bool isKeptAway() const { return _todayNotShow; }

private:
    void _close();

    std::function<void()> _closedFunc;
    engine::WebView* _webView = nullptr;
    ui::Element _layout;
    ui::Element _fade;
    engine::CheckBox* _check = nullptr;
    bool _isLoaded = false;
    bool _isOpened = false;
    bool _todayNotShow = false;
    int64_t _checkDate = 0;
};
