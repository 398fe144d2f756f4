#pragma once

#include "engine/base/Object.h"

#include <memory>
#include <vector>

namespace engine {
class Node;
class Widget;
}  // namespace engine

class ButtonGroup;

/// A screen's button lock: while one button of its groups is held, no other can be touched. The lock, a group and a
/// button may each be destroyed before the others.
///
/// A button with user data is one that lets touches through, such as an icon in a scrolling list.
class TouchManager {
public:
    TouchManager() = default;
    TouchManager(const TouchManager&) = delete;
    TouchManager& operator=(const TouchManager&) = delete;
    virtual ~TouchManager() = default;

    bool getIsTouch() const { return _isTouch; }
    void setIsTouch(bool touching) { _isTouch = touching; }

    /// ButtonGroup::setTouchManager calls these two.
    void pushBack(const ButtonGroup* group);
    void remove(const ButtonGroup* group);
    void clear() { _groups.clear(); }

    /// Disables every button but this one, unless the lock is already held.
    void touchButtonBegin(const engine::Node* pressed = nullptr);
    void touchButtonEnd(const engine::Node* = nullptr);

private:
    friend class ButtonGroup;
    using ButtonList = std::vector<engine::Weak<engine::Widget>>;

    std::vector<engine::Widget*> _collectButtons();

    bool _isTouch = false;
    std::vector<std::weak_ptr<const ButtonList>> _groups;
    /// Groups hold this weakly, to learn whether the lock is still there.
    const std::shared_ptr<TouchManager*> _self = std::make_shared<TouchManager*>(this);
};
