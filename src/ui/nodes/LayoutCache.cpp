/*
 * Builds node trees from layout files and keeps three stores behind one mutex: file bytes, nodes
 * built ahead, and nodes for reuse. createNode takes a waiting template before it builds, while
 * createNodeAndTimeline goes straight to building. A timeline is loaded separately and run on the
 * root under the root's own tag, which is how getTimelineFromNode finds it again. The static
 * methods reach the stores through _stores, which makes the instance on first use.
 */
#include "ui/nodes/LayoutCache.h"

#include "engine/layout/LayoutLoader.h"
#include "engine/services/Files.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/ImageView.h"
#include "engine/widgets/Text.h"

#include <mutex>
#include <typeinfo>
#include <unordered_map>

using namespace engine;

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

LayoutCache* instance = nullptr;

/// Null for a class derived from T.
template <class T>
T* exactly(Node* node)
{
    // The node must not be null, since typeid of a dereferenced null pointer throws. Equal types
    // make the static_cast exact.
    return typeid(*node) == typeid(T) ? static_cast<T*>(node) : nullptr;
}

// Gives the root and its timeline the same tag. The root is tagged even without a timeline; a
// later lookup by that tag then simply finds no action.
void runTimeline(Node& root, Timeline* timeline, int32_t tag)
{
    root.setTag(tag);
    if (!timeline)
        return;
    timeline->setTag(tag);
    root.runAction(timeline);
}

}  // namespace

void LayoutCreateNodeCallback(Object* created)
{
    // The loader reports plain objects, so anything that is not a node is skipped here. A sprite
    // takes the blend itself, the widgets only through their renderer.
    auto* node = dynamic_cast<Node*>(created);
    if (!node || node->getName().find("@ADD") == std::string::npos)
        return;
    if (auto* sprite = exactly<Sprite>(node))
        sprite->setBlend(Blend::Additive);
    else if (auto* image = exactly<ImageView>(node))
        image->getRenderer()->setBlend(Blend::Additive);
    else if (auto* button = exactly<Button>(node))
        button->getRenderer()->setBlend(Blend::Additive);
    else if (auto* text = exactly<Text>(node))
        text->getRenderer()->setBlend(Blend::Additive);
}

class LayoutCache::Impl {
public:
    struct DataContainer {
        int32_t priority = 0;
        std::string data;
    };

    /// The kept bytes where there are some, else the file itself.
    LayoutLoader::Source sourceOf(const std::string& file) const
    {
        const auto kept = dataCache.find(file);
        return kept != dataCache.end() ? LayoutLoader::Source(file, kept->second.data) : LayoutLoader::Source(file);
    }

    // Callers hold the mutex. With autoFileCache on, the bytes are kept first so that sourceOf
    // finds them; if loadData gets none, sourceOf falls back to the file. The root starts with
    // noTag, which tells getTimelineFromNode that no timeline was attached.
    Node* build(const std::string& file) const
    {
        if (autoFileCache)
            loadData(file);
        Node* root = LayoutLoader::load(sourceOf(file), LayoutCreateNodeCallback);
        if (root)
            root->setTag(noTag);
        return root;
    }

    Node* takeTemplate(const std::string& file)
    {
        const auto found = std::ranges::find(templates, file, &decltype(templates)::value_type::first);
        if (found == templates.end())
            return nullptr;
        // The store's Ref may be the last one, so the node is retained before the erase. The
        // autorelease balances that, and the caller gets a node that it must take or lose, as with
        // a new one.
        Node* node = found->second;
        node->retain();
        node->autorelease();
        templates.erase(found);
        return node;
    }

    bool autoFileCache = false;
    // Recursive because the public methods call each other with the lock held:
    // createRecycleNodeAndTimeline locks, then createRecycleNode, createNode and createTimeline
    // lock again.
    std::recursive_mutex mutex;
    // A map whose elements stay in place when it grows, so a pointer from loadData outlives later
    // insertions, but not the erasing of its entry.
    std::unordered_map<std::string, DataContainer> dataCache;
    // A file may appear several times; the earliest one is handed out first.
    std::vector<std::pair<std::string, Ref<Node>>> templates;
    // Each Ref here counts as one reference, so a count of 1 means that only this store holds the
    // node.
    std::unordered_map<std::string, std::vector<Ref<Node>>> recycled;
};

LayoutCache::LayoutCache() : _impl(std::make_unique<Impl>()) {}

// Defaulted here and not in the header, because the unique_ptr needs the complete Impl to delete
// it.
LayoutCache::~LayoutCache() = default;

LayoutCache* LayoutCache::getInstance()
{
    if (!instance)
        instance = new LayoutCache;
    return instance;
}

void LayoutCache::destroyInstance()
{
    if (!instance)
        return;
    // Must come before the exchange: init reaches the stores through getInstance, which would make
    // a new instance once the pointer is null.
    init();
    delete std::exchange(instance, nullptr);
}

LayoutCache::Impl& LayoutCache::_stores()
{
    return *getInstance()->_impl;
}

void LayoutCache::init()
{
    clearNodeCache();
    clearDataCache();
}

Node* LayoutCache::createNode(const std::string& file)
{
    const Lock lock(_stores().mutex);
    Node* waiting = _stores().takeTemplate(file);
    return waiting ? waiting : _stores().build(file);
}

