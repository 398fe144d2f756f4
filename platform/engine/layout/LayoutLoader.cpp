/*
 * Builds node trees and timelines from layout files, and can do the slow part of that work ahead
 * of time. Both paths get their files from FileCache, which parses under a lock and hands out
 * shared, constant results. TreeBuilder then loads a file's sheets, builds its nodes depth first
 * and starts a new builder for each nested layout, while the preload functions walk the same
 * descriptions without making nodes and fill the caches of sheets, textures and glyphs. A node
 * that cannot be built fails the whole tree, up through the layouts round it.
 */
#include "engine/layout/LayoutLoader.h"
#include "engine/layout/LayoutPreload.h"

#include "engine/graphics/SpriteFrame.h"
#include "engine/layout/LayoutFile.h"
#include "engine/layout/LayoutIndex.h"
#include "engine/layout/NodeReader.h"
#include "engine/layout/ObjectFactory.h"
#include "engine/services/Files.h"
#include "engine/services/Misses.h"
#include "engine/services/Utf.h"
#include "engine/text/GlyphStore.h"

#include <unordered_set>

namespace engine {
namespace {

/// The tag of a nested layout that has none of its own, and of its timeline.
constexpr int32_t NESTED_TAG = 9999;
// Layouts at depths 0 to 15 are built; a file that nests itself, directly or through others, would
// otherwise recurse without end.
constexpr int32_t DEEPEST_NESTING = 16;

/// Parsed layouts by name. Workers reach it when they preload sheets.
class FileCache {
public:
    static FileCache& shared()
    {
        static FileCache cache;
        return cache;
    }

    // Parses on first use, and again when the caller's bytes hash differently from those kept
    // under the name. A source without bytes takes whatever is kept, even if that came from bytes.
    // The lock is held while reading and parsing, so two threads that want one file parse it once,
    // but others wait meanwhile.
    std::shared_ptr<const LayoutFile> open(const LayoutLoader::Source& source)
    {
        const std::lock_guard lock(_mutex);
        Entry& entry = _entries[source.file];
        // A failed parse leaves a null file in the entry, so the next call tries again and, if
        // that fails too, records another miss.
        if (!entry.file || (source.bytes && _hash(*source.bytes) != entry.hash)) {
            const std::string bytes = source.bytes ? std::string(*source.bytes) : Files::readText(source.file);
            entry = {LayoutFile::parse(source.file, bytes), _hash(bytes)};
        }
        if (!entry.file)
            Misses::record("layout", source.file);
        return entry.file;
    }

    void clear()
    {
        const std::lock_guard lock(_mutex);
        _entries.clear();
    }

    // Only the swap happens under the lock; the files are freed later, wherever the last copy
    // goes. The pointer to void hides the private Entry type yet still destroys the map properly.
    std::shared_ptr<const void> take()
    {
        auto taken = std::make_shared<std::unordered_map<std::string, Entry>>();
        const std::lock_guard lock(_mutex);
        taken->swap(_entries);
        return taken;
    }

private:
    struct Entry {
        std::shared_ptr<const LayoutFile> file;
        size_t hash = 0;
    };

    std::mutex _mutex;
    std::hash<std::string_view> _hash;
    std::unordered_map<std::string, Entry> _entries;
};

void loadSheetsOf(const LayoutFile& file)
{
    for (const std::string& sheet : file.sheets)
        spriteFrames().loadSheet(sheet);
}

/// Builds the tree of one file.
class TreeBuilder {
public:
    /// The root is left for the caller to report to `onNode`, since an outer layout may still rename it.
    static Node* build(const LayoutLoader::Source& source, const LayoutLoader::NodeCallback& onNode, int32_t depth)
    {
        const auto file = FileCache::shared().open(source);
        if (!file)
            return nullptr;
        // Sheets come before nodes, because the readers look up pictures among those already
        // loaded.
        loadSheetsOf(*file);

        TreeBuilder builder(onNode, depth);
        // Too deep a nesting counts as a failed root. Each enclosing layout then fails as well and
        // records a miss under its own name.
        Node* root = depth < DEEPEST_NESTING ? builder._buildNode(NodeDescription(file->root)) : nullptr;
        if (!root) {
            Misses::record("layout", source.file);
            return nullptr;
        }
        // Added after the tree is built. If the root is itself a nested layout, the inner file's
        // index is already among its parts, and LayoutIndex::of relies on the outer one being
        // later.
        if (file->timeline)
            root->addPart(builder._index);
        return root;
    }

private:
    TreeBuilder(const LayoutLoader::NodeCallback& onNode, int32_t depth) : _onNode(onNode), _depth(depth) {}

