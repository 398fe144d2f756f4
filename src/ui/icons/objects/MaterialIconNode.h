#pragma once

#include "ui/icons/IconNode.h"
#include "ui/nodes/TNodeObject.h"

/// The icon of a material for accessories.
class MaterialIconNode : public TNodeObject<MaterialIconNode, IconNode> {
public:
    static constexpr const char* CSB_FILE_NAME = "menu/00_common/ui_00_MaterialIcon.csb";

    /// False for an item that is no material.
    bool setup(int32_t itemId);
    void setParameterText(const std::string& text);
    void setEnableOptionNewMarkDraw(bool visible);
};
