#pragma once

#include "ui/dialogs/DialogBase.h"

/// A dialog that can show before anything has been downloaded. It has a lock of its own, opens as it is set up, and
/// removes itself when it closes.
class DialogTitleBase : public DialogBase {
public:
    void closeDialog(bool force = false) override;

protected:
    /// Load the layout into _body first, without a parent. With a close button a tap on the shade closes too. The
    /// extra node lies between the shade and the scroll.
    void setup(ScrollFrameParts::eFRAME_SIZE size, const std::string& title, bool hasCloseButton, bool hearsBackKey,
               Node* extra = nullptr);
    /// The callback plays its own sound.
    void setupButton(const std::string& name, Callback callback);
    /// The buttons join the lock as they are wired, which leaves nothing to do here.
    void registerButton() {}

    ui::Element _body;
};
