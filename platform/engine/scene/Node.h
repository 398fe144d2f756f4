#pragma once

#include "engine/actions/Action.h"
#include "engine/actions/Scheduler.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/events/Listeners.h"

#include <string_view>

namespace engine {

class DrawList;
class Scene;
struct PlainPicture;

/// An element of the scene graph. A parent holds its children. Actions, schedules and listeners run only while the
/// node is in the running scene, whether it is visible or not, and never outlive it.
class Node : public Object {
public:
    static Node* create() { return engine::create<Node>(); }
    Node() = default;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;
    ~Node() override;
    virtual bool init() { return true; }
    /// Nodes lie together, apart from the general heap, so that drawing a tree touches few pages.
    static void* operator new(size_t size);
    static void operator delete(void* node, size_t size) noexcept;

    // Identity

    const std::string& getName() const { return _name; }
    void setName(std::string name) { _name = std::move(name); }
    int32_t getTag() const { return _tag; }
    void setTag(int32_t tag) { _tag = tag; }
    void* getUserData() const { return _userData; }
    void setUserData(void* data) { _userData = data; }
    /// Held by the node.
    Object* getUserObject() const { return _userObject; }
    void setUserObject(Object* object) { _userObject = object; }
    /// Free text that a layout gives the node.
    const std::string& getCustomProperty() const { return _customProperty; }
    void setCustomProperty(std::string text) { _customProperty = std::move(text); }
    /// The text that the node shows, if it is of a kind that shows one.
    virtual std::string getShownText() const { return {}; }
    /// The names from the top of the tree down, joined by "/".
    std::string getPath() const;

    // Tree

    Node* getParent() const { return _parent; }
    Scene* getScene() const;
    /// Keeps the child's z order. A child that has a parent leaves it first, without clean-up. Null is ignored.
    void addChild(Node* child) { addChild(child, child ? child->_localZOrder : 0); }
    void addChild(Node* child, int32_t zOrder);
    void addChild(Node* child, int32_t zOrder, int32_t tag);
    void addChild(Node* child, int32_t zOrder, std::string name);
    /// Creates a T, adds it and returns it: `auto* icon = add<Sprite>("icon.png");`
    template <class T, class... Args>
    T* add(Args&&... args)
    {
        T* child = engine::create<T>(std::forward<Args>(args)...);
        addChild(child);
        return child;
    }
    /// Clean-up ends the actions and schedules of the whole subtree; listeners stay.
    void removeFromParent(bool cleanup = true);
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int32_t tag, bool cleanup = true) { removeChild(getChildByTag(tag), cleanup); }
    void removeChildByName(std::string_view name, bool cleanup = true) { removeChild(getChildByName(name), cleanup); }
    void removeAllChildren(bool cleanup = true);
    /// In drawing order. Copy it before a loop that adds, removes or reorders children.
    const std::vector<Node*>& getChildren() const;
    size_t getChildCount() const { return getChildren().size(); }
    Node* getChildByTag(int32_t tag) const;
    Node* getChildByName(std::string_view name) const;

    /// Parts are a node's own inner nodes, such as a button's pictures. They are drawn, run and tinted like
    /// children, but no lookup finds them and removeAllChildren leaves them. removeFromParent removes one.
    void addPart(Node* part, int32_t zOrder = -1);
    const std::vector<Node*>& getParts() const;

    /// Children below 0 are drawn behind their parent; equal ones in the order in which they were added or set.
    int32_t getLocalZOrder() const { return _localZOrder; }
    void setLocalZOrder(int32_t zOrder);
    /// Orders this node's own drawing, not its children's, across the whole scene.
    float getGlobalZOrder() const { return _globalZOrder; }
    void setGlobalZOrder(float zOrder);
    uint64_t getArrivalOrder() const { return _arrivalOrder; }
    void setArrivalOrder(uint64_t order);

    // Lookup. A pattern is "name", "a/b", or either after "//" to start at any depth. A component matches a node
    // that has it as its name or, when it is a regular expression, whose whole name it matches.

