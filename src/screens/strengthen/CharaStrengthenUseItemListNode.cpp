/*
 * Fills a scroll view with rows for held items and turns a touch on a row into a choice. setup
 * loads the layout and calls renew, which rebuilds the rows in item id order. setupItem stores the
 * id as the button's tag, and _onRowTouch reads it back when the touch ends. The choice then goes
 * through decidedFunc to the callback given to setDecidedFunc, and the node hides itself.
 */
#include "screens/strengthen/CharaStrengthenUseItemListNode.h"

#include "data/account/AccountData.h"
#include "data/master/ConstData.h"
#include "data/master/records/ItemRecords.h"
#include "engine/graphics/SpriteFrame.h"
#include "ui/Ui.h"
#include "ui/lists/ListGrid.h"

#include <cmath>
#include <fmt/format.h>

using namespace engine;

namespace {

constexpr int32_t ITEM_3 = 3;
constexpr int32_t ITEM_1 = 1;
constexpr float ROW_X = 6;
constexpr float PRESSED_SCALE = 0.98f;

}  // namespace

bool CharaStrengthenUseItemListNode::init()
{
    return Node::init();
}

void CharaStrengthenUseItemListNode::update(float) {}

void CharaStrengthenUseItemListNode::setup()
{
    const ui::Element layout = ui::load(CSB_FILE_NAME, this);
    layout->setPosition({0, 0});
    _dialogItem = layout.find("DialogItem");
    scheduleUpdate();
    _scrollView = layout.find<ScrollView>("DialogItem/pq_ScrollView");
    renew();
    setVisible(true);
}

void CharaStrengthenUseItemListNode::renew()
{
    if (!_scrollView)
        return;
    // The old rows go first, since renew can run again on the same view and would otherwise stack
    // a second set on them.
    _scrollView->removeAllChildren();
    const std::map<int32_t, int32_t> items = AccountData::getInstance()->getItemCounts();
    // Room for every item that is held, though the hidden ones get no row; a short list is as tall as the view, its
    // rows from the top.
    ui::ListFiller list(_scrollView, {.pitch = {0, rowMargin + rowHeight},
                                      .first = {ROW_X, rowMargin + (rowMargin + rowHeight)},
                                      .extra = rowMargin * 3,
                                      .fillView = true});
    const float viewHeight = _scrollView->getContentSize().height;
    const float shownHeight = list.size(static_cast<int32_t>(items.size()));
    _scrollView->setBarEnabled(true);
    _scrollView->setBarAutoHide(false);
    _scrollView->setBounceEnabled(true);
    _scrollView->getBarStyle().fromCorner = {10, 0};
    // Brings the top edge of the contents to the top of the view: a view 600 high with contents
    // 1000 high gives y = -400. At 0 the list would open at its lower end.
    _scrollView->setInnerPosition({0, viewHeight - shownHeight});

    // Counts the rows placed rather than the items visited, so a skipped item leaves no gap.
    int32_t rows = 0;
    for (const auto& [itemId, held] : items) {
        if ((hiddenItemMode == HIDE_ITEM_3 && itemId == ITEM_3) || (hiddenItemMode == HIDE_ITEM_1 && itemId == ITEM_1))
            continue;
        if (!ConstData::getInstance()->getItemBase(itemId))
            continue;
        const ui::Element row = ui::load(CSB_FILE_NAME_ROW);
        if (!row)
            continue;
        _scrollView->addChild(row);
        row->setPosition(list.position(rows++));
        setupItem(row, itemId, held);
    }
}

bool CharaStrengthenUseItemListNode::decidedFunc(int32_t itemId)
{
    if (_decided)
        _decided(itemId);
    return true;
}

void CharaStrengthenUseItemListNode::setupItem(Node* row, int32_t itemId, int32_t /*count*/)
{
    const ItemDataBase* item = ConstData::getInstance()->getItemBase(itemId);
    if (!item)
        return;
    const ui::Element element(row);
    if (auto* button = element.find<Button>("pq_Button")) {
        // Lets the touch through to the scroll view as well, so a drag that starts on a row can
        // still scroll the list.
        button->setSwallowTouches(false);
        button->setTag(itemId);
        button->setOnTouch([this](Widget* sender, TouchPhase phase) {
            if (auto* pressed = dynamic_cast<Button*>(sender))
                _onRowTouch(pressed, phase);
        });
    }
    const ui::Element node = element["ItemNode"];
    // Image id 7 gives 00_075_07.png. If there is no such frame, the picture set in the layout
    // stays.
    const std::string frame = formatText(ITEM_FRAME, item->image_id);
    if (spriteFrames().find(frame))
        node["Sprite_2"].setPicture(frame);
    node["pq_Item_name"].setText(item->name);
    node["pq_text"].setText(item->comment);
}

bool CharaStrengthenUseItemListNode::judgementInScrollView(Vec2 point) const
{
    if (!_scrollView)
        return false;
    // Judged from the view's top left corner, whatever corner the layout places it by.
    const Size size = _scrollView->getContentSize();
    const Vec2 world = _scrollView->toWorld({0, size.height});
    // The y axis points up, so the view reaches down from world.y. With the corner at (100, 900)
    // and a size of 600 by 700, x from 100 to 700 and y from 200 to 900 count, the edges
    // themselves excluded.
    return world.x < point.x && point.x < world.x + size.width && world.y - size.height < point.y && point.y < world.y;
}

void CharaStrengthenUseItemListNode::_onRowTouch(Button* button, TouchPhase phase)
{
    switch (phase) {
    case TouchPhase::Began:
        _touchBegan = button->getTouchBeganPosition();
        if (judgementInScrollView(_touchBegan)) {
            button->setScale(PRESSED_SCALE);
            _innerYAtBegan = _scrollView->getInnerPosition().y;
        }
        break;
    case TouchPhase::Moved: {
        _touchMoved = button->getTouchMovePosition();
        _innerYAtMove = _scrollView ? _scrollView->getInnerPosition().y : 0;
        // The pressed look lasts while the finger stays in the view and neither it nor the list
        // has moved more than 12. Finger distances are truncated first, so 12.9 still passes as
        // 12, while 12.5 of list movement is already too far.
        const bool still = judgementInScrollView(_touchMoved) &&
                           std::abs(std::trunc(_touchMoved.x - _touchBegan.x)) <= moveThreshold &&
                           std::abs(std::trunc(_touchMoved.y - _touchBegan.y)) <= moveThreshold &&
                           std::abs(_innerYAtMove - _innerYAtBegan) <= moveThreshold;
        if (!still)
            button->setScale(1);
        break;
    }
    case TouchPhase::Ended:
        button->setScale(1);
        // Stored before decidedFunc runs, so the callback can already read selectedItemId.
        selectedItemId = button->getTag();
        decidedFunc(selectedItemId);
        _innerYAtBegan = _innerYAtMove = 0;
        setVisible(false);
        break;
    case TouchPhase::Cancelled:
        button->setScale(1);
        _innerYAtBegan = _innerYAtMove = 0;
        break;
    }
}
