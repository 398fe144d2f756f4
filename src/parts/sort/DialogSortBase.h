#pragma once

#include "engine/base/Geometry.h"
#include "ui/dialogs/DialogBase.h"
#include "ui/nodes/TNodeObject.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace engine {
class Text;
class Widget;
}  // namespace engine

/// A scroll dialog of toggle buttons in groups: narrowing groups, where each button is one bit of a flag word and a
/// least number must stay on, and sorting groups, where one button of ids is on. Groups are kept by an id that the
/// derived dialog picks; the lists that use the dialog read the flags and ids back. It knows nothing of what is sorted.
class DialogSortBase : public TNodeObject<DialogSortBase, DialogBase> {
public:
    DialogSortBase() : TNodeObject({.buttonsJoinLock = false, .dropsLockOnExit = true}) {}
    static constexpr const char* NODE_NAME_NODE_FADE = "fade";
    static constexpr const char* NODE_NAME_NODE_TAP_SWALLOW_NODE = "Panel";
    static constexpr const char* TITLE = "表示条件";
    static constexpr int32_t LAYOUT_PRIORITY = 1234;
    static constexpr int32_t MESSAGE_SORT_SUFFIX = 150040;
    static constexpr int32_t MESSAGE_NARROWED = 150041;

    /// Draws a node lit when its button is on and dim when it is off.
    class ColorChangeableNode {
    public:
        static constexpr engine::Rgb ENABLE_COLOR{255, 255, 255};
        static constexpr engine::Rgb DISABLE_COLOR{127, 127, 127};

        explicit ColorChangeableNode(engine::Node* node = nullptr) : _node(node) {}
        void setEnableColor(bool enabled);
        engine::Node* getNode() const { return _node; }

    private:
        engine::Node* _node;  // belongs to the content layout
    };

    class NarrowButtonGroup {
    public:
        class InitializeData {
        public:
            struct Entry {
                uint32_t bit = 0;
                engine::Widget* button = nullptr;
                engine::Node* node = nullptr;
            };
            void add(uint32_t bit, engine::Widget* button, engine::Node* node)
            {
                entries.push_back({bit, button, node});
            }

            std::vector<Entry> entries;
            int32_t minimumCount = 1;
            bool hasDefault = false;
            uint32_t defaultFlags = 0;
        };

        void setup(const InitializeData& data);
        void setButtonEnable(uint32_t flags);
        void renew(uint32_t flags) { setButtonEnable(flags); }
        void reset() { setButtonEnable(_defaultFlags); }
        bool isNarrowed() const { return _currentFlags != _defaultFlags; }
        void setDefaultValue(uint32_t flags) { _defaultFlags = flags; }
        void setButtonTouchEnable(bool enabled);
        void erase(uint32_t bit);
        /// What a press of the button of that bit does.
        void press(uint32_t bit);

        uint32_t getCurrentFlags() const { return _currentFlags; }
        uint32_t getDefaultFlags() const { return _defaultFlags; }

    private:
        struct Entry {
            ColorChangeableNode color;
            engine::Widget* button = nullptr;
        };
        std::unordered_map<uint32_t, Entry> _entries;
        uint32_t _currentFlags = 0;
        uint32_t _defaultFlags = 0;
        int32_t _minimumCount = 0;
    };

    class SortButtonGroup {
    public:
        class InitializeData {
        public:
            struct Entry {
                int32_t id = 0;
                engine::Widget* button = nullptr;
                engine::Node* node = nullptr;
                std::string text;
            };
            void add(int32_t id, engine::Widget* button, engine::Node* node, std::string text)
            {
                entries.push_back({id, button, node, std::move(text)});
            }

            std::vector<Entry> entries;
        };

        void setup(const InitializeData& data, int32_t defaultId);
        /// An id that the group does not hold changes nothing.
        void setButtonEnable(int32_t id);
        void renew(int32_t id) { setButtonEnable(id); }
        void reset() { setButtonEnable(_defaultId); }
        void setDefaultValue(int32_t id) { _defaultId = id; }
        void erase(int32_t id);
        std::string getCurrentButtonText() const;
        void press(int32_t id);

        int32_t getCurrentId() const { return _currentId; }
        int32_t getDefaultId() const { return _defaultId; }

    private:
        struct Entry {
            ColorChangeableNode color;
            engine::Widget* button = nullptr;
            std::string text;
        };
        // Ordered, so that the id that follows an erased current one is always the same.
        std::vector<std::pair<int32_t, Entry>> _entries;
        int32_t _currentId = -1;
        int32_t _defaultId = 0;
    };

    bool init() override { return DialogBase::init(); }
    void closeScrollDialog() override { DialogBase::closeScrollDialog(); }

    /// Loads the content layout and builds the window of that size round it.
    void setup(const std::string& csbFile, ScrollFrameParts::eFRAME_SIZE size, const std::string& frameNodeName);

    void addNarrowButtonGroupInitializeData(NarrowButtonGroup::InitializeData* data, uint32_t bit,
                                            const std::string& buttonPath, const std::string& nodePath);
    void addSortButtonGroupInitializeData(SortButtonGroup::InitializeData* data, int32_t id,
                                          const std::string& buttonPath, const std::string& textPath,
                                          const std::string& nodePath);
    void addNarrowButtonGroup(int32_t groupId, const NarrowButtonGroup::InitializeData& data);
    void addSortButtonGroup(int32_t groupId, const SortButtonGroup::InitializeData& data, int32_t defaultId);

    uint32_t getNarrowFlag(int32_t groupId) const;
    uint32_t getDefaultNarrowFlag(int32_t groupId) const;
    void renewNarrowButtonGroup(int32_t groupId, uint32_t flags);
    void eraseNarrowButton(int32_t groupId, uint32_t bit);
    void setNarrowButtonGroupDefaultValue(int32_t groupId, uint32_t flags);

    int32_t getSortId(int32_t groupId) const;
    int32_t getDefaultSortId(int32_t groupId) const;
    void renewSortButtonGroup(int32_t groupId, int32_t id);
    void eraseSortButton(int32_t groupId, int32_t id);
    void setSortButtonGroupDefaultValue(int32_t groupId, int32_t id);

    void reset();
    virtual void renew() {}
    virtual bool isNarrowed() const;
    void setNarrowButtonTouchEnable(bool enabled);

    std::string getNarrowButtonText() const;
    std::string getSortButtonText(int32_t groupId) const;

    /// Null when the group was never added.
    NarrowButtonGroup* findNarrowGroup(int32_t groupId);
    SortButtonGroup* findSortGroup(int32_t groupId);

protected:
    std::unordered_map<int32_t, NarrowButtonGroup> _narrowGroups;
    std::unordered_map<int32_t, SortButtonGroup> _sortGroups;
};
