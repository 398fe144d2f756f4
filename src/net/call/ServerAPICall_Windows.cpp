// What a call shows: the loading overlay and the connection error dialog.

#include "net/call/ServerAPICall.h"

#include "base/app/GameApp.h"
#include "engine/scene/Node.h"
#include "shell/scene/CustomSceneManager.h"
#include "ui/dialogs/DialogCommError.h"
#include "ui/nodes/Element.h"
#include "ui/nodes/NodeUtils.h"

namespace {

constexpr const char* ERROR_DIALOG_NAME = "APIConnectionErrDialog";
constexpr int32_t ERROR_DIALOG_TAG = 99999;

}  // namespace

void ServerAPICall::setParentNode(engine::Node* node, int32_t zOrder)
{
    _removeErrorWindow();
    removeOverlayLayout();
    _parentNode = node;
    _zOrder = zOrder;
    updateOverlayLayout();
}

engine::Node* ServerAPICall::getParentNode() const
{
    return _parentNode;
}

void ServerAPICall::setLoading(const std::string& reason, bool on)
{
    if (on)
        _loadingReasons.insert(reason);
    else
        _loadingReasons.erase(reason);
    updateOverlayLayout();
}

bool ServerAPICall::isShowingErrorDialog() const
{
    const auto* dialog = _parentNode ? _parentNode->tryFind<DialogCommError>(ERROR_DIALOG_NAME) : nullptr;
    return dialog && dialog->isShowing();
}

void ServerAPICall::showErrorWindow(int32_t code, const std::string& text)
{
    if (!_parentNode)
        return;
    _removeErrorWindow();

    DialogCommError* dialog = DialogCommError::create();
    dialog->setName(ERROR_DIALOG_NAME);
    _parentNode->addChild(dialog, _zOrder, ERROR_DIALOG_TAG);
    if (const auto answer = _responseData.find("response"); answer != _responseData.end())
        dialog->setResponseData(answer->second);
    dialog->setup(code, text);

    const auto choice = [this](void (ServerAPICall::*action)()) {
        return [this, alive = std::weak_ptr(_self), action] {
            if (!alive.expired())
                (this->*action)();
        };
    };
    dialog->setDecideCloseFunc(choice(&ServerAPICall::sendAgain));
    dialog->setCancelCloseFunc(choice(&ServerAPICall::giveUp));
}

void ServerAPICall::_removeErrorWindow()
{
    if (_parentNode && _parentNode->getChildByName(ERROR_DIALOG_NAME))
        _parentNode->removeChildByTag(ERROR_DIALOG_TAG);
}

void ServerAPICall::updateOverlayLayout()
{
    if (_loadingReasons.empty())
        return removeOverlayLayout();
    createOverlayLayout();
    // The boot and loading scenes have a loading display of their own.
    if (const CustomSceneManager* scenes = GameApp::getSceneManager(); scenes && _overlay)
        _overlay->setVisible(scenes->getCurrentSceneID() >= SCENE_TITLE_MOVIE);
}

void ServerAPICall::createOverlayLayout()
{
    if (!_parentNode || _overlay)
        return;
    const ui::Element overlay = ui::load("built_in/loading/ui_30_NowLoading.csb");
    if (!overlay)
        return;
    overlay["anime_Nowloading"].loop("loop");
    overlay["LoadingChara"].loop("loop");
    NodeUtils::addEventListenerBackKey(
        overlay, [] { return true; }, SE_NONE);
    overlay->setOnEnter([overlay] { ui::placeAtDesignOrigin(overlay); });
    _overlay = overlay.get();
    _parentNode->addChild(_overlay, _zOrder);
}

void ServerAPICall::removeOverlayLayout()
{
    if (_overlay)
        _overlay->removeFromParent();
    _overlay.reset();
}
