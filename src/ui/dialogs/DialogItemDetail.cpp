/*
 * Shows one item's icon, name and explanation in a small scroll window: `setup` loads the layout
 * and finds the parts, and `renew` then writes the item's record into them, so `setup` has to come
 * first.
 */
#include "ui/dialogs/DialogItemDetail.h"

#include "data/master/ConstData.h"
#include "data/master/records/ItemRecords.h"
#include "ui/Ui.h"
#include "ui/icons/objects/ItemIconNode.h"
#include "ui/pemo/nodes/NodeLookup.h"

using namespace engine;

void DialogItemDetail::setup()
{
    _content = LayoutCache::createNode(CSB_FILE_NAME);
    setupScrollWindow(ScrollFrameParts::FRAME_XS, NODE_NAME_NODE_SCROLL_FRAME, NODE_NAME_NODE_FADE, "アイテム詳細",
                      true, true);
    _name = Pemo::findNodeByName(_content, NODE_NAME_TEXT_NAME);
    _detail = Pemo::findNodeByName(_content, NODE_NAME_TEXT_DETAIL);
    if (Node* holder = Pemo::findNodeByName(_content, NODE_NAME_NODE_ICON)) {
        _icon = ItemIconNode::create();
        holder->addChild(_icon);
    }
}

void DialogItemDetail::renew(int32_t itemId)
{
    const ItemDataBase* item = ConstData::getInstance()->getItemBase(itemId);
    if (!item)
        return;
    ui::Element(_name).setText(item->name);
    ui::Element(_detail).setText(item->comment);
    // The icon exists only if the layout had a holder for it; without one the texts are still
    // written.
    if (_icon)
        _icon->setup(ServerObjectType_Item, itemId);
}
