/*
 * Keeps the components of all nodes in one table keyed by the node's address. An entry exists only
 * while its node has components, and `removeAll` must run before a node's address can be used
 * again. The callbacks run after the table is updated, so they may call back into it.
 */
#include "engine/scene/Component.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace engine {

namespace {

using Attached = std::vector<Ref<Component>>;

/// Main thread only, as the scene graph is.
std::unordered_map<const Node*, Attached>& attachments()
{
    static std::unordered_map<const Node*, Attached> table;
    return table;
}

}  // namespace

bool Component::add(Node* owner, Component* component)
{
    if (!owner || !component || component->_owner)
        return false;
    if (get(owner, component->getName()))
        return false;
    attachments()[owner].emplace_back(component);
    // Owner and table entry are both in place before `onAdd`, which can therefore use `getOwner`
    // and `get`.
    component->_owner = owner;
    component->onAdd();
    return true;
}

void Component::remove(Node* owner, std::string_view name)
{
    const auto found = attachments().find(owner);
    if (found == attachments().end())
        return;
    Attached& list = found->second;
    const auto at = std::ranges::find_if(list, [&](const Ref<Component>& c) { return c->getName() == name; });
    if (at == list.end())
        return;
    // Keeps the component alive once the table lets go of it; `onRemove` still sees its owner,
    // which is cleared afterwards.
    const Ref<Component> held = *at;
    list.erase(at);
    if (list.empty())
        attachments().erase(found);
    held->onRemove();
    held->_owner = nullptr;
}

Component* Component::get(const Node* owner, std::string_view name)
{
    const auto found = attachments().find(owner);
    if (found == attachments().end())
        return nullptr;
    for (const Ref<Component>& component : found->second) {
        if (component->getName() == name)
            return component.get();
    }
    return nullptr;
}

void Component::removeAll(Node* owner)
{
    const auto found = attachments().find(owner);
    if (found == attachments().end())
        return;
    // Moved out first, so that changes to the table made by `onRemove` cannot disturb the loop.
    const Attached list = std::move(found->second);
    attachments().erase(found);
    for (const Ref<Component>& component : list) {
        component->onRemove();
        component->_owner = nullptr;
    }
}

}  // namespace engine
