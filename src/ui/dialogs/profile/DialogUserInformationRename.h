#pragma once

#include "ui/nodes/TNodeObject.h"

class DialogInputText;
class TouchManager;

/// Asks for a new player name. It is kept and opened again; sending the name is up to its owner.
class DialogUserInformationRename : public TNodeObjectNoInit<DialogUserInformationRename> {
public:
    void setup(TouchManager* lock, std::function<void(const std::string& name)> onDecided,
               std::function<void()> onCanceled);

    /// These do nothing before `setup`.
    void setDialogText(const std::string& title, const std::string& text1, const std::string& text2,
                       const std::string& decideLabel, const std::string& cancelLabel);
    void openDialog();
    void closeDialog();

private:
    DialogInputText* _input = nullptr;  // a child
};
