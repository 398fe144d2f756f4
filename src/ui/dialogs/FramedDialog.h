#pragma once

#include "ui/dialogs/DialogBase.h"

/// A dialog whose layout nests a scroll frame, beside a shade "fade" and the content. Opening unrolls the scroll with
/// the buttons locked; closing is immediate.
class FramedDialog : public DialogBase {
public:
    void openDialog() override;

protected:
    /// Loads the layout, moves its content onto the paper and hides the dialog. With `onClose` the frame shows its
    /// close button.
    void setupFrame(const std::string& file, const std::string& frameName, const std::string& title,
                    Callback onClose = {});

    /// Whether a child of the layout besides the frame and the shade shows while the scroll unrolls; the rest waits
    /// until it is open.
    virtual bool _showsWhileUnrolling(const engine::Node*) const { return false; }

    ui::Element _layout;
    /// The frame's joint node, under which the content now lies: `_paper["pq_Text"]`.
    ui::Element _paper;
};
