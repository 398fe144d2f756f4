#pragma once

#include "ui/icons/IconNode.h"
#include "ui/nodes/TNodeObject.h"

/// The icon of a character's awakening piece.
class CharaPieceIconNode : public TNodeObject<CharaPieceIconNode, IconNode> {
public:
    static constexpr const char* CSB_FILE_NAME = "menu/00_common/ui_00_KakeraIcon.csb";

    /// False for an unknown character.
    bool setup(int32_t unitId);
    void setEnableOptionNewMarkDraw(bool visible);
};
