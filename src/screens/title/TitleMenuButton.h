#pragma once

#include "ui/nodes/Element.h"
#include "ui/nodes/TNodeObject.h"
#include "ui/touch/ButtonGroup.h"

#include <map>

/// The title's four small buttons: backup, repair, full download and contact. Its dialogs are its children.
class TitleMenuButton : public TNodeObject<TitleMenuButton> {
public:
    using Action = std::function<void()>;
    using Megabytes = std::function<float()>;

    /// Loads its own layout unless it is given one. False when it ends up with none.
    bool setup(bool hideBackupAndDownload, Megabytes downloadSize, Action recover, Action download,
               Node* editTarget = nullptr);
    void setEditTargetNode(Node* layout) { _layout = layout; }
    /// Greys and silences the buttons that need the game server.
    void setMaintenanceState(bool inMaintenance);

    void pressBackUpButton();
    void pressContactButton();
    void pressFullDownloadButton(const Megabytes& downloadSize, const Action& download);
    void pressRecoverButton(const Action& recover);

private:
    void setupButton(const std::string& name, bool visible, bool usableInMaintenance, Action action);
    bool _isUsable(const std::string& name) const { return !_inMaintenance || _usableInMaintenance.at(name); }

    engine::Ref<Node> _layout;
    TouchManager _touchManager;
    ButtonGroup _buttons{&_touchManager};
    std::map<std::string, bool> _usableInMaintenance;
    bool _inMaintenance = false;
};
