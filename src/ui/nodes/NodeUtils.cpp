/*
 * Equips nodes with key and touch input, and builds the covers and black bars that fit the visible
 * screen. The builders take their size from visibleSize when called, so a later change of the
 * screen does not resize them. Methods that are given a null node or layer do nothing and answer
 * null or false where they return something.
 */
#include "ui/nodes/NodeUtils.h"

#include "base/app/DesignSize.h"
#include "base/sound/SoundUtils.h"
#include "engine/app/View.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/ScrollView.h"
#include "ui/pemo/nodes/NodeHelpers.h"

using namespace engine;

KeyListener* NodeUtils::addEventListenerBackKey(Node* node, Handler onBack, eSE_INDEX sound)
{
    if (!node || !onBack)
        return nullptr;
    KeyListener* listener = node->listenToKeys();
    listener->onReleased = [node, onBack = std::move(onBack), sound](KeyEvent& event) {
        // onBack may remove the node, so this reference keeps it alive until the handler is done.
        // When onBack answers false, no sound plays and the event goes on to other listeners.
        const Ref<Node> held = node;
        if (event.key != Key::Back || !onBack())
            return;
        SoundUtils::playSe(sound);
        event.stopPropagation();
    };
    return listener;
}

bool NodeUtils::addEventListenerTouchOneByOne(Layer* layer)
{
    return layer && layer->enableTouches();
}

bool NodeUtils::addEventListenerTouchAllAtOnce(Layer* layer)
{
    return layer && layer->enableMultiTouches();
}

bool NodeUtils::addEventListenerKeyboard(Layer* layer)
{
    return layer && layer->enableKeys();
}

Panel* NodeUtils::createFadeLayout(Rgb color, uint8_t opacity)
{
    Panel* panel = createTouchLayout();
    panel->setFill({color, opacity});
    return panel;
}

Panel* NodeUtils::createTouchLayout()
{
    Panel* panel = Panel::create(visibleSize());
    panel->setTouchEnabled(true);
    // The position waits for the entry because it depends on the parent: under an unscaled parent
    // at (100, 50), the screen's corner is (-100, -50).
    panel->setOnEnter([panel] { panel->setPosition(panel->getParent()->toLocal({})); });
    return panel;
}

Node* NodeUtils::createLetterBoxNode(bool topBottom, bool leftRight)
{
    const Size visible = visibleSize();
    // Half the excess on each axis. If the limit were 1200 wide and the screen 1400, margin.x
    // would be 100, with bars from 0 to 100 and from 1300 to 1400. A zero or negative margin draws
    // none.
    const Vec2 margin = (visible - Size(DESIGN_LIMIT_WIDTH, DESIGN_LIMIT_HEIGHT)).center();
    const bool atSides = leftRight && margin.x > 0;
    const bool atEnds = topBottom && margin.y > 0;
    if (!atSides && !atEnds)
        return nullptr;

    DrawNode* bars = DrawNode::create();
    if (atSides) {
        bars->drawRect({0, 0, margin.x, visible.height}, colors::black);
        bars->drawRect({visible.width - margin.x, 0, margin.x, visible.height}, colors::black);
    }
    if (atEnds) {
        bars->drawRect({0, visible.height - margin.y, visible.width, margin.y}, colors::black);
        bars->drawRect({0, 0, visible.width, margin.y}, colors::black);
    }
    return bars;
}

// Resuming reaches each descendant, even one that was paused on its own beforehand.
void NodeUtils::pauseRecursively(Node* node, bool pause)
{
    for (Node* descendant : findChildren(node, "//.*"))
        pause ? descendant->pause() : descendant->resume();
}

bool NodeUtils::setupCommonDesignScrollViewBar(Node* node, const std::string& path)
{
    // A node of another kind, or a path without a match, gives null and so false.
    ScrollView* view = path.empty() ? dynamic_cast<ScrollView*>(node) : findChild<ScrollView>(node, path);
    if (!view)
        return false;
    view->setBarAutoHide(false);
    Pemo::setupScrollbar(view);
    return true;
}
