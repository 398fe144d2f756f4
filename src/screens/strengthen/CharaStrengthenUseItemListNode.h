#pragma once

#include "engine/base/Geometry.h"
#include "ui/nodes/TNodeObject.h"

#include <functional>

namespace engine {
class Button;
class ScrollView;
}  // namespace engine

/// A list of the items the player holds, one row each with its picture, name and description, for picking one to use
/// in strengthening: a tap on a row reports its item id and hides the list. A drag that scrolls the list reports
/// nothing.
class CharaStrengthenUseItemListNode : public TNodeObject<CharaStrengthenUseItemListNode> {
public:
    static constexpr const char* CSB_FILE_NAME = "menu/15_item/ui_15_DialogItem.csb";
    static constexpr const char* CSB_FILE_NAME_ROW = "menu/15_item/ui_15_ItemContent.csb";
    static constexpr const char* ITEM_FRAME = "menu/00_common/ui_00_common/00_075_%02d.png";
    /// What `hiddenItemMode` leaves out.
    enum HiddenItemMode : int32_t { HIDE_NONE = 0, HIDE_ITEM_3 = 1, HIDE_ITEM_1 = 2 };

    bool init() override;
    void update(float dt) override;

    /// Builds the list and shows the node.
    void setup();
    /// Rebuilds the rows from what the player holds.
    void renew();
    void setDecidedFunc(std::function<void(int32_t itemId)> callback) { _decided = std::move(callback); }
    bool decidedFunc(int32_t itemId);
    /// The count is not shown.
    void setupItem(engine::Node* row, int32_t itemId, int32_t count);
    bool judgementInScrollView(engine::Vec2 point) const;
    void setSwallowTouchesForInScrollView() {}

    int32_t selectedItemId = -1;
    int32_t hiddenItemMode = HIDE_NONE;
    engine::ScrollView* getScrollView() const { return _scrollView; }

private:
    void _onRowTouch(engine::Button* button, engine::TouchPhase phase);

    static constexpr float moveThreshold = 12.0f;
    static constexpr float rowHeight = 128.0f;
    static constexpr float rowMargin = 4.0f;

    engine::ScrollView* _scrollView = nullptr;
    engine::Node* _dialogItem = nullptr;
    engine::Vec2 _touchBegan;
    engine::Vec2 _touchMoved;
    float _innerYAtBegan = 0;
    float _innerYAtMove = 0;
    std::function<void(int32_t)> _decided;
};
