/*
 * Keeps one result, one confirm and one sort dialog for a screen and makes each when it is first
 * asked for. `setup` must run before that, as it makes the layers and stores the lock that the
 * dialogs get. `showMessage` and `ask` refill the shared dialog and open it.
 */
#include "ui/dialogs/UtilDialogManager.h"

#include "base/text/SystemMessage.h"
#include "ui/CommonMessages.h"
#include "ui/dialogs/DialogConfirm.h"
#include "ui/dialogs/DialogResult.h"
#include "ui/dialogs/Dialogs.h"

UtilDialogManager* UtilDialogManager::createOn(Node* host, TouchManager* lock, ServerAPICall* call)
{
    UtilDialogManager* manager = create();
    manager->setup(host, lock, call);
    return manager;
}

void UtilDialogManager::setup(Node* host, TouchManager* lock, ServerAPICall* call)
{
    _lock = lock;
    _serverCall = call;
    if (host)
        host->addChild(this);
    // Without a host the layers become children of the manager itself.
    for (Node*& layer : _layers)
        layer = (host ? host : this)->add<Node>();
}

// Stores the new dialog through the reference, so later calls return the same one and ignore
// `zOrder`.
template <class Dialog>
Dialog* UtilDialogManager::_obtain(Dialog*& dialog, int32_t zOrder)
{
    if (!dialog) {
        dialog = ui::addDialog<Dialog>(ui::DialogPlace::onceSetUp({_layers.back(), zOrder}),
                                       ui::DialogLock::onceSetUp(_lock));
    }
    return dialog;
}

DialogResult* UtilDialogManager::getDialogResult()
{
    return _obtain(_result, 1);
}

namespace {

constexpr int32_t SORT_DIALOG_Z_ORDER = 6;

// Shared by all managers. While it is null no sort dialog is made, and the next request tries
// again.
UtilDialogManager::SortDialogMaker sortDialogMaker = nullptr;

}  // namespace

void UtilDialogManager::installSortDialogMaker(SortDialogMaker maker)
{
    sortDialogMaker = maker;
}

DialogBase* UtilDialogManager::_getSortCharacter()
{
    if (!_sortCharacter && sortDialogMaker)
        _sortCharacter = sortDialogMaker(_layers.front(), SORT_DIALOG_Z_ORDER, _lock);
    return _sortCharacter;
}

DialogConfirm* UtilDialogManager::getDialogConfirm()
{
    // Order 2 on the same layer puts it above the result dialog, which has 1.
    return _obtain(_confirm, 2);
}

DialogResult* UtilDialogManager::showMessage(const std::string& text, Callback onOk)
{
    DialogResult* dialog = getDialogResult();
    dialog->setString(messageText(MESSAGE_WINDOW_TITLE), text, messageText(MESSAGE_OK));
    // Set on each call, even when empty, since the shared dialog may still hold the previous
    // message's callback.
    dialog->setDecidedFunc(std::move(onOk));
    dialog->openDialog();
    return dialog;
}

DialogConfirm* UtilDialogManager::ask(const std::string& text, Callback onDecided, Callback onCanceled)
{
    DialogConfirm* dialog = getDialogConfirm();
    dialog->setDialogText(messageText(MESSAGE_WINDOW_TITLE), text, messageText(MESSAGE_DECIDE),
                          messageText(MESSAGE_CANCEL));
    dialog->setDecidedFunc(std::move(onDecided));
    dialog->setCanceledFunc(onCanceled ? std::move(onCanceled) : [] {});  // it sounds only with a callback
    dialog->openDialog();
    return dialog;
}
