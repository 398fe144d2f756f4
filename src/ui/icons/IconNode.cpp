/*
 * Keeps the layout an icon draws with, either loaded from a file and added as a child or already
 * in place as an edit target. The target has to be set first, because loading then builds nothing
 * and just reports that a layout is there.
 */
#include "ui/icons/IconNode.h"

#include "ui/Ui.h"

using namespace engine;

IconNode::IconNode()
{
    setCascadeColor(true);
    setCascadeOpacity(true);
}

void IconNode::setEditTargetNode(Node* layout)
{
    if (!layout)
        return;
    _layout = layout;
    _hasEditTarget = true;
}

Widget* IconNode::getButton() const
{
    return _layout ? _layout->tryFind<Widget>("(pq_)?Button") : nullptr;
}

void IconNode::startNewMarkAnimation()
{
    _newMark.loop("loop");
}

void IconNode::stopNewMarkAnimation()
{
    _newMark.play("stop");
}

bool IconNode::loadLayout(const std::string& file)
{
    return _hasEditTarget ? _layout.get() != nullptr : _adopt(LayoutCache::createNode(file));
}

bool IconNode::loadAnimatedLayout(const std::string& file)
{
    return _hasEditTarget ? _layout.get() != nullptr : _adopt(LayoutCache::createNodeAndTimeline(file));
}

bool IconNode::_adopt(Node* layout)
{
    // The earlier layout leaves first, so loading again replaces it instead of stacking.
    _layout.remove();
    _layout = layout;
    addChild(layout);
    return layout != nullptr;
}