    /// Calls `visit` with each match until it returns true. A node's children come before their descendants.
    void enumerate(std::string_view pattern, const std::function<bool(Node*)>& visit) const;
    /// The first match of type T. None is a recorded miss.
    template <class T = Node>
    T* find(std::string_view pattern) const
    {
        T* found = tryFind<T>(pattern);
        if (!found)
            _recordMissingNode(pattern);
        return found;
    }
    /// The same for a node that may well be absent.
    template <class T = Node>
    T* tryFind(std::string_view pattern) const
    {
        T* found = nullptr;
        enumerate(pattern, [&](Node* node) { return (found = dynamic_cast<T*>(node)) != nullptr; });
        return found;
    }
    template <class T = Node>
    std::vector<T*> findAll(std::string_view pattern) const
    {
        std::vector<T*> found;
        enumerate(pattern, [&](Node* node) {
            if (T* match = dynamic_cast<T*>(node))
                found.push_back(match);
            return false;
        });
        return found;
    }

    // Placement. Angles are degrees, clockwise.

    Vec2 getPosition() const { return _position; }
    float getPositionX() const { return _position.x; }
    float getPositionY() const { return _position.y; }
    float getPositionZ() const { return _positionZ; }
    void setPosition(Vec2 position) { _place(_position, position); }
    void setPosition(float x, float y) { setPosition({x, y}); }
    void setPositionX(float x) { _place(_position.x, x); }
    void setPositionY(float y) { _place(_position.y, y); }
    void setPositionZ(float z) { _place(_positionZ, z); }

    float getScale() const { return _scale.x; }
    float getScaleX() const { return _scale.x; }
    float getScaleY() const { return _scale.y; }
    float getScaleZ() const { return _scale.z; }
    void setScale(float scale) { _place(_scale, {scale, scale, scale}); }
    void setScale(float x, float y) { _place(_scale, {x, y, _scale.z}); }
    void setScaleX(float x) { _place(_scale.x, x); }
    void setScaleY(float y) { _place(_scale.y, y); }
    void setScaleZ(float z) { _place(_scale.z, z); }

    float getRotation() const { return _rotationSkew.x; }
    void setRotation(float degrees) { _reshape(_rotationSkew, {degrees, degrees}); }
    /// Turns about x, then y, then z, seen in perspective; z is the plain rotation.
    Vec3 getRotation3D() const { return {_tilt.x, _tilt.y, _rotationSkew.x}; }
    void setRotation3D(Vec3 degrees);
    /// The rotation of the vertical (x) and of the horizontal (y) axis, each by itself.
    Vec2 getRotationSkew() const { return _rotationSkew; }
    void setRotationSkew(Vec2 degrees) { _reshape(_rotationSkew, degrees); }
    Vec2 getSkew() const { return _skew; }
    void setSkew(Vec2 degrees) { _reshape(_skew, degrees); }
    /// Applied to the node's content before its other transforms.
    void setExtraTransform(const std::optional<Mat4>& transform);

    /// The point that the position places and that the node turns about, as fractions of the content size.
    Vec2 getAnchorPoint() const { return _anchorPoint; }
    void setAnchorPoint(Vec2 anchorPoint) { _place(_anchorPoint, anchorPoint); }
    Vec2 getAnchorInPoints() const { return _anchorPoint.scaled(getContentSize().toVec2()); }
    /// When set, as for layers and scenes, the position places the bottom left corner instead.
    void setPositionIgnoresAnchor(bool ignores) { _place(_positionIgnoresAnchor, ignores); }
    bool positionIgnoresAnchor() const { return _positionIgnoresAnchor; }
    virtual Size getContentSize() const { return _contentSize; }
    virtual void setContentSize(Size size) { _place(_contentSize, size); }

    const Mat4& getTransform() const { return _transformIsStale ? _refreshTransform() : _transform; }
    Mat4 getWorldTransform() const;
    /// From and to the node's own space, whose origin is the bottom left corner of its content.
    Vec2 toWorld(Vec2 local) const { return getWorldTransform().apply(local); }
    Vec2 toLocal(Vec2 world) const;
    /// Where the anchor point is in the world.
    Vec2 getWorldPosition() const { return toWorld(getAnchorInPoints()); }
    /// In the parent's space.
    Rect getBoundingBox() const { return getTransform().apply(Rect({}, getContentSize())); }
    /// Like toWorld, toLocal and the bounding box, but as seen on the screen, through the perspective.
    Vec2 toScreen(Vec2 local) const;
    std::optional<Vec2> fromScreen(Vec2 point) const;
    Rect getScreenBox() const { return getScreenBox(getWorldTransform()); }
    /// The same box, for a caller that walks the tree from the top and so knows the node's world transform already.
    Rect getScreenBox(const Mat4& worldTransform) const;
    /// Whether a touch at that point lies on the node's content.
    bool containsScreenPoint(Vec2 point) const;

