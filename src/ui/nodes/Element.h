#pragma once

#include "engine/scene/Node.h"

namespace engine {
class Timeline;
}

namespace ui {

/// The animation that a layout opens with, and the one that it pulses to the music with.
inline constexpr const char* OPENING_ANIMATION = "animation_00";
inline constexpr const char* RHYTHM_ANIMATION = "rhythm";

/// A weak handle on a node of a layout. Every operation does nothing when the node is missing or gone:
///
///     _layout = ui::load("menu/shop/Row.csb", this);
///     _layout["//pq_Price"].setText(price).setVisible(price > 0);
///     _layout.play("close", [this] { removeFromParent(); });
///
/// A path that leads nowhere, and a setter on the wrong kind of node, are recorded misses.
class Element {
public:
    Element() = default;
    Element(engine::Node* node) : _node(node) {}

    engine::Node* get() const { return _node; }
    operator engine::Node*() const { return _node; }
    /// Not null-safe.
    engine::Node* operator->() const { return _node; }
    template <class T>
    T* as() const
    {
        return dynamic_cast<T*>(get());
    }

    /// By a pattern of Node::find: "name", "a/b", or "//name" at any depth.
    Element operator[](std::string_view path) const { return find(path); }
    Element operator[](const char* path) const { return find(path); }
    template <class T = engine::Node>
    T* find(std::string_view path) const
    {
        return _node ? _node->find<T>(path) : nullptr;
    }
    /// For a node that may well be absent.
    Element optional(std::string_view path) const { return _node ? _node->tryFind(path) : nullptr; }
    Element getParent() const { return _node ? _node->getParent() : nullptr; }

    /// For a text, a label, an edit box or a button's title.
    const Element& setText(const std::string& text) const;
    const Element& setText(int64_t number) const;
    /// Shows a system message.
    const Element& setMessage(int32_t id) const;
    const Element& setTextColor(engine::Rgba color) const;
    /// A frame or file name, for a sprite, an image, a button, a gauge or a panel. An empty name changes nothing.
    const Element& setPicture(const std::string& picture) const;
    /// For a gauge or a slider.
    const Element& setPercent(float percent) const;
    /// Enables and brightens the widget, or those directly in a holder, or does the opposite.
    const Element& setUsable(bool usable) const;

    const Element& setVisible(bool visible) const;
    const Element& show() const { return setVisible(true); }
    const Element& hide() const { return setVisible(false); }
    bool isVisible() const { return _node && _node->isVisible(); }
    const Element& setColor(engine::Rgb color) const;
    const Element& setOpacity(uint8_t opacity) const;
    const Element& setPosition(engine::Vec2 position) const;
    const Element& setScale(float scale) const;
    const Element& setZOrder(int32_t zOrder) const;

    const Element& addChild(engine::Node* child) const;
    const Element& addChild(engine::Node* child, int32_t zOrder) const;
    /// Creates a T, adds it and returns it.
    template <class T, class... Args>
    T* add(Args&&... args) const
    {
        T* child = engine::create<T>(std::forward<Args>(args)...);
        addChild(child);
        return child;
    }
    const Element& removeAllChildren() const;
    void remove() const;
    const Element& runAction(engine::Action* action) const;

    /// Of a layout's root, nested or not.
    engine::Timeline* getTimeline() const;
    /// Plays once and then calls `onEnd`, once; at once when there is no such animation, so that nothing waits for
    /// ever.
    const Element& play(const std::string& animation = OPENING_ANIMATION, std::function<void()> onEnd = {}) const;
    const Element& loop(const std::string& animation) const;
    /// Loops the animation once a beat of the menu's music, here and in every nested layout that has it.
    const Element& loopToBeat(const std::string& animation = RHYTHM_ANIMATION) const;
    const Element& pauseAtStart(const std::string& animation = OPENING_ANIMATION) const;
    const Element& pauseAtEnd(const std::string& animation = OPENING_ANIMATION) const;
    bool isPlaying() const;
    /// Hears the event frames of the timeline by name, in place of any earlier handler.
    const Element& onEvent(std::function<void(const std::string& name)> handler) const;

private:
    const Element& _recordWrongKind(std::string_view wanted) const;

    engine::Weak<engine::Node> _node;
};

/// Builds a layout with its timeline. Without a parent it lives only to the frame's end, unless something takes it.
Element load(const std::string& file, engine::Node* parent = nullptr, int32_t zOrder = 0);

/// The bottom left corner of the design area on the screen: half of what the screen shows beyond the design each way,
/// where a screen puts its layout. A node that covers the whole screen from inside the layout goes at its opposite.
///
///     _root.setPosition(ui::designOrigin());
engine::Vec2 designOrigin();
/// Moves a node so that its position is the bottom left corner of the design area, whatever its parent.
void placeAtDesignOrigin(engine::Node* node);

/// For a row laid out for more members than it shows: moves the shown ones along it, keeping their spacing, so that
/// together they stand in the middle of where the whole row stands. Once, after the members that are not wanted are
/// hidden.
void centreShownMembers(engine::Node* row);

}  // namespace ui
