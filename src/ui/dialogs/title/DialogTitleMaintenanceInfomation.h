#pragma once

#include "ui/dialogs/DialogBase.h"
#include "ui/nodes/TNodeObject.h"

/// The server's maintenance notice.
class DialogTitleMaintenanceInfomation : public TNodeObject<DialogTitleMaintenanceInfomation, DialogBase> {
public:
    DialogTitleMaintenanceInfomation() : TNodeObject({.removedOnClose = true}) {}
    /// The text is the notice and, after the first "/@-@/", the time.
    void setup(const std::string& text);

private:
    void _fitNotice();

    ui::Element _body;  // on the paper
};