    // Appearance

    bool isVisible() const { return _visible; }
    virtual void setVisible(bool visible) { _visible = visible; }
    /// Whether the node and all its ancestors are visible.
    bool isVisibleInTree() const;
    Rgb getColor() const { return _color; }
    virtual void setColor(Rgb color);
    uint8_t getOpacity() const { return _opacity; }
    virtual void setOpacity(uint8_t opacity);
    /// Whether the children are multiplied by this node's colour or opacity; off by default. Parts always are.
    void setCascadeColor(bool cascades);
    void setCascadeOpacity(bool cascades);
    bool cascadesColor() const { return _cascadesColor; }
    bool cascadesOpacity() const { return _cascadesOpacity; }
    /// The colour and opacity to draw with, after cascading.
    Rgba getDisplayedColor() const { return _displayedColor; }

    /// Draws the subtree, unless it is hidden.
    void visit(DrawList& list, const Mat4& parentToWorld);

    // Life cycle. Overrides call the base.

    virtual void onEnter();
    virtual void onEnterTransitionFinished();
    virtual void onExitTransitionStarted();
    virtual void onExit();
    virtual void cleanup();
    void setOnEnter(std::function<void()> callback);
    void setOnEnterTransitionFinished(std::function<void()> callback);
    void setOnExitTransitionStarted(std::function<void()> callback);
    void setOnExit(std::function<void()> callback);
    /// Whether the node is in the running scene.
    bool isRunning() const { return _running; }
    /// Stops this node's actions, schedules and listeners, not its children's. Entering the scene resumes it.
    void pause();
    void resume();
    bool isPaused() const { return _paused; }
    bool isActive() const { return _running && !_paused; }

    // Actions

    /// Starts the action, holds it and returns it; its first step comes with the next frame. Null is ignored.
    Action* runAction(Action* action);
    void stopAction(Action* action);
    /// Stops every action with that tag.
    void stopActionByTag(int32_t tag);
    void stopAllActions();
    Action* getActionByTag(int32_t tag) const;
    const ActionList& getActions() const { return _actions; }
    /// Holds only the actions, until they are resumed or none is left.
    void pauseActions() { _actionsPaused = !_actions.empty(); }
    void resumeActions() { _actionsPaused = false; }

    // Schedules

    /// Called every frame after scheduleUpdate.
    virtual void update(float /*dt*/) {}
    void scheduleUpdate(int32_t priority = 0);
    void unscheduleUpdate();
    /// Each replaces the timer of that key. Without an interval it runs every frame.
    void schedule(const std::string& key, Tick tick) { schedule(key, 0, std::move(tick)); }
    void schedule(const std::string& key, float interval, Tick tick);
    void schedule(const std::string& key, Scheduler::Timing timing, Tick tick);
    void scheduleOnce(const std::string& key, float delay, Tick tick);
    void unschedule(const std::string& key);
    void unscheduleAll();
    bool isScheduled(const std::string& key) const;

    // Events. Each adds a listener to this node and returns it, for the caller to fill in.

    TouchListener* listenToTouches(bool swallows);
    KeyListener* listenToKeys();
    CustomListener* listenTo(const std::string& eventName, std::function<void(CustomEvent&)> onEvent);

protected:
    /// Draws the node's own content.
    virtual void draw(DrawList& /*list*/, const Mat4& /*toWorld*/) {}
    /// Draws what is behind, the node itself and what is in front. Override it to clip, or to prepare.
    virtual void drawTree(DrawList& list, const Mat4& toWorld);
    /// The node that children are really added to and looked up in; a scroll view names a part of its own.
    virtual Node* getChildHost() const { return const_cast<Node*>(this); }
    virtual void onChildAdded(Node* /*child*/) {}
    virtual void onChildRemoved(Node* /*child*/) {}
    virtual void onDisplayedColorChanged() {}
    /// Whether this node is one of its parent's parts.
    bool isPart() const { return _isPart; }
    /// A node whose drawTree would do nothing but add this picture, lying in the node, in its transform and displayed
    /// colour, and that measures its content as Node does, lets its parent's walk add the picture at once while it has
    /// no children or parts. Null, as by default, when anything else must be done: set it again after every change.
    void setPlainPicture(const PlainPicture* picture) { _plainPicture = picture; }

private:
    friend class ActionRunner;
    friend class EventDispatcher;

