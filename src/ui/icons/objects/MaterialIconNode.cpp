/*
 * Fills the material layout for an item of the Material effect type and starts with the options
 * hidden. The two setters then reveal single options.
 */
#include "ui/icons/objects/MaterialIconNode.h"

#include "data/master/ConstData.h"
#include "data/master/records/ItemRecords.h"
#include "ui/Ui.h"
#include "ui/icons/IconPictures.h"

using namespace engine;

bool MaterialIconNode::setup(int32_t itemId)
{
    const ItemDataBase* item = ConstData::getInstance()->getItemBase(itemId);
    if (!item || item->effect_type != ItemDataBase::Material || !loadAnimatedLayout(CSB_FILE_NAME))
        return false;

    _layout["Material"].setPicture(icons::itemPicture(item->image_id));
    // The node and the options in it are hidden separately, so showing the node later brings up
    // only the option asked for.
    const ui::Element options = _layout["OptionNode"].hide();
    for (Node* option : NodeUtils::findChildren(options, ".*"))
        option->setVisible(false);
    _newMark = options["New_Move"];
    return true;
}

void MaterialIconNode::setParameterText(const std::string& text)
{
    // The text between the two halves of a fraction doubles as the plain count.
    if (const ui::Element options = _layout["OptionNode"].show())
        ui::Element(options->getChildByName("/")).setText(text).show();
}

void MaterialIconNode::setEnableOptionNewMarkDraw(bool visible)
{
    // Shows the options node even when the mark is turned off.
    _newMark.setVisible(visible).getParent().show();
}
