#include "ui/dialogs/DialogCommError.h"

#include "base/text/FormatText.h"
#include "data/master/ConstData.h"
#include "data/master/records/ErrorRecords.h"
#include "engine/net/OpenUrl.h"
#include "net/call/ServerAPICall.h"
#include "net/connection/HttpContext.h"
#include "ui/dialogs/DialogConfirm.h"
#include "ui/dialogs/DialogResult.h"
#include "ui/dialogs/Dialogs.h"

namespace {

constexpr int32_t NO_RESULT_CODE = -1;

DialogCommError::Exits exits;

/// The boot and title screens have windows of their own for these two.
bool isLeftToTheScreen(int32_t resultCode)
{
    return (resultCode == CONNECTION_MAINTENANCE || resultCode == CONNECTION_RESOURCES_OUTDATED) &&
           exits.tellsOutdatedItself && exits.tellsOutdatedItself();
}

/// Takes a copy, since the callback may replace itself.
void run(DialogCommError::Callback callback)
{
    if (callback)
        callback();
}

}  // namespace

void DialogCommError::installExits(const Exits& installed)
{
    exits = installed;
}

DialogCommError* DialogCommError::openOn(engine::Node* parent, const std::string& name, int32_t zOrder, int32_t tag)
{
    if (auto* shown = dynamic_cast<DialogCommError*>(parent->getChildByName(name)))
        return shown;
    DialogCommError* made = create();
    made->setName(name);
    parent->addChild(made, zOrder, tag);
    return made;
}

void DialogCommError::setup(int32_t resultCode, const std::string& text)
{
    setupSub(resultCode, ConstData::getInstance()->getErrorHandlingInfoFromErrorCode(resultCode), text);
}

void DialogCommError::setupWithHandleID(int32_t handlingId, const std::string& text)
{
    setupSub(NO_RESULT_CODE, ConstData::getInstance()->getErrorHandlingInfoFromHandlingID(handlingId), text);
}

void DialogCommError::setupSub(int32_t resultCode, const ErrorHandlingInfo* info, const std::string& text)
{
    _givesUpAtOnce = isLeftToTheScreen(resultCode);
    if (_givesUpAtOnce)
        return;
    setPosition({});
    _retry = _giveUp = nullptr;

    // Without the error tables the player can at least try again.
    const ErrorHandlingInfo lastResort{ErrorHandlingInfo::FallbackId, 1, 0, "", "OK", ""};
    if (!info)
        info = ConstData::getInstance()->getErrorHandlingInfoFromHandlingID(ErrorHandlingInfo::FallbackId);
    if (!info)
        info = &lastResort;

    const std::string message = (text.empty() ? info->dialog_main_text : text) +
                                formatText("\n[ResultCode:%d(%d)]", resultCode, info->m_errorcode_id);
    if (_dialog)
        _dialog->removeFromParent();
    _dialog = info->err_handling == ErrorHandlingInfo::RetryOrGiveUp ? _createQuestion(*info, message)
                                                                     : _createNotice(*info, message);
    ui::placeAtDesignOrigin(_dialog);
    _dialog->setTouchActionPointer(&_isTouching);
    _dialog->openDialog();
}

DialogBase* DialogCommError::_createQuestion(const ErrorHandlingInfo& info, const std::string& message)
{
    return ui::addDialog<DialogConfirm>(
        ui::DialogPlace::onceSetUp(this), nullptr, ui::setUpWith([&](DialogConfirm& made) {
            made.setup();
            made.setEnabledCloseButton(false);
            made.setString(message);
            made.setDecidedFunc(info.dialog_button_ok_text, engine::guarded(this, [this] { run(_retry); }));
            made.setCanceledFunc(info.dialog_button_cancel_text, engine::guarded(this, [this] { run(_giveUp); }));
        }));
}

DialogBase* DialogCommError::_createNotice(const ErrorHandlingInfo& info, const std::string& message)
{
    return ui::addDialog<DialogResult>(
        ui::DialogPlace::onceSetUp(this), nullptr, ui::setUpWith([&](DialogResult& made) {
            made.setup();
            made.setString(message);
            made.setDecidedFunc(info.dialog_button_ok_text,
                                engine::guarded(this, [this, handling = info.err_handling] { _handle(handling); }));
        }));
}

void DialogCommError::_handle(int32_t handling)
{
    if (!isErrHandlingExecTransitionScene(handling) && !isErrHandlingExecOpenStore(handling))
        run(handling == ErrorHandlingInfo::GiveUp ? _giveUp : _retry);
}

void DialogCommError::setCancelCloseFunc(Callback giveUp)
{
    _giveUp = std::move(giveUp);
    if (std::exchange(_givesUpAtOnce, false))
        run(_giveUp);
}

void DialogCommError::setOpendFunc(Callback callback)
{
    if (_dialog)
        _dialog->setOpenedCallback(std::move(callback));
}

bool DialogCommError::isShowing() const
{
    return _dialog && _dialog->isVisible();
}

bool DialogCommError::isErrHandlingExecTransitionScene(int32_t handling)
{
    return exits.leaveFor && exits.leaveFor(handling);
}

bool DialogCommError::isErrHandlingExecOpenStore(int32_t handling)
{
    if (handling != ErrorHandlingInfo::OpenStore)
        return false;
    std::string address;
    json::read(_responseData, [&](json::Archive& ar) { ar.optional("message", address); });
    engine::openUrl(address.empty() ? HttpContext::getInstance()->getURL(URL_STORE) : address);
    if (exits.leaveForBoot)
        exits.leaveForBoot();
    return true;
}
