#pragma once

#include "ui/dialogs/DialogBase.h"

namespace engine {
class Panel;
}

/// A dialog that builds a scroll frame round its layout, and closes by the frame's button and the back key. It is
/// opened and closed with the two functions below, which leave the status alone. Its own buttons stay out of the lock.
class DialogScrollFramePartsInsideBase : public DialogBase {
public:
    /// Load the layout into _content first, without a parent. Its two stand-ins, for the frame and the shade, are
    /// dropped. The moved node stays outside the scroll; with one, and a close button, a tap on the shade closes too.
    /// Any name may be empty.
    virtual void setup(ScrollFrameParts::eFRAME_SIZE size, const std::string& placeholderName,
                       const std::string& shadeName, const std::string& title, bool hasCloseButton, bool hasShade,
                       const std::string& movedNodeName = {});

    virtual void openScrollDialog();
    virtual void closeScrollDialog();
    virtual void setAnimationEndCallback(Callback callback) { _onAnimationEnd = std::move(callback); }
    /// Runs before the closed callback.
    void setClosingCallback(Callback callback) { _onClosing = std::move(callback); }
    void setEnabledBackKeyEvent(bool enabled) { _backKeyEnabled = enabled; }

    void setTouchManager(TouchManager* lock) override;
    void onExit() override;

    /// The paths start at the content. The functions play their own sounds.
    void setupText(const std::string& path, const std::string& text) { _content[path].setText(text); }
    void setupText(const std::string& path, int32_t number) { _content[path].setText(number); }
    /// The button's parent grows while it is held.
    void setupCommonButton(const std::string& path, Callback action);
    void setupButton(const std::string& path, Callback action);

protected:
    eSE_INDEX _backKeySound = SE_SYS_CANSEL;

private:
    void _closeOnShade(engine::Panel* shade, bool closesOnTap);
    void _dropStandIn(const std::string& name);

    Callback _onAnimationEnd;
    Callback _onClosing;
    bool _backKeyEnabled = true;
    ui::Element _unrollingCover;
};