    struct LifeCallbacks {
        std::function<void()> enter, enterFinished, exitStarted, exit;
    };

    template <class T>
    void _place(T& field, const T& value)
    {
        field = value;
        _transformIsStale = true;
    }
    /// The same for what takes the transform beyond a scale and a place.
    template <class T>
    void _reshape(T& field, const T& value)
    {
        _place(field, value);
        _refreshShape();
    }
    void _refreshShape()
    {
        _isPlainShape = _skew == Vec2() && _tilt == Vec2() && _rotationSkew == Vec2() && !_extraTransform;
    }
    const Mat4& _refreshTransform() const { return _refreshTransform(getAnchorInPoints()); }
    const Mat4& _refreshTransform(Vec2 anchorInPoints) const;
    /// The transform of a plain shape, which _refreshTransform keeps.
    Mat4 _plainTransform(Vec2 anchorInPoints) const;

    void _attach(Node* child, int32_t zOrder, bool asPart);
    void _detach(Node* child, bool cleanup);
    void _sortChildren() const;
    /// visit, told whether the parent's matrix is the identity, which is then not multiplied in.
    void _visit(DrawList& list, const Mat4& parentToWorld, bool parentIsIdentity);
    void _drawPlainPicture(DrawList& list, const Mat4& parentToWorld, bool parentIsIdentity);
    std::vector<Ref<Node>> _holdPartsAndChildren() const;
    void _refreshDisplayedColor();
    LifeCallbacks& _getLifeCallbacks();
    void _notify(std::function<void()> LifeCallbacks::*callback);
    void _syncSchedules();
    void _stepActions(float dt);
    void _recordMissingNode(std::string_view pattern) const;

    // What drawing does not read comes first, so that what it reads every frame lies in a few cache lines, next to
    // the fields of a derived class.

    std::string _name;
    int32_t _tag = noTag;
    void* _userData = nullptr;
    Ref<Object> _userObject;
    std::string _customProperty;

    std::unique_ptr<LifeCallbacks> _lifeCallbacks;
    ActionList _actions;
    /// The node's place in the action runner, or -1.
    int32_t _runnerSlot = -1;
    std::vector<Listener*> _ownListeners;

    Node* _parent = nullptr;
    mutable std::vector<Node*> _children;
    mutable std::vector<Node*> _parts;
    uint64_t _arrivalOrder = 0;
    mutable bool _orderIsStale = false;
    bool _isPart = false;
    bool _running = false;
    bool _transitionFinished = false;
    bool _paused = false;
    bool _actionsPaused = false;
    bool _cascadesColor = false;
    bool _cascadesOpacity = false;
    Rgb _color;
    uint8_t _opacity = 255;
    Vec2 _rotationSkew;
    Vec2 _tilt;
    Vec2 _skew;
    std::unique_ptr<Mat4> _extraTransform;
    /// Apart from the fields below: a plain picture's drawing does without it.
    mutable Mat4 _transform;

    /// Placing a node writes a single cache line.
    alignas(16) Vec2 _position;
    mutable bool _transformIsStale = false;
    bool _visible = true;
    /// No skew, tilt, rotation or extra transform: a scale and a place make the whole transform.
    bool _isPlainShape = true;
    bool _positionIgnoresAnchor = false;
    /// Whether _children or _parts holds any node, which a leaf need not look up.
    bool _hasChildrenOrParts = false;
    float _positionZ = 0;
    int32_t _localZOrder = 0;
    float _globalZOrder = 0;
    Rgba _displayedColor;
    const PlainPicture* _plainPicture = nullptr;
    Vec3 _scale{1, 1, 1};
    Vec2 _anchorPoint;
    Size _contentSize;
};

}  // namespace engine
