#pragma once

#include "engine/base/Object.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Node;
class Timeline;
}  // namespace engine

/// Gives additive blending to a plain sprite, image, button or text whose name contains "@ADD".
void LayoutCreateNodeCallback(engine::Object* created);

/// Builds every layout. It can keep a file's bytes, nodes built ahead of their use, and nodes that are used again and
/// again. Workers may load data while the main thread builds. A layout that is missing gives null.
class LayoutCache {
public:
    /// Ties a layout's root to its timeline; any value but -1 would do.
    static constexpr int32_t TIMELINE_TAG = 1234;

    static LayoutCache* getInstance();
    static void destroyInstance();
    virtual ~LayoutCache();
    /// Drops the templates and the data.
    static void init();

    // Building

    /// Without a timeline; a template if one waits.
    static engine::Node* createNode(const std::string& file);
    /// Always a new node.
    static engine::Node* createNodeAndTimeline(const std::string& file, int32_t tag = TIMELINE_TAG);
    /// Null for a layout whose timeline moves nothing, even if it names animations.
    static engine::Timeline* createTimeline(const std::string& file);
    static engine::Timeline* getTimelineFromNode(const engine::Node* node);
    /// Appends those of the whole subtree, parents first.
    static void getTimelineFromNodeRecursive(const engine::Node* node,
                                             std::vector<engine::Ref<engine::Timeline>>& found);

    // Bytes

    /// Null when there are none. An entry's priority only ever rises.
    static const std::string* loadData(const std::string& file, int32_t priority = 0);
    /// Whether building a layout keeps its bytes, at priority 0.
    static void setAutoFileCache(bool keeps);
    static void clearDataCache();
    /// Drops the entries at or below the priority.
    static void clearDataCacheWithPriority(int32_t priority);
    /// Load the sprite sheets of one layout, and of every layout whose bytes are kept.
    static void registSpriteFrameCache(const std::string& file);
    static void registSpriteFrameCacheFromFileCache();

    // Templates, each handed out once by createNode

    static void createNodeCache(const std::string& file);
    static void clearNodeCache();

    // Recycling: a node that nothing else holds is handed out again, just as it was left

    static engine::Node* createRecycleNode(const std::string& file);
    static engine::Node* createRecycleNodeAndTimeline(const std::string& file, int32_t tag = TIMELINE_TAG);
    static int32_t getRecycleNodeCount(const std::string& file);
    static void clearRecycleNode();

private:
    class Impl;

    LayoutCache();
    static Impl& _stores();

    std::unique_ptr<Impl> _impl;
};
