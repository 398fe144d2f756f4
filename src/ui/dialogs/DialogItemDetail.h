#pragma once

#include "ui/dialogs/DialogBase.h"
#include "ui/nodes/TNodeObject.h"

class ItemIconNode;

/// A plainer popup for an item alone: its icon, its name and its explanation.
class DialogItemDetail : public TNodeObject<DialogItemDetail, DialogBase> {
public:
    DialogItemDetail() : TNodeObject({.buttonsJoinLock = false, .dropsLockOnExit = true}) {}
    static constexpr const char* CSB_FILE_NAME = "menu/25_iroiro/ui_25_DialogItemDetails.csb";
    static constexpr const char* NODE_NAME_NODE_SCROLL_FRAME = "pq_scrollframe_XS";
    static constexpr const char* NODE_NAME_NODE_FADE = "fade";
    static constexpr const char* NODE_NAME_LAYOUT_PANEL = "Panel";
    static constexpr const char* NODE_NAME_NODE_ICON = "ItemLabelNode/pq_ItemIconNode";
    static constexpr const char* NODE_NAME_TEXT_NAME = "ItemLabelNode/pq_LuckIncenseName";
    static constexpr const char* NODE_NAME_TEXT_DETAIL = "ItemLabelNode/pq_Explain";

    void setup();
    /// An item without a record changes nothing.
    void renew(int32_t itemId);

private:
    ItemIconNode* _icon = nullptr;
    engine::Node* _name = nullptr;
    engine::Node* _detail = nullptr;
};