    // Children are finished first and reported once they hang on their parent, so the callback may
    // look upwards. The root of a nested layout is reported here too, as a child of the outer
    // tree, when its outer properties are in place.
    Node* _buildNode(const NodeDescription& description)
    {
        Node* node = description.text("kind") == "layout" ? _buildNested(description) : _read(description);
        if (!node)
            return nullptr;
        if (description.has("id"))
            _index->addNode(description.integer("id"), node);

        // For a nested layout these are children that the outer file adds to those the inner file
        // has already given the root.
        for (const Value& entry : description.value("children").asVector()) {
            Node* child = _buildNode(NodeDescription(entry));
            if (!child)
                return nullptr;
            node->addChild(child);
            if (_onNode)
                _onNode(child);
        }
        return node;
    }

    // A class "Foo" is read by the factory's "FooReader". If there is no such reader, the miss is
    // recorded and the plain reader goes by the node's kind instead, so the tree can still be
    // built.
    static Node* _read(const NodeDescription& description)
    {
        if (description.has("class")) {
            const std::string name = description.text("class") + "Reader";
            if (auto* reader = dynamic_cast<NodeReader*>(ObjectFactory::create(name)))
                return reader->read(description);
            Misses::record("reader", name);
        }
        return NodeReader().read(description);
    }

    Node* _buildNested(const NodeDescription& description)
    {
        const std::string file = description.text("file");
        Node* root = build(file, _onNode, _depth + 1);
        if (!root)
            return nullptr;
        // The order matters: applyProperties keeps this tag unless the description has its own,
        // and addNested copies the final tag to the timeline.
        root->setTag(NESTED_TAG);
        NodeReader::applyProperties(root, description);

        if (Timeline* timeline = LayoutLoader::loadTimeline(file)) {
            _index->addNested(root, timeline);
            // Without a speed in the outer description, the timeline keeps the one from its own
            // file.
            timeline->setSpeed(description.number("speed", timeline->getSpeed()));
            if (description.has("animation"))
                timeline->play(description.text("animation"), description.flag("loop"));
        }
        return root;
    }

