/*
 * Turns the result code of the screen's last server call into a maintenance state and a window
 * with the server's notice. The close callback is handed to the window as it opens, so it must be
 * set before the check runs.
 */
#include "parts/title/TitleBaseLayer.h"

#include "data/json/Json.h"
#include "net/call/ServerAPICall.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/dialogs/title/DialogTitleMaintenanceInfomation.h"

namespace {

constexpr int32_t WINDOW_Z_ORDER = 10;

// Stays empty when the body has no string under "message".
std::string noticeIn(const std::string& body)
{
    std::string notice;
    json::attempt([&] {
        const json::Document document(body);
        if (const json::Value message = document.root().find("message"); message.isString())
            notice = message.as<std::string>();
    });
    return notice;
}

}  // namespace

bool TitleBaseLayer::checkMaintenance()
{
    const bool inMaintenance = getServerAPICall()->getResultCode() == CONNECTION_MAINTENANCE;
    // The exchange stores the new state and yields the old one, so the hook runs on changes alone,
    // while the window is asked for at every check that meets maintenance.
    if (std::exchange(_inMaintenance, inMaintenance) != inMaintenance)
        updateMaintenanceState(inMaintenance);
    if (inMaintenance)
        showMaintenanceWindow();
    return inMaintenance;
}

bool TitleBaseLayer::showMaintenanceWindow()
{
    const ResponseDataKVS& answer = getServerAPICall()->getResponseData();
    if (!answer.contains("response"))
        return false;

    auto* window = ui::addDialog<DialogTitleMaintenanceInfomation>(
        {this, WINDOW_Z_ORDER}, nullptr, ui::setUpWith([&answer](DialogTitleMaintenanceInfomation& made) {
            ui::placeAtDesignOrigin(&made);
            made.setup(noticeIn(answer.get("response")));
        }));
    window->setClosedCallback(_onMaintenanceWindowClosed);
    return true;
}

void TitleBaseLayer::setMaintenanceWindowCloseCallback(std::function<void()> callback)
{
    _onMaintenanceWindowClosed = std::move(callback);
}
