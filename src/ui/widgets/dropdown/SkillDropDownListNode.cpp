/*
 * Builds the rows of the skill filter from the master tables and fills in their text and icons. A
 * list of category ids goes through setupCategories, which makes one element for each id and a
 * separate one for the top. The common setup then hands them to DropDownListNode and puts the top
 * element where the layout has its placeholder. Tapping a row closes the list, stores the row's id
 * and renews, while tapping the top element only toggles the list. An element's renew first
 * handles the two fixed ids, then the subclass looks up positive ids as categories.
 */
#include "ui/widgets/dropdown/SkillDropDownListNode.h"

#include "data/master/ConstData.h"
#include "data/master/MasterTables.h"
#include "ui/Ui.h"

using namespace engine;

namespace {

constexpr int32_t MESSAGE_ANY_SKILL = 50461;
constexpr int32_t MESSAGE_NO_SKILL = 50302;

// Rows later appear in table order, because the ids are copied in sequence without sorting or
// removing duplicates.
template <class Category>
std::vector<int32_t> listIds(const std::vector<Category>& categories, int32_t Category::*id)
{
    std::vector<int32_t> ids;
    std::ranges::transform(categories, std::back_inserter(ids), id);
    return ids;
}

// Ids of 0 or below give null even if a record carries them, so the fixed rows -1 and 0 cannot
// turn into a category. The result points into the vector itself and is good only while that
// vector is unchanged.
template <class Category>
const Category* findCategory(const std::vector<Category>& categories, int32_t Category::*key, int32_t id)
{
    const auto found = std::ranges::find(categories, id, key);
    return id <= 0 || found == categories.end() ? nullptr : &*found;
}

const MasterTables& tables()
{
    return ConstData::getInstance()->tables();
}

/// Keeps the size that the layout gave the icon.
void showIcon(const ui::Element& icon, const std::string& picture)
{
    if (!icon)
        return;
    // Has to be read before setPicture, since it is put back afterwards.
    const Size size = icon->getContentSize();
    icon.setPicture(picture).show()->setContentSize(size);
}

}  // namespace

bool SkillDropDownListNode::SkillElementNode::setup(int32_t id, Selection onSelect)
{
    if (!ElementNode::setup(CSB_FILE_NAME, NODE_NAME_BUTTON_ELEMENT, std::move(onSelect)))
        return false;
    _icon = _layout[NODE_NAME_SPRITE_ICON];
    _background = _layout[NODE_NAME_NODE_BACKGROUND];
    _text = _layout[NODE_NAME_TEXT_NAME];
    // Remembered once, because renew runs repeatedly on the top element and would push the text
    // further left if it started from the current position.
    _textX = _text ? _text->getPositionX() : 0;
    // The call is virtual, so it also fills in the subclass's category text and icon. The parts
    // must have been found by then.
    renew(id);
    return true;
}

void SkillDropDownListNode::SkillElementNode::renew(int32_t id)
{
    if (!_icon || !_background || !_text)
        return;
    ElementNode::renew(id);
    const bool isAny = id == ANY_SKILL;
    _background.setVisible(!isAny);
    // Without the background the text moves left into the gap: at x 60 with a background 40 wide,
    // it goes to 20.
    _text->setPositionX(isAny ? _textX - _background->getBoundingBox().size.width : _textX);
    if (isAny || id == NO_SKILL) {
        _text.setMessage(isAny ? MESSAGE_ANY_SKILL : MESSAGE_NO_SKILL);
        _icon.hide();
    }
}

// Only topElement and elements survive from the caller's data; the default id and the geometry are
// overwritten here.
void SkillDropDownListNode::setup(ElementInitailizeData data, const std::string& title, Notification notification)
{
    data.defaultId = ANY_SKILL;
    data.height = 28;
    // The origin lies 28 * 1 = 28 down, at the element's lower edge.
    data.anchor = 1;
    data.spacing = 8;
    data.x = 25;
    data.margin = 8;
    DropDownListNode::setup(CSB_FILE_NAME, NODE_NAME_SCROLL_VIEW_LIST, NODE_NAME_BUTTON_DROP_DOWN, ANIMATION_NAME_OPEN,
                            ANIMATION_NAME_CLOSE, data, std::move(notification));

    if (const ui::Element placeholder = _layout[NODE_NAME_NODE_TOP_ELEMENT]; placeholder && data.topElement) {
        data.topElement->setPosition(placeholder->getPosition());
        data.topElement->setAnchorPoint(placeholder->getAnchorPoint());
        placeholder.getParent().addChild(data.topElement);
        // Comes last, after the placeholder's position, anchor and parent have been read.
        placeholder.remove();
    }
    _layout[NODE_NAME_TEXT_TITLE].setText(title);
}

void SkillDropDownListNode::addElementData(Elements* elements, SkillElementNode* element, int32_t id)
{
    if (!elements || !element)
        return;
    setupElementData(element, id);
    elements->emplace_back(element);
}

void SkillDropDownListNode::setupElementData(SkillElementNode* element, int32_t id)
{
    element->setup(id, [this](int32_t chosen) {
        close();
        // Only stores the id, so renew has to follow for the top element to show it.
        setCurrentElementId(chosen);
        renew();
    });
}

void SkillDropDownListNode::setupElementDataForTop(SkillElementNode* element, int32_t id)
{
    element->setup(id, [this](int32_t) { toggleOpenAndClose(); });
}

template <class Element>
void SkillDropDownListNode::setupCategories(std::vector<int32_t> ids, const std::string& title,
                                            Notification notification)
{
    // Categories 3 and 7 become the rows -1, 0, 3, 7.
    ids.insert(ids.begin(), {ANY_SKILL, NO_SKILL});
    ElementInitailizeData data;
    for (const int32_t id : ids)
        addElementData(&data.elements, engine::create<Element>(), id);

    auto* top = engine::create<Element>();
    setupElementDataForTop(top, ANY_SKILL);
    data.topElement = top;
    setup(std::move(data), title, std::move(notification));
}

void ActiveSkillDropDownListNode::setup(Notification notification)
{
    setupCategories<ActiveSkillElementNode>(listIds(tables().skillCategories, &SkillNallowInfo::skill_ef_category_id),
                                            "スキルの種類", std::move(notification));
}

void ActiveSkillDropDownListNode::ActiveSkillElementNode::renew(int32_t id)
{
    SkillElementNode::renew(id);
    const auto* category = findCategory(tables().skillCategories, &SkillNallowInfo::skill_ef_category_id, id);
    if (!category)
        return;
    _text.setText(category->category_name);
    if (const Texture* texture = NodeUtils::loadSkillIcon(category->skill_icon))
        showIcon(_icon, texture->getPath());
}

void PassiveSkillDropDownListNode::setup(Notification notification)
{
    setupCategories<PassiveSkillElementNode>(
        listIds(tables().abilityCategories, &AbilityNarrowInfo::ability_ef_category_id), "リーダースキルの種類",
        std::move(notification));
}

void PassiveSkillDropDownListNode::PassiveSkillElementNode::renew(int32_t id)
{
    // Goes first, so that the category text and icon replace what the shared part has set.
    SkillElementNode::renew(id);
    const auto* category = findCategory(tables().abilityCategories, &AbilityNarrowInfo::ability_ef_category_id, id);
    if (!category)
        return;
    _text.setText(category->category_name);
    showIcon(_icon, LEADER_SKILL_ICON_PATH);
}
