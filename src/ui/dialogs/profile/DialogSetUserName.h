#pragma once

#include "ui/nodes/TNodeObject.h"

class ServerAPICall;

/// Asks a new player for a name, has it confirmed and sends it. It starts when it enters the scene, and removes itself
/// once the request has ended or the player backs out.
class DialogSetUserName : public TNodeObject<DialogSetUserName> {
public:
    /// `onNamed` runs only when the server has accepted the name.
    bool initWithServerAPICall(ServerAPICall* call, std::function<void()> onNamed);

    void createInputDialog();
    void createCheckDialog(const std::string& name);

private:
    void _send(const std::string& name);

    ServerAPICall* _call = nullptr;
    std::function<void()> _onNamed;
};
