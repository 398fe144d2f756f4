#pragma once

#include "ui/nodes/TNodeObject.h"

#include <array>

class DialogConfirm;
class DialogResult;
class DialogSortCharacter;
class ServerAPICall;
class TouchManager;

/// A screen's shared dialogs, each made on first use.
class UtilDialogManager : public TNodeObject<UtilDialogManager> {
public:
    using Callback = std::function<void()>;

    static void preloadFile() {}
    static std::vector<std::string> precreateCsbFilename() { return {}; }

    using TNodeObject::create;
    /// Created and set up.
    static UtilDialogManager* createOn(Node* host, TouchManager* lock, ServerAPICall* call = nullptr);
    /// Adds itself and its layers to the host, which then owns it.
    void setup(Node* host, TouchManager* lock, ServerAPICall* call);

    DialogResult* getDialogResult();
    DialogConfirm* getDialogConfirm();
    /// Shared by the screens that show a strip of characters; made on first use.
    DialogSortCharacter* getDialogSortCharacter();

    /// These open a shared dialog with the usual title and labels.
    DialogResult* showMessage(const std::string& text, Callback onOk = {});
    DialogConfirm* ask(const std::string& text, Callback onDecided, Callback onCanceled = {});

private:
    template <class Dialog>
    Dialog* _obtain(Dialog*& dialog, int32_t zOrder);

    DialogResult* _result = nullptr;
    DialogConfirm* _confirm = nullptr;
    DialogSortCharacter* _sortCharacter = nullptr;
    std::array<Node*, 4> _layers{};  // owned by the host
    TouchManager* _lock = nullptr;
    ServerAPICall* _serverCall = nullptr;
};
