#pragma once

#include "engine/layout/Timeline.h"

namespace engine {

/// Builds node trees and timelines from compiled layouts (docs/layout-format.md). A missing or damaged layout gives
/// null and a recorded miss. Parsed files are kept until purge().
class LayoutLoader {
public:
    /// Called with every node, those of nested layouts included, once it has its properties and children.
    using NodeCallback = std::function<void(Node*)>;

    /// A layout by file name, or from bytes that the caller has read; the name then only labels misses.
    struct Source {
        Source(std::string file) : file(std::move(file)) {}
        Source(const char* file) : file(file) {}
        Source(std::string file, std::string_view bytes) : file(std::move(file)), bytes(bytes) {}

        std::string file;
        std::optional<std::string_view> bytes;
    };

    /// The tree without its own timeline; nested layouts run theirs.
    static Node* load(const Source& source, const NodeCallback& onNode = {});
    /// Null, without a miss, when the layout has none. Run it on a root that was made from the same layout.
    static Timeline* loadTimeline(const Source& source);
    /// The tree with its timeline, if it has one, running and resting on frame 0.
    static Node* loadAnimated(const Source& source, const NodeCallback& onNode = {});
    /// Adds the sprite sheets that the layout lists to the cache.
    static void loadSheets(const Source& source);

    static void purge();
    /// Forgets the parsed files as `purge` does, but hands them over: they are freed when the last copy of what it
    /// returns goes, which may be on a worker, since freeing a screen's worth of parsed layouts takes a while.
    [[nodiscard]] static std::shared_ptr<const void> takeParsed();
};

}  // namespace engine
