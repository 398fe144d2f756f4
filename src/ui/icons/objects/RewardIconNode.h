#pragma once

#include "ui/icons/IconNode.h"
#include "ui/nodes/TNodeObject.h"

/// The icon of an object of any kind, with its count. Pressing it tells the screen's IconLongPressEventReceiver.
class RewardIconNode : public TNodeObject<RewardIconNode, IconNode> {
public:
    static constexpr const char* CSB_FILE_NAME = "menu/06_result/csd/ui_06_Icon_common.csb";

    void setExistingNode(engine::Node* frame) { setEditTargetNode(frame); }
    /// The type is an eServerObjectType. An object without a picture gets a placeholder.
    bool setup(int32_t type, int32_t id, int32_t count, bool isNew);

    int32_t getType() const { return _type; }
    int32_t getId() const { return _id; }
    int32_t getNum() const { return _count; }
    IconNode* getIcon() const { return _icon; }

    /// A single object shows no count.
    void setNum(int32_t count);
    void setLabelRewardVisible(bool visible) { _layout["//label_reward"].setVisible(visible); }
    /// These two concern the button of the icon inside.
    void enableTouch(bool enabled);
    void setSwallowTouches(bool swallows);
    void setLongPressEventEnable(bool enabled);

private:
    engine::Node* _createIcon(bool placeholder, int32_t type, int32_t id, int32_t count, bool isNew);
    static void _setNum(ui::Element frame, int32_t count);
    void _addPressSender(bool isNew);

    int32_t _type = 0;
    int32_t _id = -1;
    int32_t _count = 0;
    engine::Weak<IconNode> _icon;
    bool _sendsPresses = true;
    ui::Element _sender;
};
