#pragma once

#include "ui/dialogs/DialogBase.h"
#include "ui/nodes/TNodeObject.h"
#include "ui/touch/ButtonGroup.h"

#include "engine/base/Color.h"

#include <functional>
#include <vector>

class ItemIconNode;

namespace engine {
class LoadingBar;
class ScrollView;
class Sprite;
class Text;
}  // namespace engine

/// The choice of one luck charm among those the player holds, or none, with what it does to the luck: the total,
/// the gain, the chests that are sure to drop (one for every whole 400) and the way to the next. The owner reckons
/// the luck: it gives the figures on opening and again, through the highlight function, for every item touched.
class DialogMultiStandbyLuckupItemChoice : public TNodeObject<DialogMultiStandbyLuckupItemChoice, DialogBase> {
public:
    static constexpr const char* CSB_FILE_NAME = "menu/14_multi/ui_14_DialogLuckIncense_total.csb";
    static constexpr const char* REMOVE_CELL = "menu/00_common/ui_00_AccessoryIcon_Remove.csb";
    static constexpr int32_t MESSAGE_TITLE = 160051;
    static constexpr int32_t MESSAGE_NONE_NAME = 160052;
    static constexpr int32_t MESSAGE_NONE_TEXT = 160053;
    static constexpr int32_t MESSAGE_GAIN = 160054;
    static constexpr int32_t LUCK_PER_CHEST = 400;
    static constexpr int32_t MOST_SHOWN_COUNT = 999;

    struct Entry {
        int32_t itemId = 0;
        int32_t count = 0;
        ItemIconNode* icon = nullptr;
    };

    std::function<void(int32_t)> decidedFunc;
    std::function<void()> closeFunc;
    std::function<void(int32_t)> highlightFunc;

    bool init() override;
    void setup();
    void openDialog(int32_t teamNumber, int32_t total, int32_t gain, int32_t itemId);
    void openDialog() override { openDialog(_teamNumber, 0, 0, _highlighted); }
    void updateLuckNum(int32_t total, int32_t gain);
    void closeDialog(bool force = false) override;
    void update(float) override {}

    int32_t getHighlightedItemId() const { return _highlighted; }
    const std::vector<Entry>& getEntries() const { return _entries; }

    /// What the texts show: "*2" sure drops of 1199 luck, and the bar at 99.75 percent.
    static std::string sureDropsText(int32_t total);
    static float progressPercent(int32_t total);

protected:
    /// The steps that build it; the older form changes some of them.
    virtual engine::Node* _loadCSB();
    virtual void _findLuckTexts();
    virtual void updateChoicedUnkaInfomation();
    /// Whether the back key closes the dialog; the older form leaves the key to its owner.
    virtual bool _hearsBackKey() const { return true; }
    virtual void _onDecide();
    virtual void _onClose();
    void initItemIconScrollView();
    void initItemIconList();
    void initTouchEventListener();
    void setupScrollFrame();
    void _highlight(int32_t itemId);
    void _clearMarks();
    engine::Node* _layout = nullptr;
    engine::Node* _removeCell = nullptr;
    engine::ScrollView* _scrollView = nullptr;
    bool _isScrolling = false;
    float _touchBeganY = 0;
    int32_t _highlighted = 0;
    std::vector<Entry> _entries;
    engine::Text* _nameText = nullptr;
    engine::Text* _explainText = nullptr;
    engine::Sprite* _picture = nullptr;
    int32_t _teamNumber = -1;
    engine::Text* _countText = nullptr;
    engine::Text* _sureDropText = nullptr;
    engine::LoadingBar* _bar = nullptr;
    engine::Text* _gainText = nullptr;
};

/// The older form of the choice, which reckons the luck of the player's own team itself: the total and the gain
/// without the sure drops. Nothing opens it; it stays for the layouts that were made for it.
class DialogLuckupItemChoice : public TNodeObject<DialogLuckupItemChoice, DialogMultiStandbyLuckupItemChoice> {
public:
    static constexpr const char* CSB_FILE_NAME_MULTI = "menu/14_multi/ui_14_DialogLuckIncense.csb";
    static constexpr const char* CSB_FILE_NAME_SOLO = "menu/04_map/ui_04_DialogItemSelect.csb";
    static constexpr engine::Rgb GAIN_COLOR{0, 180, 237};
    static constexpr int32_t CONNECT_MULTI = 1;

    void setup(int32_t gameMode, int32_t connectType);
    void setup() { setup(0, 0); }
    void openDialog(int32_t teamNumber);
    void openDialog() override { openDialog(_teamNumber); }

protected:
    engine::Node* _loadCSB() override;
    void _findLuckTexts() override;
    void updateChoicedUnkaInfomation() override;
    bool _hearsBackKey() const override { return false; }
    void _onDecide() override;
    void _onClose() override;
    /// The team's luck with the highlighted charm, and the part of it that the charm adds.
    virtual int32_t _calcTotalLuck(int32_t* gain) const;

private:
    int32_t _gameMode = 0;
    int32_t _connectType = 0;
};
