/*
 * Both covers are touch widgets laid over their parent, one that can swallow touches and one that
 * only takes note of them. `setup` must run first, since it creates the widget.
 */
#include "ui/pemo/touch/TouchCovers.h"

#include "engine/widgets/Panel.h"

using namespace engine;

namespace Pemo {
namespace {

/// After the screens' updates, so that each of them sees the tap before it is forgotten.
constexpr int32_t FORGETTING_PRIORITY = 1000;

Widget* addCover(Node& parent, const std::string& name)
{
    Widget* cover = NodeUtils::createTouchLayout();
    parent.addChild(cover, 0, name);
    return cover;
}

}  // namespace

void Touchproof::setup()
{
    _cover = addCover(*this, "Touchproof");
    activate();
}

void Touchproof::setActivated(bool activated)
{
    // The flag is kept even before the cover exists; `setup` then activates it whatever was set
    // earlier.
    _activated = activated;
    if (_cover)
        _cover->setSwallowTouches(activated);
}

void TouchableScreenFace::setup()
{
    Widget* cover = addCover(*this, "TouchableScreenFace");
    cover->setSwallowTouches(false);
    cover->setOnClick([this] { _touched = true; });
    // `update` clears both flags, so it must run after the readers of `isTouched`.
    scheduleUpdate(FORGETTING_PRIORITY);
}

void disableAllSwallowers(Node* node)
{
    if (!node)
        return;
    if (auto* widget = dynamic_cast<Widget*>(node))
        widget->setSwallowTouches(false);
    // The walk goes on below nodes that are no widgets, as widgets may sit under them.
    for (Node* child : node->getChildren())
        disableAllSwallowers(child);
}

void setCommonDesignButtonScalingAnimationAndAddTouchEvent(Widget* button, Node* animNode, Widget* linked,
                                                           NodeUtils::PressHandler handler)
{
    NodeUtils::setCommonDesignButtonScalingAnimationAndAddTouchEvent3(button, animNode, linked, std::move(handler));
}

}  // namespace Pemo
