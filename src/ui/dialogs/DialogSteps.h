#pragma once

#include "ui/dialogs/DialogBase.h"
#include "ui/steps/StepMachine.h"

#include <initializer_list>

namespace ui {

/// A dialog's step machine that follows the dialog's status: when it opens, its root shows and the machine goes to
/// `opened`; when it is closed from outside, the root hides and the machine goes to `closed`, unless it is already
/// in one of the `closing` steps. `follow` is true on the frame on which the dialog has begun to open.
template <class State>
class DialogSteps : public StepMachine<State> {
public:
    using StepMachine<State>::StepMachine;

    bool follow(const DialogBase& dialog, engine::Node* root, State opened, State closed,
                std::initializer_list<State> closing)
    {
        const DialogBase::Status status = dialog.getStatus();
        if (status == _last)
            return false;
        _last = status;
        if (status == DialogBase::STATUS_OPENING) {
            if (root)
                root->setVisible(true);
            this->set(opened);
            return true;
        }
        if (status == DialogBase::STATUS_CLOSED) {
            if (root)
                root->setVisible(false);
            for (State state : closing) {
                if (this->is(state))
                    return false;
            }
            this->set(closed);
        }
        return false;
    }

private:
    DialogBase::Status _last = DialogBase::STATUS_INIT;
};

}  // namespace ui