    const LayoutLoader::NodeCallback& _onNode;
    int32_t _depth;
    // One index for each file, so the same id may be used in an outer and a nested layout without
    // a clash.
    LayoutIndex* _index = make<LayoutIndex>();
};

}  // namespace

Node* LayoutLoader::load(const Source& source, const NodeCallback& onNode)
{
    Node* root = TreeBuilder::build(source, onNode, 0);
    if (root && onNode)
        onNode(root);
    return root;
}

// Each call makes a new timeline over the shared parsed data, which it keeps alive even after
// purge().
Timeline* LayoutLoader::loadTimeline(const Source& source)
{
    const auto file = FileCache::shared().open(source);
    return file && file->timeline ? make<Timeline>(file->timeline) : nullptr;
}

Node* LayoutLoader::loadAnimated(const Source& source, const NodeCallback& onNode)
{
    Node* root = load(source, onNode);
    if (root)
        root->runAction(loadTimeline(source));
    return root;
}

void LayoutLoader::loadSheets(const Source& source)
{
    if (const auto file = FileCache::shared().open(source))
        loadSheetsOf(*file);
}

namespace {

void preloadNested(const Value& node, std::unordered_set<std::string>& seen, int32_t depth);

// The set stops repeats as well as cycles: a cell layout that is nested twenty times is preloaded
// once.
void preloadFile(const LayoutLoader::Source& source, std::unordered_set<std::string>& seen, int32_t depth)
{
    if (depth >= DEEPEST_NESTING || !seen.insert(source.file).second)
        return;
    const auto file = FileCache::shared().open(source);
    if (!file)
        return;
    loadSheetsOf(*file);
    preloadNested(file->root, seen, depth);
}

/// The keys under which a node's reader finds the pictures that it shows.
constexpr const char* PICTURE_KEYS[] = {"picture", "pressed", "disabled", "progress", "thumb", "mark"};

/// A picture of its own file, outside every sheet, is read here too, as the node's reader would read it; one that is
/// neither in a loaded sheet nor a file is left for the reader, which may find it in a sheet that the screen loads.
void preloadPictures(const NodeDescription& description)
{
    for (const char* key : PICTURE_KEYS) {
        const std::string picture = description.text(key);
        // Files::exists is asked first because loading a missing file would be recorded as a miss,
        // though the picture may yet turn up in a sheet.
        if (!picture.empty() && !spriteFrames().find(picture) && Files::exists(picture))
            textures().load(picture);
    }
}

/// Building a text draws the glyphs of its words that its atlas lacks: they are drawn here, for the atlas to take.
void preloadText(const NodeDescription& description)
{
    const std::string kind = description.text("kind");
    if (kind == "text" && description.has("text"))
        GlyphStore::shared().prepare(NodeReader::fontConfigOf(description), utf::toUtf32(description.text("text")));
    // A button's title is an object with its own font keys, so its font comes from there and not
    // from the button.
    if (kind == "button" && description.has("title")) {
        const NodeDescription title = description.object("title");
        GlyphStore::shared().prepare(NodeReader::fontConfigOf(title), utf::toUtf32(title.text("text")));
    }
}

void preloadNested(const Value& node, std::unordered_set<std::string>& seen, int32_t depth)
{
    const NodeDescription description(node);
    // The depth grows only from file to file, as in TreeBuilder, not with each level of children.
    // The walk then goes on, since a nested layout's description may have children of its own.
    if (description.text("kind") == "layout")
        preloadFile(description.text("file"), seen, depth + 1);
    preloadPictures(description);
    preloadText(description);
    for (const Value& child : description.value("children").asVector())
        preloadNested(child, seen, depth);
}

void preloadTextsOfNode(const LayoutLoader::Source& source, std::string_view name,
                        const std::vector<std::u32string>& texts, std::unordered_set<std::string>& seen, int32_t depth);

void preloadTextsOfNested(const Value& node, std::string_view name, const std::vector<std::u32string>& texts,
                          std::unordered_set<std::string>& seen, int32_t depth)
{
    const NodeDescription description(node);
    const std::string kind = description.text("kind");
    if (kind == "layout")
        preloadTextsOfNode(description.text("file"), name, texts, seen, depth + 1);
    // Matches nodes by the name in their description; every match prepares all the texts in its
    // own font, as nodes that share a name may differ in style.
    if (kind == "text" && description.text("name") == name)
        for (const std::u32string& text : texts)
            GlyphStore::shared().prepare(NodeReader::fontConfigOf(description), text);
    for (const Value& child : description.value("children").asVector())
        preloadTextsOfNested(child, name, texts, seen, depth);
}

void preloadTextsOfNode(const LayoutLoader::Source& source, std::string_view name,
                        const std::vector<std::u32string>& texts, std::unordered_set<std::string>& seen, int32_t depth)
{
    if (depth >= DEEPEST_NESTING || !seen.insert(source.file).second)
        return;
    if (const auto file = FileCache::shared().open(source))
        preloadTextsOfNested(file->root, name, texts, seen, depth);
}

}  // namespace

void preloadNodeTexts(const LayoutLoader::Source& source, std::string_view nodeName,
                      const std::vector<std::string>& texts)
{
    // Converted once here rather than at every matching node.
    std::vector<std::u32string> wide;
    for (const std::string& text : texts)
        wide.push_back(utf::toUtf32(text));
    std::unordered_set<std::string> seen;
    preloadTextsOfNode(source, nodeName, wide, seen, 0);
}

void preloadLayout(const LayoutLoader::Source& source)
{
    std::unordered_set<std::string> seen;
    preloadFile(source, seen, 0);
}

void LayoutLoader::purge()
{
    FileCache::shared().clear();
}

std::shared_ptr<const void> LayoutLoader::takeParsed()
{
    return FileCache::shared().take();
}

}  // namespace engine