Node* LayoutCache::createNodeAndTimeline(const std::string& file, int32_t tag)
{
    const Lock lock(_stores().mutex);
    Node* root = _stores().build(file);
    if (root)
        runTimeline(*root, createTimeline(file), tag);
    return root;
}

Timeline* LayoutCache::createTimeline(const std::string& file)
{
    const Lock lock(_stores().mutex);
    Timeline* timeline = LayoutLoader::loadTimeline(_stores().sourceOf(file));
    return timeline && !timeline->getData().tracks.empty() ? timeline : nullptr;
}

Timeline* LayoutCache::getTimelineFromNode(const Node* node)
{
    if (!node || node->getTag() == noTag)
        return nullptr;
    // The tag alone does not prove the kind of action, so one that is no Timeline becomes null.
    return dynamic_cast<Timeline*>(node->getActionByTag(node->getTag()));
}

void LayoutCache::getTimelineFromNodeRecursive(const Node* node, std::vector<Ref<Timeline>>& found)
{
    if (!node)
        return;
    if (Timeline* timeline = getTimelineFromNode(node))
        found.emplace_back(timeline);
    for (const Node* child : node->getChildren())
        getTimelineFromNodeRecursive(child, found);
}

// Reads the file only when no entry exists, and with the lock held, so two threads cannot both
// read it. Priority example: loaded at 0, asked for at 5, then at 2, the entry stays at 5;
// clearDataCacheWithPriority(4) keeps it and (5) drops it.
const std::string* LayoutCache::loadData(const std::string& file, int32_t priority)
{
    const Lock lock(_stores().mutex);
    auto& cache = _stores().dataCache;
    auto entry = cache.find(file);
    if (entry == cache.end()) {
        std::string bytes = Files::readText(file);
        // An empty result is not stored, so the next call tries the file again.
        if (bytes.empty())
            return nullptr;
        entry = cache.emplace(file, Impl::DataContainer{priority, std::move(bytes)}).first;
    }
    entry->second.priority = std::max(entry->second.priority, priority);
    return &entry->second.data;
}

void LayoutCache::setAutoFileCache(bool keeps)
{
    const Lock lock(_stores().mutex);
    _stores().autoFileCache = keeps;
}

void LayoutCache::clearDataCache()
{
    const Lock lock(_stores().mutex);
    _stores().dataCache.clear();
}

void LayoutCache::clearDataCacheWithPriority(int32_t priority)
{
    const Lock lock(_stores().mutex);
    std::erase_if(_stores().dataCache, [&](const auto& entry) { return entry.second.priority <= priority; });
}

void LayoutCache::registSpriteFrameCache(const std::string& file)
{
    const Lock lock(_stores().mutex);
    if (_stores().autoFileCache)
        loadData(file);
    LayoutLoader::loadSheets(_stores().sourceOf(file));
}

void LayoutCache::registSpriteFrameCacheFromFileCache()
{
    const Lock lock(_stores().mutex);
    for (const auto& [file, container] : _stores().dataCache)
        LayoutLoader::loadSheets({file, container.data});
}

// Does not look for a template already waiting: two calls for one file store two nodes, enough for
// two calls of createNode.
void LayoutCache::createNodeCache(const std::string& file)
{
    const Lock lock(_stores().mutex);
    if (Node* node = _stores().build(file))
        _stores().templates.emplace_back(file, node);
}

void LayoutCache::clearNodeCache()
{
    const Lock lock(_stores().mutex);
    // The exchange empties the store before any cleanup runs, so code that a cleanup sets off
    // cannot change the list being walked.
    for (const auto& [file, node] : std::exchange(_stores().templates, {}))
        node->cleanup();
}

Node* LayoutCache::createRecycleNode(const std::string& file)
{
    const Lock lock(_stores().mutex);
    auto& kept = _stores().recycled[file];
    // A node handed out earlier is found again once its parent and other holders have let go. It
    // is returned without a new reference, so the caller should attach or hold it before asking
    // for the same file again.
    const auto idle = std::ranges::find(kept, 1, [](const Ref<Node>& node) { return node->getReferenceCount(); });
    if (idle != kept.end())
        return *idle;

    Node* node = createNode(file);
    if (node) {
        node->cleanup();
        kept.emplace_back(node);
    }
    return node;
}

Node* LayoutCache::createRecycleNodeAndTimeline(const std::string& file, int32_t tag)
{
    const Lock lock(_stores().mutex);
    Node* node = createRecycleNode(file);
    if (!node)
        return nullptr;
    // A reused node may still run the timeline of its last use. That one is stopped first, or two
    // would run on the node and a lookup by tag could find the old one.
    if (Timeline* leftOver = Timeline::of(node))
        node->stopAction(leftOver);
    runTimeline(*node, createTimeline(file), tag);
    return node;
}

// Counts nodes in use as well as idle ones. It uses find, not the index operator, so that asking
// adds no entry.
int32_t LayoutCache::getRecycleNodeCount(const std::string& file)
{
    const Lock lock(_stores().mutex);
    const auto kept = _stores().recycled.find(file);
    return kept == _stores().recycled.end() ? 0 : static_cast<int32_t>(kept->second.size());
}

// Also cleans up nodes that are still in use; those live on with their other holders but are no
// longer handed out.
void LayoutCache::clearRecycleNode()
{
    const Lock lock(_stores().mutex);
    for (const auto& [file, nodes] : std::exchange(_stores().recycled, {})) {
        for (Node* node : nodes)
            node->cleanup();
    }
}
