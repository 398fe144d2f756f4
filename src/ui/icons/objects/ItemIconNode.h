#pragma once

#include "data/master/AssetObjectData.h"
#include "engine/widgets/Widget.h"
#include "ui/icons/IconNode.h"
#include "ui/nodes/TNodeObject.h"

struct ItemDataBase;

/// The square icon of an item, a currency, a title or the like. Materials have an icon of their own.
class ItemIconNode : public TNodeObject<ItemIconNode, IconNode> {
public:
    static constexpr const char* CSB_FILE_NAME = "menu/00_common/ui_00_ItemIcon.csb";

    /// Empty when the object has no picture. `item` receives the record of an item, and null for other kinds.
    static std::string objectType2SpriteFilePath(eServerObjectType type, int32_t id,
                                                 const ItemDataBase** item = nullptr);

    /// The bare picture, with the options hidden; false when the object has no picture.
    bool setup(eServerObjectType type, int32_t id);
    bool setupFromBaseID(int32_t itemId) { return setup(ServerObjectType_Item, itemId); }
    void setupIconOnly(eServerObjectType type, int32_t id);
    bool swapIconTexture(const std::string& file);
    void setupIconButtonTouchEventListener(engine::TouchHandler handler);

    /// The parameter, the remaining number and the new mark are options.
    void setEnableOptionNodeDraw(bool visible) { _layout["OptionNode"].setVisible(visible); }
    void setEnableOptionParameterDraw(bool visible) { _layout["OptionNode/ParaNum"].setVisible(visible); }
    void setEnableOptionRemainNumberDraw(bool shown) { _layout["OptionNode/pq_remaining number"].setVisible(shown); }
    void setEnableOptionNewMarkDraw(bool visible) { _newMark.setVisible(visible); }
    void setOptionParameterText(const std::string& text) { _layout["OptionNode/ParaNum"].setText(text); }

    void setEnableBackground(bool visible) { _layout["ItembaseNode/background"].setVisible(visible); }
    /// Without its picture the icon says that nothing is chosen.
    void setEnableItemIconDraw(bool visible);
    /// The face of the character whom a skill item is for.
    void setEnableSkillLevelUpItemUnitNode(bool enabled, const ItemDataBase* item);
    /// Greys everything else.
    void setDrawExclamationMark(bool visible);
    void switchIconGrayOut(bool gray);
    /// Tints every descendant but the excepted node and what is in it.
    static void setChildrenColor(engine::Node* node, engine::Rgb color, const engine::Node* excepted);

private:
    void _showObject(const std::string& picture, const ItemDataBase* item);

    ui::Element _exclamation;
    ui::Element _unselected;
};
