/*
 * Loads dialog layouts, fills picture holders and turns touches into plain actions. The result of
 * loadFramedLayout can go straight into frameTimeline, which looks up the same frame node and
 * accepts the null of a failed load. wireButton passes its action through onRelease, so the
 * buttons wired here act on release.
 */
#include "screens/gacha/GachaDialogParts.h"

#include "engine/layout/Timeline.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/Widget.h"
#include "ui/dialogs/GeneratedLayout.h"
#include "ui/nodes/LayoutCache.h"
#include "ui/pemo/nodes/NodeHelpers.h"
#include "ui/pemo/touch/TouchCovers.h"

namespace gacha_parts {

engine::Node* createStillRoot(engine::Node* dialog)
{
    engine::Node* root = Pemo::createNamedNode("namelessNode");
    root->setScale(0);
    dialog->addChild(root);
    return root;
}

engine::Node* loadFramedLayout(engine::Node* holder, const std::string& file)
{
    engine::Node* layout = LayoutCache::createNodeAndTimeline(file);
    if (!layout)
        return nullptr;
    Pemo::NodeMap nodes;
    // The gacha's dialogs call the panel's content "ContentRoot".
    ui::moveIntoGeneratedLayout(layout, nodes, {"fade", "pq_scrollframe", "Panel"}, "/Node/pq_scrollframe/Panel/Node",
                                "ContentRoot");
    // The caller has to show the layout itself when the dialog opens.
    layout->setVisible(false);
    holder->addChild(layout);
    return layout;
}

engine::Timeline* frameTimeline(engine::Node* layout)
{
    engine::Node* frame = layout ? Pemo::tryFindNodeByName(layout, "pq_scrollframe") : nullptr;
    return frame ? LayoutCache::getTimelineFromNode(frame) : nullptr;
}

void putPicture(engine::Node* holder, const std::string& path, bool asFrame)
{
    if (!holder)
        return;
    // Removes every child, so the holder must carry nothing but the picture. Clearing comes before
    // the path test, which lets an empty path take a picture away.
    holder->removeAllChildren();
    if (path.empty())
        return;
    engine::Sprite* sprite = engine::Sprite::create();
    if (asFrame)
        Pemo::setSpriteFrameByNameSafely(sprite, path);
    else
        sprite->setPicture(path);
    sprite->setAnchorPoint({0.5f, 0.5f});
    sprite->setPosition({0, 0});
    holder->addChild(sprite);
}

NodeUtils::PressHandler onRelease(std::function<void()> action)
{
    return [action = std::move(action)](engine::Widget*, engine::TouchPhase phase) {
        if (phase == engine::TouchPhase::Ended && action)
            action();
        // Began and Moved are claimed, while the final phase answers false even when the action
        // ran. A cancelled touch runs nothing.
        return phase == engine::TouchPhase::Began || phase == engine::TouchPhase::Moved;
    };
}

void wireButton(engine::Node* button, engine::Node* grows, std::function<void()> action)
{
    // A missing node, or one that is no widget, stays unwired and its action is dropped.
    if (auto* widget = dynamic_cast<engine::Widget*>(button))
        Pemo::setCommonDesignButtonScalingAnimationAndAddTouchEvent(widget, grows, nullptr,
                                                                    onRelease(std::move(action)));
}

}  // namespace gacha_parts
