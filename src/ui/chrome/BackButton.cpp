#include "ui/chrome/BackButton.h"

#include "engine/widgets/Button.h"
#include "ui/pemo/nodes/NodeLookup.h"

using namespace engine;

namespace {

/// A menu bar that an anchor could serve.
struct Claim {
    Node* anchor;
    Node* menu;
    int32_t distance;
};

int32_t depthOf(const Node* node)
{
    return node->getParent() ? 1 + depthOf(node->getParent()) : 0;
}

/// Adds the menu bars under the anchor's nearest ancestor that has any.
void addClaims(Node* anchor, std::vector<Claim>& claims)
{
    int32_t climbed = 0;
    for (Node* ancestor = anchor->getParent(); ancestor; ancestor = ancestor->getParent(), ++climbed) {
        const std::vector<Node*> menus = Pemo::findChildrenByName(ancestor, BackButton::getSearchRootName());
        for (Node* menu : menus)
            claims.push_back({anchor, menu, climbed + std::max(0, depthOf(menu) - 1 - depthOf(ancestor))});
        if (!menus.empty())
            return;
    }
}

}  // namespace

void BackButton::setup()
{
    setName("BackButton_82085");
    scheduleUpdate();
}

void BackButton::touchFunc()
{
    if (const auto onTouch = _onTouch)
        onTouch();
}

void BackButton::update(float)
{
    if (!_menu)
        _menu = _findMenu();
    auto* button = dynamic_cast<Button*>(Pemo::tryFindNodeByName(_menu, "pq_back_button"));
    if (!button)
        return;
    _buttons.wire(button, [this] { touchFunc(); }, {SE_NONE, Grow::None, true});
    unscheduleUpdate();
}

/// Each menu bar goes to the anchors nearest to it; this one takes the last of those that it gets.
Node* BackButton::_findMenu()
{
    Node* root = this;
    while (root->getParent())
        root = root->getParent();
    std::vector<Claim> claims;
    for (Node* anchor : Pemo::findChildrenByName(root, getName()))
        addClaims(anchor, claims);

    Node* found = nullptr;
    for (const Claim& claim : claims) {
        const auto isNearer = [&](const Claim& rival) {
            return rival.menu == claim.menu && rival.distance < claim.distance;
        };
        if (claim.anchor == this && std::ranges::none_of(claims, isNearer))
            found = claim.menu;
    }
    return found;
}
