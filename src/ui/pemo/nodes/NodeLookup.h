#pragma once

#include "engine/scene/Node.h"

#include <unordered_map>

namespace Pemo {

/// The names that lead from a root down to a node.
class NodePath {
public:
    virtual ~NodePath() = default;

    /// False when the node is not below the root, or a node on the way has no name.
    bool setNodePathByNode(const engine::Node* root, const engine::Node* node);
    engine::Node* getNode(engine::Node* root) const;

private:
    std::vector<std::string> _names;
};

/// Remembers where names were found under one root: the first that it is used with.
class NodeMap {
public:
    virtual ~NodeMap() = default;

    /// Null when the name matches no node, or several.
    engine::Node* find(engine::Node* root, const std::string& name);

private:
    engine::Weak<engine::Node> _root;
    std::unordered_map<std::string, NodePath> _paths;
};

/// Every node of the subtree, the root included, whose path ends in the name, parents first. "a/b" is a b whose parent
/// is an a; a leading "/" ties the first name to the root; "@" stands for a "/" within a name.
std::vector<engine::Node*> findChildrenByName(engine::Node* root, const std::string& name);

/// The one node that matches; null, and a recorded miss, when none or several do.
engine::Node* findNodeByName(engine::Node* root, const std::string& name, NodeMap* map = nullptr);
/// The same for a node that may well be absent.
engine::Node* tryFindNodeByName(engine::Node* root, const std::string& name, NodeMap* map = nullptr);

template <class T>
T* findNodeByName(engine::Node* root, const std::string& name, NodeMap* map = nullptr)
{
    return dynamic_cast<T*>(findNodeByName(root, name, map));
}

}  // namespace Pemo
