/*
 * Loads sprite sheets into a cache of named frames and drops them again when nothing outside uses
 * them. A sheet is first read into a loose list of frames, and only a complete list is entered
 * under the lock. Frames and sheets are kept in separate maps, a sheet being just a list of names,
 * so several sheets can share one frame. A counter of removals ties the two together and tells
 * when a sheet's names must be looked up again.
 */
#include "engine/graphics/SpriteFrame.h"

#include "engine/graphics/PictureFile.h"
#include "engine/services/Misses.h"

namespace engine {

namespace {

using namespace pictureFile;

SpriteFrame* readFrame(const ValueMap& fields, Texture* texture)
{
    const Value rect = field(fields, "rect");
    auto* frame = make<SpriteFrame>(texture, Rect(number(rect, 0), number(rect, 1), number(rect, 2), number(rect, 3)));
    // Without a size the frame counts as untrimmed and keeps the constructor's values: size equal
    // to rect's, offset zero.
    if (const Value size = field(fields, "size"); !size.isNull()) {
        frame->size = {number(size, 0), number(size, 1)};
        const Vec2 cut = pair(field(fields, "offset"));
        // The file measures the cut from the top, offset from the bottom. With a size 80 high, a
        // cut of 5 and a rect 60 high, offset.y is 80 - 5 - 60 = 15.
        frame->offset = {cut.x, frame->size.height - cut.y - frame->rect.size.height};
    }
    return frame;
}

// One page that fails to load rejects the whole sheet, while an empty map of frames is a valid
// sheet.
std::optional<std::vector<SpriteFrame*>> readSheet(const std::string& path)
{
    const ValueMap sheet = read(path);
    const Value entries = field(sheet, "frames");
    if (entries.getType() != Value::Type::Map)
        return std::nullopt;

    const std::string firstPage = field(sheet, "texture").asString();
    if (const Value white = field(sheet, "white"); !white.isNull()) {
        // The white point is given in pixels and stored as a fraction: (8, 16) on a 64 by 64 page
        // becomes (0.125, 0.25). The check for an empty size prevents a division by zero.
        if (Texture* texture = textures().load(besides(path, firstPage)); texture && !texture->getSize().isEmpty()) {
            const Vec2 at = pair(white);
            texture->setWhitePoint(Vec2(at.x / texture->getSize().width, at.y / texture->getSize().height));
        }
    }
    std::vector<SpriteFrame*> frames;
    for (const auto& [name, entry] : entries.asMap()) {
        // An entry may name a page of its own; the others use the sheet's. Repeated loads of a
        // page come from the texture cache.
        Texture* texture = textures().load(besides(path, valueOr(entry.asMap(), "texture", firstPage)));
        if (!texture)
            return std::nullopt;
        frames.push_back(readFrame(entry.asMap(), texture));
        frames.back()->name = name;
    }
    return frames;
}

}  // namespace

bool SpriteFrameCache::loadSheet(const std::string& path)
{
    if (isSheetLoaded(path))
        return true;
    const auto frames = readSheet(path);
    if (!frames) {
        Misses::record("sheet", path);
        return false;
    }

    // Taken only now, so that other threads can use the cache while files are read.
    const std::scoped_lock lock(_mutex);
    std::vector<std::string> names;
    for (SpriteFrame* frame : *frames) {
        // A name already present keeps its frame, so reloading a sheet that lost some frames only
        // fills the gaps.
        _frames.try_emplace(frame->name, frame);
        names.push_back(frame->name);
    }
    _sheets[path] = std::move(names);
    _wholeSince[path] = _removals;
    return true;
}

bool SpriteFrameCache::isSheetLoaded(const std::string& path) const
{
    const std::scoped_lock lock(_mutex);
    const auto sheet = _sheets.find(path);
    if (sheet == _sheets.end())
        return false;
    // If the sheet was seen whole at count 4 and the count is still 4, no names are checked. At 5
    // they all are, and if none is missing 5 is noted.
    if (const auto seen = _wholeSince.find(path); seen != _wholeSince.end() && seen->second == _removals)
        return true;
    // Sheets may share names, so the removal of another can have taken some of this one's frames.
    if (!std::ranges::all_of(sheet->second, [&](const std::string& name) { return _frames.contains(name); }))
        return false;
    _wholeSince[path] = _removals;
    return true;
}

void SpriteFrameCache::removeSheet(const std::string& path)
{
    // The mutex must be recursive, because removeUnused and removeSheetIfUnused call this while
    // holding it.
    const std::scoped_lock lock(_mutex);
    _wholeSince.erase(path);
    if (const auto sheet = _sheets.extract(path)) {
        for (const std::string& name : sheet.mapped()) {
            // An unused frame lingers to the end of the frame, but its texture must count as unused at once.
            if (auto entry = _frames.extract(name)) {
                // Counts only frames really taken out; a shared name may have gone with another
                // sheet.
                ++_removals;
                // The extracted entry itself still holds one reference, so 1 means no other
                // holder.
                if (entry.mapped()->getReferenceCount() == 1)
                    entry.mapped()->texture = nullptr;
            }
        }
    }
}

SpriteFrame* SpriteFrameCache::find(const std::string& name) const
{
    const std::scoped_lock lock(_mutex);
    const auto found = _frames.find(name);
    return found == _frames.end() ? nullptr : found->second.get();
}

SpriteFrame* SpriteFrameCache::resolve(const std::string& name) const
{
    if (SpriteFrame* frame = find(name))
        return frame;
    Texture* texture = textures().load(name);
    if (!texture)
        return nullptr;
    // This frame is not stored in the cache: each call for a picture file makes a new one around
    // the shared texture.
    auto* frame = make<SpriteFrame>(texture);
    frame->name = name;
    return frame;
}

void SpriteFrameCache::add(const std::string& name, SpriteFrame* frame)
{
    if (!frame)
        return;
    const std::scoped_lock lock(_mutex);
    frame->name = name;
    // Unlike loadSheet, this replaces a frame of the same name.
    _frames[name] = frame;
}

bool SpriteFrameCache::_isInUse(const std::vector<std::string>& names) const
{
    return std::ranges::any_of(names, [&](const std::string& name) {
        const SpriteFrame* frame = find(name);
        // One reference is the cache's own. Names no longer cached count as not in use.
        return frame && frame->getReferenceCount() > 1;
    });
}

void SpriteFrameCache::removeUnused()
{
    const std::scoped_lock lock(_mutex);
    // Paths are collected first because removeSheet erases from the map being walked.
    std::vector<std::string> unused;
    for (const auto& [path, names] : _sheets) {
        if (!_isInUse(names))
            unused.push_back(path);
    }
    for (const std::string& path : unused)
        removeSheet(path);
}

bool SpriteFrameCache::removeSheetIfUnused(const std::string& path)
{
    const std::scoped_lock lock(_mutex);
    const auto sheet = _sheets.find(path);
    // A sheet that was not loaded counts as gone.
    if (sheet == _sheets.end())
        return true;
    if (_isInUse(sheet->second))
        return false;
    removeSheet(path);
    return true;
}

void SpriteFrameCache::clear()
{
    const std::scoped_lock lock(_mutex);
    _frames.clear();
    _sheets.clear();
    _wholeSince.clear();
    ++_removals;
}

SpriteFrameCache& spriteFrames()
{
    static auto* cache = new SpriteFrameCache;
    return *cache;
}

}  // namespace engine
