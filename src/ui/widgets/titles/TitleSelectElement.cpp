/*
 * Builds a title entry from its layout and lets it be refilled with another title. In setup the
 * layout's icon gives way to an empty holder, the tap is wired and renew puts in the first title.
 * Later calls to renew swap the text and the trophy inside the holder.
 */
#include "ui/widgets/titles/TitleSelectElement.h"

#include "data/master/records/PlayerRecords.h"
#include "ui/Ui.h"
#include "ui/icons/objects/ItemIconSmallNode.h"
#include "ui/pemo/nodes/NodeHelpers.h"
#include "ui/widgets/ListTap.h"

using namespace engine;

namespace {

ui::Element findAnywhere(ui::Element layout, const std::string& name)
{
    return layout["//" + name];
}

}  // namespace

// Creates a whole layout on each call just to measure its button.
Size TitleSelectElement::getSizeWithLoad()
{
    const ui::Element button = findAnywhere(LayoutCache::createNode(CSB_FILE_NAME), NODE_NAME_BUTTON_ELEMENT);
    return button ? button->getContentSize() : Size();
}

bool TitleSelectElement::setup(const PlayerTitleInfo* title, std::function<void()> onTap)
{
    const ui::Element layout = LayoutCache::createNode(CSB_FILE_NAME);
    if (!layout)
        return false;
    setCascadeOpacity(true);
    addChild(layout);
    _background = findAnywhere(layout, NODE_NAME_IMAGE_VIEW_BACKGROUND);
    _text = findAnywhere(layout, NODE_NAME_TEXT_TITLE);

    if (const ui::Element placeholder = findAnywhere(layout, NODE_NAME_SPRITE_ICON)) {
        _iconHolder = Pemo::createNamedNode("icon");
        // The holder copies the placeholder's placement, so trophies put into it need none of
        // their own.
        _iconHolder.setPosition(placeholder->getPosition()).setScale(placeholder->getScale());
        _iconHolder->setRotation(placeholder->getRotation());
        placeholder.getParent().addChild(_iconHolder);
        placeholder.remove();
    }

    ui::setOnListTap(findAnywhere(layout, NODE_NAME_BUTTON_ELEMENT).as<Widget>(), [onTap = std::move(onTap)] {
        // Sounds even when no callback was given.
        SoundUtils::playSe(SE_SYS_OK);
        if (onTap)
            onTap();
    });
    renew(title);
    return true;
}

void TitleSelectElement::renew(const PlayerTitleInfo* title)
{
    // Null leaves the text and icon as they were.
    if (!title)
        return;
    _text.setText(title->title);
    auto* icon = ItemIconSmallNode::create();
    icon->setup(ServerObjectType_Title, title->id);
    // The old trophy goes first, so repeated calls do not pile icons up.
    _iconHolder.removeAllChildren().addChild(icon);
}

void TitleSelectElement::setEnabledColor(bool enabled)
{
    for (const ui::Element& part : {_background, _text, _iconHolder})
        part.setColor(enabled ? ENABLE_COLOR : DISABLE_COLOR);
}
