/*
 * Loads the rank layout, then fills its icon and name from the class record.
 */
#include "ui/widgets/titles/BattleRankIconNode.h"

#include "base/text/FormatText.h"
#include "data/events/EndContentsData.h"

bool BattleRankIconNode::setup(int32_t classId, Node* editTarget)
{
    setEditTargetNode(editTarget);
    if (!loadLayout(CSB_FILE_NAME))
        return false;
    if (const EndContentsClassData* rank = EndContentsData::getInstance()->getClassFromClsssID(classId)) {
        // The number is padded to two digits: 3 gives 33_rank_icon03.png.
        _layout["root/icon"].setPicture(
            formatText("menu/33_battle/png/33_rank_icon%02d.png", rank->class_icon_sprite_id));
        _layout["root/rank"].setText(rank->class_name);
    }
    return true;
}
