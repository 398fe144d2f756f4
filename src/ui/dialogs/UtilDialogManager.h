#pragma once

#include "ui/nodes/TNodeObject.h"

#include <array>

class DialogBase;
class DialogConfirm;
class DialogResult;
class ServerAPICall;
class TouchManager;

/// A screen's shared dialogs, each made on first use.
class UtilDialogManager : public TNodeObject<UtilDialogManager> {
public:
    using Callback = std::function<void()>;

    static void preloadFile() {}
    static std::vector<std::string> precreateCsbFilename() { return {}; }

    /// Makes the sort dialog that the screens listing characters share (parts/sort/), on a layer at an order, with a
    /// lock; top/ installs it.
    using SortDialogMaker = DialogBase* (*)(Node* layer, int32_t zOrder, TouchManager* lock);
    static void installSortDialogMaker(SortDialogMaker maker);

    using TNodeObject::create;
    /// Created and set up.
    static UtilDialogManager* createOn(Node* host, TouchManager* lock, ServerAPICall* call = nullptr);
    /// Adds itself and its layers to the host, which then owns it.
    void setup(Node* host, TouchManager* lock, ServerAPICall* call);

    DialogResult* getDialogResult();
    DialogConfirm* getDialogConfirm();
    /// Shared by the screens that show a strip of characters; made on first use. `Sort` is the class of the sort
    /// dialog, which a part defines: `dialogs->getDialogSortCharacter<DialogSortCharacter>()`.
    template <class Sort>
    Sort* getDialogSortCharacter()
    {
        return dynamic_cast<Sort*>(_getSortCharacter());
    }

    /// These open a shared dialog with the usual title and labels.
    DialogResult* showMessage(const std::string& text, Callback onOk = {});
    DialogConfirm* ask(const std::string& text, Callback onDecided, Callback onCanceled = {});

private:
    template <class Dialog>
    Dialog* _obtain(Dialog*& dialog, int32_t zOrder);
    DialogBase* _getSortCharacter();

    DialogResult* _result = nullptr;
    DialogConfirm* _confirm = nullptr;
    DialogBase* _sortCharacter = nullptr;
    std::array<Node*, 4> _layers{};  // owned by the host
    TouchManager* _lock = nullptr;
    ServerAPICall* _serverCall = nullptr;
};
