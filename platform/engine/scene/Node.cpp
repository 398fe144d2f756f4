// The tree, the life cycle and drawing.

#include "engine/scene/Node.h"

#include "engine/actions/ActionRunner.h"
#include "engine/events/EventDispatcher.h"
#include "engine/graphics/DrawList.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"

#include <cstring>

namespace engine {

namespace {

// Numbers rise through the whole program, so no two calls share one.
uint64_t nextArrivalOrder()
{
    static std::atomic<uint64_t> last = 0;
    return ++last;
}

// Compares Z first, then arrival: (0, 7) draws before (1, 3), and (1, 3) before (1, 5).
std::pair<int32_t, uint64_t> drawingOrder(const Node* node)
{
    return {node->getLocalZOrder(), node->getArrivalOrder()};
}

}  // namespace

Node::~Node()
{
    // First, so that `onRemove` still finds the node's actions, schedules and children in place.
    Component::removeAll(this);
    actionRunner()._remove(this);
    scheduler().unscheduleAll(this);
    events().removeAll(this);
    // Not the actions' own stop, which may touch what is already destroyed of this node.
    for (Action* action : _actions)
        action->Action::stop();
    for (const auto* nodes : {&_children, &_parts}) {
        // All links are cleared before the first release, since destroying one node can run code
        // that reaches its siblings, and none may still point to this parent.
        for (Node* node : *nodes)
            node->_parent = nullptr;
    }
    for (const auto* nodes : {&_children, &_parts}) {
        for (Node* node : *nodes)
            node->release();
    }
}

std::string Node::getPath() const
{
    const std::string above = _parent ? _parent->getPath() : std::string();
    // Unnamed nodes are left out: "menu" below an unnamed node below "scene" gives "scene/menu".
    return above.empty() || _name.empty() ? above + _name : above + "/" + _name;
}

Scene* Node::getScene() const
{
    // The topmost ancestor decides; the result is null when that is not a `Scene`.
    return _parent ? _parent->getScene() : dynamic_cast<Scene*>(const_cast<Node*>(this));
}

void Node::addChild(Node* child, int32_t zOrder)
{
    // Children go to the child host, which may be another node, while parts are attached to this
    // node itself.
    if (child)
        getChildHost()->_attach(child, zOrder, false);
}

void Node::addChild(Node* child, int32_t zOrder, int32_t tag)
{
    if (child)
        child->setTag(tag);
    addChild(child, zOrder);
}

void Node::addChild(Node* child, int32_t zOrder, std::string name)
{
    if (child)
        child->setName(std::move(name));
    addChild(child, zOrder);
}

void Node::addPart(Node* part, int32_t zOrder)
{
    if (part)
        _attach(part, zOrder, true);
}

void Node::_attach(Node* child, int32_t zOrder, bool asPart)
{
    // Leaving the old parent releases its reference, which may be the last one. The `retain` below
    // is this parent's own, given back in `_detach` or the destructor.
    const Ref<Node> held = child;
    // Without cleanup, so that a node that changes parents keeps its actions and schedules.
    child->removeFromParent(false);
    child->retain();
    child->_parent = this;
    child->_isPart = asPart;
    child->_localZOrder = zOrder;
    child->_arrivalOrder = nextArrivalOrder();
    std::vector<Node*>& siblings = asPart ? _parts : _children;
    // Only a lower Z than the last sibling's breaks the order: after a last Z of 3, a new 1 does
    // and a new 3 does not, as it arrived later.
    _orderIsStale |= !siblings.empty() && siblings.back()->_localZOrder > zOrder;
    siblings.push_back(child);
    _hasChildrenOrParts = true;
    child->_refreshDisplayedColor();
    if (!asPart)
        onChildAdded(child);

    // A running parent brings the child in at once. The child's own flags are checked because
    // `onChildAdded` or `onEnter` may already have done so, or have taken it away.
    if (_running && !child->_running)
        child->onEnter();
    if (_transitionFinished && child->_running && !child->_transitionFinished)
        child->onEnterTransitionFinished();
}

void Node::_detach(Node* child, bool cleanup)
{
    const Ref<Node> held = child;
    // The callbacks run while the child is still attached, so they can reach its parent and scene.
    if (child->_running)
        child->onExitTransitionStarted();
    if (child->_running)
        child->onExit();
    if (cleanup)
        child->cleanup();
    // One of those callbacks may have taken it away already.
    if (child->_parent != this)
        return;

    std::erase(child->_isPart ? _parts : _children, child);
    _hasChildrenOrParts = !_children.empty() || !_parts.empty();
    child->_parent = nullptr;
    child->release();
    // Clears the mark for the next parent. Parts come and go without `onChildAdded` or
    // `onChildRemoved`.
    if (!std::exchange(child->_isPart, false))
        onChildRemoved(child);
}

void Node::removeFromParent(bool cleanup)
{
    if (_parent)
        _parent->_detach(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup)
{
    // A child of the host counts as this node's own; for any other node nothing happens.
    if (child && (child->_parent == this || child->_parent == getChildHost()))
        child->removeFromParent(cleanup);
}

void Node::removeAllChildren(bool cleanup)
{
    const std::vector<Node*>& children = getChildren();
    // Each removal changes the live list, and a callback may remove further children; the copy
    // keeps them alive, and `removeChild` skips those that have already left.
    for (Node* child : std::vector<Ref<Node>>(children.begin(), children.end()))
        removeChild(child, cleanup);
}

const std::vector<Node*>& Node::getChildren() const
{
    const Node* host = getChildHost();
    // Sorts only when needed. The caller gets the live list, so it must copy it before changing
    // the tree.
    host->_sortChildren();
    return host->_children;
}

const std::vector<Node*>& Node::getParts() const
{
    _sortChildren();
    return _parts;
}

void Node::_sortChildren() const
{
    // One flag serves both lists, so both are sorted together.
    if (!std::exchange(_orderIsStale, false))
        return;
    std::ranges::stable_sort(_children, {}, drawingOrder);
    std::ranges::stable_sort(_parts, {}, drawingOrder);
}

// Holds a reference to each node, so callbacks may detach them; callers must still check that a
// node belongs here.
std::vector<Ref<Node>> Node::_holdPartsAndChildren() const
{
    _sortChildren();
    std::vector<Ref<Node>> nodes(_parts.begin(), _parts.end());
    nodes.insert(nodes.end(), _children.begin(), _children.end());
    return nodes;
}

void Node::setLocalZOrder(int32_t zOrder)
{
    // A node that changes its Z counts as newly arrived and is drawn after those already at that
    // Z. Setting the same value keeps its place.
    if (std::exchange(_localZOrder, zOrder) != zOrder)
        setArrivalOrder(nextArrivalOrder());
}

void Node::setGlobalZOrder(float zOrder)
{
    _globalZOrder = zOrder;
    // Children keep their own value, and so does a part that is added later.
    for (Node* part : _parts)
        part->setGlobalZOrder(zOrder);
}

void Node::setArrivalOrder(uint64_t order)
{
    _arrivalOrder = order;
    if (_parent)
        _parent->_orderIsStale = true;
}

bool Node::isVisibleInTree() const
{
    return _visible && (!_parent || _parent->isVisibleInTree());
}

void Node::setColor(Rgb color)
{
    _color = color;
    _refreshDisplayedColor();
}

void Node::setOpacity(uint8_t opacity)
{
    _opacity = opacity;
    _refreshDisplayedColor();
}

void Node::setCascadeColor(bool cascades)
{
    _cascadesColor = cascades;
    // Parts are left out because they inherit colour and opacity whatever these settings say. The
    // children must be refreshed directly, since this node's own displayed colour does not change.
    for (Node* child : _children)
        child->_refreshDisplayedColor();
}

void Node::setCascadeOpacity(bool cascades)
{
    _cascadesOpacity = cascades;
    for (Node* child : _children)
        child->_refreshDisplayedColor();
}

void Node::_refreshDisplayedColor()
{
    Rgba inherited;
    if (_parent && (_isPart || _parent->_cascadesColor))
        inherited = _parent->_displayedColor.rgb();
    if (_parent && (_isPart || _parent->_cascadesOpacity))
        inherited.a = _parent->_displayedColor.a;

    const Rgba displayed = Rgba(_color, _opacity) * inherited;
    // An unchanged result ends the walk here, as nothing below can change either.
    if (std::exchange(_displayedColor, displayed) == displayed)
        return;
    onDisplayedColorChanged();
    for (Node* part : _parts)
        part->_refreshDisplayedColor();
    if (_cascadesColor || _cascadesOpacity) {
        for (Node* child : _children)
            child->_refreshDisplayedColor();
    }
}

namespace {

// Most parents draw where they stand: the product would be the node's own transform. The bytes are compared, as that
// costs a few instructions where comparing the numbers costs more than the product.
bool isIdentity(const Mat4& matrix)
{
    static const Mat4 identity;
    // A matrix with a negative zero counts as different, which costs a multiplication but does not
    // change the result.
    return std::memcmp(matrix.m.data(), identity.m.data(), sizeof identity.m) == 0;
}

}  // namespace

void Node::visit(DrawList& list, const Mat4& parentToWorld)
{
    _visit(list, parentToWorld, isIdentity(parentToWorld));
}

inline void Node::_visit(DrawList& list, const Mat4& parentToWorld, bool parentIsIdentity)
{
    // Hides the whole subtree, since children and parts are reached only through this node.
    if (!_visible)
        return;
    list.setGlobalZ(_globalZOrder);
    if (_plainPicture && !_hasChildrenOrParts)
        return _drawPlainPicture(list, parentToWorld, parentIsIdentity);
    // Apart, so that the node's own transform is passed as it is, not copied.
    if (parentIsIdentity)
        return drawTree(list, getTransform());
    drawTree(list, parentToWorld * getTransform());
}

void Node::drawTree(DrawList& list, const Mat4& toWorld)
{
    if (!_hasChildrenOrParts)
        return draw(list, toWorld);

    _sortChildren();
    // Looked at once for all the children and parts, which share the matrix.
    const bool isPlain = isIdentity(toWorld);
    // Negative children come first, then negative parts, the node's own picture, the other parts
    // and the other children. With children at -1 and 2 and parts at -1 and 0, the order is child
    // -1, part -1, the node, part 0, child 2.
    size_t child = 0;
    size_t part = 0;
    for (; child < _children.size() && _children[child]->_localZOrder < 0; ++child)
        _children[child]->_visit(list, toWorld, isPlain);
    for (; part < _parts.size() && _parts[part]->_localZOrder < 0; ++part)
        _parts[part]->_visit(list, toWorld, isPlain);
    // The nodes visited above have set their own value, so this one's is restored for its picture.
    list.setGlobalZ(_globalZOrder);
    draw(list, toWorld);
    for (; part < _parts.size(); ++part)
        _parts[part]->_visit(list, toWorld, isPlain);
    for (; child < _children.size(); ++child)
        _children[child]->_visit(list, toWorld, isPlain);
}

// Any callback below may add or remove nodes, hence the copies and the second looks.

void Node::onEnter()
{
    // Set before the callback, so that a child added from inside it enters at once through
    // `_attach`.
    _running = true;
    resume();
    _notify(&LifeCallbacks::enter);
    for (Node* node : _holdPartsAndChildren()) {
        // Skips nodes that an earlier callback moved away or that have entered already, and stops
        // bringing nodes in if this one has left meanwhile.
        if (_running && node->_parent == this && !node->_running)
            node->onEnter();
    }
}

void Node::onEnterTransitionFinished()
{
    _transitionFinished = true;
    _notify(&LifeCallbacks::enterFinished);
    for (Node* node : _holdPartsAndChildren()) {
        // A node must have entered before it can be told that the transition is over, and it is
        // told once for each entry.
        if (node->_parent == this && node->_running && !node->_transitionFinished)
            node->onEnterTransitionFinished();
    }
}

void Node::onExitTransitionStarted()
{
    // Changes no flag: the node keeps running until `onExit`.
    _notify(&LifeCallbacks::exitStarted);
    for (Node* node : _holdPartsAndChildren()) {
        if (node->_parent == this && node->_running)
            node->onExitTransitionStarted();
    }
}

void Node::onExit()
{
    // Both flags fall first, so the exit callback sees a stopped node, and a child added from
    // inside it does not enter.
    _running = false;
    _transitionFinished = false;
    _syncSchedules();
    _notify(&LifeCallbacks::exit);
    for (Node* node : _holdPartsAndChildren()) {
        if (node->_parent == this && node->_running)
            node->onExit();
    }
}

void Node::cleanup()
{
    stopAllActions();
    unscheduleAll();
    // Reaches the whole subtree, whether or not its nodes are running.
    for (Node* node : _holdPartsAndChildren())
        node->cleanup();
}

Node::LifeCallbacks& Node::_getLifeCallbacks()
{
    // Made by the first setter, so nodes without callbacks carry only a null pointer.
    if (!_lifeCallbacks)
        _lifeCallbacks = std::make_unique<LifeCallbacks>();
    return *_lifeCallbacks;
}

void Node::_notify(std::function<void()> LifeCallbacks::*callback)
{
    if (!_lifeCallbacks)
        return;
    // Runs a copy, because the callback may replace itself or destroy the node that holds it. An
    // empty one is skipped.
    if (const auto copy = *_lifeCallbacks.*callback)
        copy();
}

void Node::setOnEnter(std::function<void()> callback)
{
    // Replaces the earlier callback; null removes it.
    _getLifeCallbacks().enter = std::move(callback);
}

void Node::setOnEnterTransitionFinished(std::function<void()> callback)
{
    _getLifeCallbacks().enterFinished = std::move(callback);
}

void Node::setOnExitTransitionStarted(std::function<void()> callback)
{
    _getLifeCallbacks().exitStarted = std::move(callback);
}

void Node::setOnExit(std::function<void()> callback)
{
    _getLifeCallbacks().exit = std::move(callback);
}

}  // namespace engine
