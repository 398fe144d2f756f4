#pragma once

#include "ui/dialogs/DialogBase.h"
#include "ui/nodes/Element.h"
#include "ui/nodes/TNodeObject.h"

#include <functional>

/// The window that every player of a room sees while the room of the next battle is being opened: the host's words
/// or a guest's, dots that keep moving, and one button. It closes when its owner says so.
class DialogMultiRensenWait : public TNodeObject<DialogMultiRensenWait, DialogBase> {
public:
    static constexpr const char* CSB_FILE_NAME = "menu/06_result/ui_06_DialogRoomCreate.csb";
    static constexpr int32_t MESSAGE_FRAME_TITLE = 90059;
    static constexpr int32_t MESSAGE_TITLE = 80000;
    static constexpr int32_t MESSAGE_HOST = 20015;
    static constexpr int32_t MESSAGE_GUEST = 20016;

    ~DialogMultiRensenWait() override;

    void setup(bool isHost);
    void openDialog() override;
    void closeDialog(bool force = false) override;
    void setupDraw();

    std::function<void()> okFunction;

    const ui::Element& getContent() const { return _content; }

private:
    void initUI();
    void initOKButton();
    ui::Element _content;
    bool _isDrawn = false;
};
