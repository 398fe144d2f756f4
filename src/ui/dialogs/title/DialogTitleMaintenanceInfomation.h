#pragma once

#include "ui/dialogs/title/DialogTitleBase.h"
#include "ui/nodes/TNodeObject.h"

/// The server's maintenance notice.
class DialogTitleMaintenanceInfomation : public TNodeObject<DialogTitleMaintenanceInfomation, DialogTitleBase> {
public:
    /// The text is the notice and, after the first "/@-@/", the time.
    void setup(const std::string& text);

private:
    void _fitNotice();
};
