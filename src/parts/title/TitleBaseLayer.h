#pragma once

#include "shell/scene/SceneBaseLayer.h"

/// What the boot and title screens share: they tell the player themselves when the server is in maintenance.
class TitleBaseLayer : public SceneBaseLayer {
public:
    /// False when the call kept no answer to take the notice from.
    virtual bool showMaintenanceWindow();
    /// Whether the screen's last call met maintenance; if so, this opens the window.
    virtual bool checkMaintenance();
    virtual void setMaintenanceWindowCloseCallback(std::function<void()> callback);
    /// Hears of every change that `checkMaintenance` sees.
    virtual void updateMaintenanceState(bool /*inMaintenance*/) {}

private:
    std::function<void()> _onMaintenanceWindowClosed;
    bool _inMaintenance = false;
};
