/*
 * Puts a character's face into the piece layout and hides the extras, of which the new mark can be
 * brought back.
 */
#include "ui/icons/objects/CharaPieceIconNode.h"

#include "ui/pemo/text/PicturePaths.h"

bool CharaPieceIconNode::setup(int32_t unitId)
{
    const std::string face = Pemo::getSoulInnerImagePath(unitId);
    if (face.empty() || !loadLayout(CSB_FILE_NAME))
        return false;

    _layout["pq_CharaIconNode/chara_icon_0001_1"].setPicture(face);
    for (const char* name : {"New", "pq_Num", "OptionNode"})
        _layout[name].hide();
    _newMark = _layout["OptionNode/New_Move"].hide();
    return true;
}

void CharaPieceIconNode::setEnableOptionNewMarkDraw(bool visible)
{
    // setup hid the parent too, so it is shown again.
    _newMark.setVisible(visible).getParent().show();
}
