#pragma once

#include "engine/base/Object.h"

#include <string>
#include <string_view>

namespace engine {

class Node;

/// A behaviour attached to a node by name. The node holds it until it is removed or the node is destroyed; either
/// way `onRemove` runs once, while the owner is still there. Nodes without components pay nothing for them: the
/// attachments live beside the scene graph.
class Component : public Object {
public:
    explicit Component(std::string name = {}) : _name(std::move(name)) {}

    const std::string& getName() const { return _name; }
    /// Null before it is added and after it is removed.
    Node* getOwner() const { return _owner; }

    /// Adds the component to the node; false (and nothing changes) for null, for a component that has an owner
    /// already, or when the node has another component of that name.
    static bool add(Node* owner, Component* component);
    /// Nothing when the node has no component of that name.
    static void remove(Node* owner, std::string_view name);
    static Component* get(const Node* owner, std::string_view name);
    /// What the node's destructor calls.
    static void removeAll(Node* owner);

protected:
    virtual void onAdd() {}
    virtual void onRemove() {}

private:
    std::string _name;
    Node* _owner = nullptr;
};

}  // namespace engine
