// What a call shows: the loading overlay and the connection error dialog.

#include "net/call/ServerAPICall.h"

#include "engine/scene/Node.h"
#include "shell/app/GameApp.h"
#include "shell/scene/CustomSceneManager.h"

namespace {

constexpr const char* kErrorDialogName = "APIConnectionErrDialog";
constexpr int32_t kErrorDialogTag = 99999;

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
    // TODO(DialogCommError): only while its inner message dialog exists and is visible
    return _parentNode && _parentNode->getChildByName(kErrorDialogName);
}

void ServerAPICall::showErrorWindow(int32_t /*code*/, const std::string& /*text*/)
{
    if (!_parentNode)
        return;
    _removeErrorWindow();
    // TODO(DialogCommError): add one at _zOrder with this name and tag, hand it the map's "response", set it up with
    // the code and text, and bind its choices to sendAgain and giveUp through a weak _self
}

void ServerAPICall::_removeErrorWindow()
{
    if (_parentNode && _parentNode->getChildByName(kErrorDialogName))
        _parentNode->removeChildByTag(kErrorDialogTag);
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
    // TODO(LayoutCache): _overlay is "built_in/loading/ui_30_NowLoading.csb" at priority 1234, with "anime_Nowloading"
    // and "LoadingChara" playing "loop"; it swallows the back key, sits at the design rectangle's origin, at _zOrder
}

void ServerAPICall::removeOverlayLayout()
{
    if (_overlay)
        _overlay->removeFromParent();
    _overlay.reset();
}
