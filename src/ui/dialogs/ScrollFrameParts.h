#pragma once

#include "ui/nodes/Element.h"
#include "ui/touch/ButtonGroup.h"

/// Works one paper scroll, the window of most dialogs. It is no node: its dialog keeps it in an engine::Ref.
class ScrollFrameParts : public engine::Object {
public:
    enum eFRAME_SIZE : int32_t { FRAME_S = 0, FRAME_M = 1, FRAME_L = 2, FRAME_XL = 3, FRAME_XS = 4 };
    using Callback = std::function<void()>;

    /// A frame that works nothing until initSetup; `ui::buildScrollWindow` makes and sets up the dialogs' frames.
    static ScrollFrameParts* create() { return engine::create<ScrollFrameParts>(); }
    /// The size that a nested frame's name ends in ("pq_ScrollFrame_XL"); FRAME_S for a name that ends in none.
    static eFRAME_SIZE sizeNamed(std::string_view frameName);
    /// Null for an unknown size.
    static engine::Node* createNodeAndTimelineFromFrameSize(eFRAME_SIZE size);

    /// False, with nothing done, without a root or with an unknown size.
    bool initSetup(engine::Node* root, eFRAME_SIZE size = FRAME_S);
    engine::Node* getRoot() const { return _root; }
    engine::Timeline* getTimeline() const { return _root.getTimeline(); }
    engine::Widget* getCloseButton() const;
    eFRAME_SIZE getFrameSize() const { return _size; }
    /// Where the content goes. Its origin is the root's, so content keeps its place on the screen.
    engine::Node* getJointNode() const;
    /// Moves a node onto the paper.
    void hold(engine::Node* content);

    void setTitleText(const std::string& title) { _title.setText(title); }
    void setEnableCloseButton(bool shown) { _closeButton.setVisible(shown); }
    void setCloseCallback(Callback callback) { _onClose = std::move(callback); }
    /// The close button's sound; SE_NONE leaves it to a callback that may refuse to close.
    void setCloseSound(eSE_INDEX sound) { _closeSound = sound; }
    void setOpeningSound(eSE_INDEX sound) { _openingSound = sound; }
    /// Lets the content reach 70 points further out on either side.
    void setClippingPanelSizeBigWidth();

    /// Unrolls the scroll. It counts as opened shortly before the animation's end.
    void playAnim(Callback onOpened = {}, Callback onEnd = {});
    enum class Cover { UntilOpened, UntilEnd };
    /// Unrolls the scroll while a cover over `host` takes every touch, until the scroll counts as opened or until its
    /// animation ends; with nothing to play the cover goes at once.
    void playAnimCovered(engine::Node* host, Cover until, int32_t zOrder = 0);

    void setTouchManager(TouchManager* lock) { _buttons.setTouchManager(lock); }
    bool getTouchAction() const { return _buttons.getTouchAction(); }
    void setTouchAction(bool touching) { _buttons.setTouchAction(touching); }
    void touchButtonBegan(const engine::Node* pressed = nullptr) { _buttons.touchButtonBegan(pressed); }
    void touchButtonEnd(const engine::Node* = nullptr) { _buttons.touchButtonEnd(); }

private:
    ui::Element _root;
    ui::Element _title;
    ui::Element _closeButton;
    eFRAME_SIZE _size = FRAME_S;
    eSE_INDEX _openingSound = SE_SYS_POPUP;
    eSE_INDEX _closeSound = SE_SYS_CANSEL;
    Callback _onClose;
    Callback _onOpened;
    ButtonGroup _buttons;
};
