/*
 * Leads the player through an input dialog, a confirmation question and a server request, each
 * step starting the next from its callback. Refusing the question goes back to a new input dialog,
 * so the loop runs until a name is confirmed or the player backs out of the input. The account
 * data takes the new name only after the request has succeeded.
 */
#include "ui/dialogs/profile/DialogSetUserName.h"

#include "data/account/AccountData.h"
#include "net/call/ServerAPICall.h"
#include "net/requests/AccountRequests.h"
#include "ui/Ui.h"
#include "ui/dialogs/Question.h"
#include "ui/dialogs/profile/NameInput.h"

using namespace engine;

namespace {

enum Message : int32_t {
    INPUT_TITLE = 5010,
    INPUT_REQUEST = 5011,
    INPUT_HINT = 5012,
    INPUT_DECIDE = 5013,
    CHECK_TITLE = 5014,
    CHECK_TEXT = 5015,
    CHECK_DECIDE = 5016,
    CHECK_CANCEL = 5017,
};

}  // namespace

bool DialogSetUserName::initWithServerAPICall(ServerAPICall* call, std::function<void()> onNamed)
{
    _call = call;
    _onNamed = std::move(onNamed);
    // Nothing shows until the enter transition has finished, so this node must be added to a
    // running scene for the chain to start.
    setOnEnterTransitionFinished([this] { createInputDialog(); });
    return true;
}

void DialogSetUserName::createInputDialog()
{
    DialogInputText* input = ui::addNameInput(this, DialogInputText::Type::SingleButton);
    input->useOwnTouchManager();
    input->setDialogText(messageText(INPUT_TITLE), messageText(INPUT_REQUEST), messageText(INPUT_HINT),
                         messageText(INPUT_DECIDE), "");
    input->setDecidedFunc([this, input] { createCheckDialog(input->getEnteredText()); });
    // Each pass through the loop creates its own input, so a closed one is removed instead of
    // being kept for reopening.
    input->setClosedCallback([input] { input->removeFromParent(); });

    // Backing out ends the whole chain and so removes this node too, whereas the closed callback
    // above removes only the input.
    const auto backOut = [this, input] {
        input->closeDialog(false);
        removeFromParent();
    };
    input->onBackKey(backOut, {.sound = SE_NONE, .whileHidden = true});
    input->openDialog();
}

void DialogSetUserName::createCheckDialog(const std::string& name)
{
    // Cancel and the back key both lead here. The refused name is not handed on to the new input.
    const auto askAgain = [this] { createInputDialog(); };
    const ui::Question check{.title = messageText(CHECK_TITLE),
                             .text = formatMessage(CHECK_TEXT, name),
                             .decideLabel = messageText(CHECK_DECIDE),
                             .cancelLabel = messageText(CHECK_CANCEL),
                             .onDecided = [this, name] { _send(name); },
                             .onCanceled = askAgain,
                             .onBackKey = askAgain,
                             .backKeySound = SE_NONE};
    check.askOn(this);
}

void DialogSetUserName::_send(const std::string& name)
{
    const auto onAnswer = [this, name](HttpClient*, HttpResponse*) {
        // Both _onNamed and removeFromParent can release this node, and _call and _onNamed are
        // members, so it is held to the end of the handler.
        const Ref<DialogSetUserName> held = this;
        // A failed request skips the new name and _onNamed but still reaches removeFromParent, so
        // the node goes away either way.
        if (_call->isCompleted()) {
            AccountData::getInstance()->getUserData().name = name;
            if (_onNamed)
                _onNamed();
        }
        removeFromParent();
    };
    PostDataKVS_setUserName request;
    request.name = name;
    _call->request(request, guarded(this, onAnswer));
}
