// What a call shows: the loading overlay and the connection error dialog.

#include "net/call/ServerAPICall.h"

#include "engine/scene/Node.h"
#include "net/call/CallScreen.h"

namespace {

// The name finds the dialog and the tag removes it, so openErrorWindow gets both for the same
// window.
constexpr const char* ERROR_DIALOG_NAME = "APIConnectionErrDialog";
constexpr int32_t ERROR_DIALOG_TAG = 99999;

}  // namespace

void ServerAPICall::setParentNode(engine::Node* node, int32_t zOrder)
{
    // Both removals come before _parentNode changes. The dialog is looked up through the old
    // parent, and an overlay still held would keep createOverlayLayout from making one on the new
    // node.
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
    // Reasons form a set, not a count: switching "a" on twice and off once leaves it off. Reasons
    // switched on without a parent are kept, and setParentNode shows the overlay for them later.
    if (on)
        _loadingReasons.insert(reason);
    else
        _loadingReasons.erase(reason);
    updateOverlayLayout();
}

bool ServerAPICall::isShowingErrorDialog() const
{
    const auto* window = _parentNode ? _parentNode->tryFind<ErrorWindow>(ERROR_DIALOG_NAME) : nullptr;
    return window && window->isShowing();
}

void ServerAPICall::showErrorWindow(int32_t code, const std::string& text)
{
    const auto open = CallScreen::current().openErrorWindow;
    // Without a parent or an opener nothing is shown, so neither sendAgain nor giveUp is triggered
    // from here.
    if (!_parentNode || !open)
        return;
    _removeErrorWindow();

    ErrorWindow* window = open(_parentNode.get(), ERROR_DIALOG_NAME, _zOrder, ERROR_DIALOG_TAG);
    if (const auto answer = _responseData.find("response"); answer != _responseData.end())
        window->setResponseData(answer->second);
    window->setup(code, text);

    const auto choice = [this](void (ServerAPICall::*action)()) {
        // The window may outlive this call object, so each button checks the weak handle before it
        // touches `this`.
        return [this, alive = std::weak_ptr(_self), action] {
            if (!alive.expired())
                (this->*action)();
        };
    };
    window->setDecideCloseFunc(choice(&ServerAPICall::sendAgain));
    window->setCancelCloseFunc(choice(&ServerAPICall::giveUp));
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
    // Visibility is asked for again at each update, even when the overlay already existed.
    if (const auto shows = CallScreen::current().showsLoadingOverlay; shows && _overlay)
        _overlay->setVisible(shows());
}

void ServerAPICall::createOverlayLayout()
{
    const auto make = CallScreen::current().makeLoadingOverlay;
    // An overlay that is already up is kept, so several reasons share one.
    if (!_parentNode || _overlay || !make)
        return;
    _overlay = make();
    if (_overlay)
        _parentNode->addChild(_overlay, _zOrder);
}

void ServerAPICall::removeOverlayLayout()
{
    if (_overlay)
        _overlay->removeFromParent();
    _overlay.reset();
}
