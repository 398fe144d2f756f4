/*
 * Fills one row of the medal exchange and reports presses on its trade button. setup finds the
 * nodes once, either in a layout it is given or in one it loads, and then calls renew, which
 * writes the values that depend on the reward. A row can therefore be reused for another reward by
 * calling renew alone. Nodes that the layout lacks stay null and are skipped.
 */
#include "screens/medal/MedalTradeElement.h"

#include "data/master/ConstData.h"
#include "data/master/records/TextRecords.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/Widget.h"
#include "ui/Ui.h"
#include "ui/icons/objects/ItemIconSmallNode.h"
#include "ui/icons/objects/RewardIconNode.h"
#include "ui/nodes/LayoutCache.h"
#include "ui/nodes/NodeUtils.h"

#include <fmt/format.h>

using namespace engine;

namespace {

constexpr Rgba SHORT_COLOUR{206, 0, 13, 255};
constexpr Rgba WHITE{255, 255, 255, 255};

}  // namespace

Node* MedalTradeElement::_find(const char* path) const
{
    return _layout ? NodeUtils::findChild(_layout, std::string("//") + path) : nullptr;
}

bool MedalTradeElement::setup(const Element& element, bool affordable, Handler handler, Node* layout)
{
    // A given layout stays where it is in its owner's tree; one loaded here becomes a child of the
    // row.
    if (!layout) {
        layout = LayoutCache::createNode(CSB_FILE_NAME);
        if (layout)
            addChild(layout);
    }
    if (!layout)
        return false;
    _layout = layout;
    _element = element;
    _affordable = affordable;
    _handler = std::move(handler);

    _button = _layout->tryFind<Widget>("//pq_TradeButton/Button");
    if (_button) {
        // The touch is also left to what lies beneath, so a drag that begins on the button can
        // still scroll the list.
        _button->setSwallowTouches(false);
        NodeUtils::setCommonDesignButtonScalingAnimationAndAddTouchEvent3(
            _button, _button->getParent(), nullptr, [this](Widget*, TouchPhase phase) {
                // The members are read at the time of the press, so a row that was renewed reports
                // its present reward and not the one it was set up with.
                if (phase == TouchPhase::Ended && _handler)
                    _handler(_element, _affordable);
                return true;
            });
    }
    _iconParent = _find("LabelNode/pq_IconNode");
    _remaining = _find("LabelNode/pq_RemainingNumber");
    _remainingNum = _layout->find<Text>("//LabelNode/pq_RemainingNumber/pq_Num");
    _remainingBefore = _layout->find<Text>("//LabelNode/pq_RemainingNumber/ato");
    _remainingAfter = _layout->find<Text>("//LabelNode/pq_RemainingNumber/kai");
    _name = _layout->find<Text>("//LabelNode/pq_RewardName");
    _count = _layout->find<Text>("//LabelNode/pq_RewardNum");
    _price = _layout->find<Text>("//LabelNode/PayMedalNode/pq_Num");
    if (Node* medalIcon = _find(NODE_NAME_MEDAL_ICON_PARENT)) {
        ItemIconSmallNode* icon = ItemIconSmallNode::create();
        icon->setEditTargetNode(medalIcon);
        icon->setup(ServerObjectType_Medal, convertMedalTypeToImageId(element.currency_type));
        medalIcon->addChild(icon);
    }
    renew(element, affordable);
    return true;
}

void MedalTradeElement::renew(const Element& element, bool affordable)
{
    _element = element;
    _affordable = affordable;
    // The icon is rebuilt just for a different reward. The shown ids start at -1, so the first
    // renew normally builds it, and later changes of price or count leave it alone.
    if (_iconParent && (element.reward_object_id != _shownObjectId || element.reward_master_id != _shownMasterId)) {
        _iconParent->removeAllChildren();
        RewardIconNode* icon = RewardIconNode::create();
        icon->setup(element.reward_object_id, element.reward_master_id, 1, false);
        icon->setLabelRewardVisible(false);
        icon->setLongPressEventEnable(false);
        _iconParent->addChild(icon);
        _shownObjectId = element.reward_object_id;
        _shownMasterId = element.reward_master_id;
    }

    // A limit of 0 means no limit, and the remaining count is hidden. A limit of 5 with 2 taken
    // shows 3; with 5 taken nothing remains and the label is hidden too.
    const int32_t remaining = element.exchange_limit - element.exchange_count;
    const bool limited = element.exchange_limit >= 1 && remaining >= 1;
    if (_remaining)
        _remaining->setVisible(limited);
    if (limited) {
        // The two words stand at equal distances left and right of the number: 42.5 for 3
        // remaining, 47.5 for 12.
        const float words = remainingWordsOffset(remaining);
        if (_remainingNum) {
            _remainingNum->setString(fmt::format("{}", remaining));
            _remainingNum->setPosition({10, 0});
        }
        if (_remainingBefore)
            _remainingBefore->setPosition({-words, 2});
        if (_remainingAfter)
            _remainingAfter->setPosition({words, 2});
    }

    if (_name) {
        const int32_t size = ConstData::getInstance()->getTextSizeFromString(
            eTextSizeVariableScreenId::MedalExchangeEntry, element.reward_name);
        // A size of 0 or less keeps the font size the label already has.
        if (size > 0)
            _name->setFontSize(static_cast<float>(size));
        _name->setString(element.reward_name);
    }
    if (_count)
        _count->setString(fmt::format("*{}", element.grant_num));
    if (_price) {
        _price->setString(fmt::format("{}", element.price));
        _price->setTextColor(affordable ? WHITE : SHORT_COLOUR);
    }
}

bool MedalTradeElement::isRemainingShown() const
{
    return _remaining && _remaining->isVisible();
}

void MedalTradeElement::setEnable(bool enabled)
{
    // Hides the layout inside the row, not the row node itself. The list uses the row's own
    // visibility separately, to show or hide a whole tab.
    if (_layout)
        _layout->setVisible(enabled);
    if (_button)
        _button->setEnabled(enabled);
}

Size MedalTradeElement::getSizeWithLoad()
{
    Node* layout = LayoutCache::createNode(CSB_FILE_NAME);
    // Loaded just to be measured. The reference holds the node until the size has been read and
    // lets go of it on return.
    if (!layout)
        return {};
    Ref<Node> keep(layout);
    Node* background = NodeUtils::findChild(layout, std::string("//") + NODE_NAME_BACKGROUND);
    return background ? background->getContentSize() : Size{};
}

int32_t MedalTradeElement::convertMedalTypeToImageId(int32_t medalType)
{
    return medalType >= 1 && medalType <= 3 ? medalType : 1;
}
