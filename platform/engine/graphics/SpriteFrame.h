#pragma once

#include "engine/graphics/Texture.h"

#include <unordered_set>

namespace engine {

/// A part of a texture.
class SpriteFrame : public Object {
public:
    /// The whole texture.
    explicit SpriteFrame(Texture* texture) : SpriteFrame(texture, Rect({}, texture->getSize())) {}
    SpriteFrame(Texture* texture, const Rect& rect) : texture(texture), rect(rect), size(rect.size) {}

    Ref<Texture> texture;
    /// Measured from the texture's top left corner.
    Rect rect;
    /// The picture's size before its transparent margin was trimmed.
    Size size;
    /// Where the bottom left corner of rect lies within size.
    Vec2 offset;
    std::string name;
};

/// The frames of the loaded sprite sheets, by name. Workers may load into it.
class SpriteFrameCache {
public:
    /// Does nothing when the sheet is loaded. A missing or damaged sheet is a recorded miss and gives false.
    bool loadSheet(const std::string& path);
    bool isSheetLoaded(const std::string& path) const;
    void removeSheet(const std::string& path);

    /// Null, and no miss, when no loaded sheet has it.
    SpriteFrame* find(const std::string& name) const;
    /// The frame of that name, else the whole picture file of that name, else null and a recorded miss.
    SpriteFrame* resolve(const std::string& name) const;
    void add(const std::string& name, SpriteFrame* frame);
    /// Drops the sheets of which nothing else holds a frame.
    void removeUnused();
    /// Drops that sheet if nothing else holds a frame of it, and tells whether it is gone.
    bool removeSheetIfUnused(const std::string& path);
    void clear();

private:
    /// Whether a frame of these names is held outside the cache.
    bool _isInUse(const std::vector<std::string>& names) const;

    mutable std::recursive_mutex _mutex;
    std::unordered_map<std::string, Ref<SpriteFrame>> _frames;
    std::unordered_map<std::string, std::vector<std::string>> _sheets;
    /// Counts the removals of frames: a sheet seen whole since the last of them is whole still, which spares the
    /// layouts, that ask for their sheets each time one is built, a look at each of a sheet's frames.
    uint64_t _removals = 0;
    mutable std::unordered_map<std::string, uint64_t> _wholeSince;
};

SpriteFrameCache& spriteFrames();

}  // namespace engine
