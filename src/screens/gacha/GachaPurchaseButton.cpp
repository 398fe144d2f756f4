/*
 * Places a draw button, fills it from the account's gacha list and colours its price by what the
 * player holds. Preparing a button copies its record, takes the old look away, places the look
 * that the record asks for and fills in texts, balloon, limit and icon. An updater attached to the
 * placed look then repeats the price check, using the copied record and the current holdings. The
 * price and payment functions work on a record alone, so other code can apply the same rules
 * without a placed button.
 */
#include "screens/gacha/GachaPurchaseButton.h"

#include "base/text/FormatText.h"
#include "base/text/SystemMessage.h"
#include "data/account/AccountData.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/Widget.h"
#include "ui/pemo/nodes/NodeHelpers.h"
#include "ui/pemo/nodes/NodeLookup.h"
#include "ui/pemo/nodes/ScreenHelpers.h"
#include "ui/pemo/numbers/Colors.h"
#include "ui/pemo/text/Formats.h"
#include "ui/pemo/text/PicturePaths.h"
#include "ui/pemo/touch/TouchCovers.h"

namespace Pemo {

namespace {

constexpr int32_t MESSAGE_DRAW_AGAIN = 60018;
constexpr const char* COMMON_FOLDER = "menu/00_common/ui_00_common/";

void setText(engine::Node* root, const std::string& name, const std::string& text)
{
    // The cast gives null for a missing node as well as for one that is no text, so a look may
    // lack any of the labels.
    if (auto* label = dynamic_cast<engine::Text*>(findNodeByName(root, name)))
        label->setString(text);
}

void setVisible(engine::Node* root, const std::string& name, bool visible)
{
    if (engine::Node* node = findNodeByName(root, name))
        node->setVisible(visible);
}

}  // namespace

// Reads the limit only because the call delivers both, and leaves the amount uncut. A check
// against the capped figure could refuse a price above the cap that the player can pay.
int64_t getAmountOfOwnCorrespondToGachaDetailButtonDataForCalc(const GachaDetailButtonData& button)
{
    int64_t owned = 0, cap = 0;
    button.getOwnedAmountAndLimit(owned, cap);
    return owned;
}

int64_t getAmountOfOwnCorrespondToGachaDetailButtonDataForShow(const GachaDetailButtonData& button)
{
    int64_t owned = 0, cap = 0;
    button.getOwnedAmountAndLimit(owned, cap);
    // Compared without sign: 1200 held with a limit of 999 shows 999, and a negative amount would
    // count as huge and show the limit.
    return static_cast<int64_t>(std::min(static_cast<uint64_t>(owned), static_cast<uint64_t>(cap)));
}

int32_t getGachaPriceFromGachaDetailButtonData(const GachaDetailButtonData& button)
{
    const bool freeWaits = button.free_gacha_enabled == 1 && button.free_gacha_drawn == 0;
    return freeWaits ? 0 : button.gacha_consume_item_num;
}

bool isGachaPricePaid(int64_t owned, int32_t price)
{
    // Holding exactly the price is enough, and a price of 0 is met by any amount. A price of -1
    // widens to the largest unsigned value, so ordinary holdings do not pay it.
    return static_cast<uint64_t>(owned) >= static_cast<uint64_t>(static_cast<int64_t>(price));
}

std::string getGachaBannerImagePath(const std::string& name)
{
    return getServerNamedPicturePath("gacha_banner/", name);
}

std::string getGachaPurchaseTypeIconPath(eGachaConsumeItemType type)
{
    switch (type) {
    case eGachaConsumeItemType::Chips: return std::string(COMMON_FOLDER) + "00_IconOval.png";
    case eGachaConsumeItemType::Disks:
    case eGachaConsumeItemType::PaidDisks: return std::string(COMMON_FOLDER) + "00_chargingicon.png";
    case eGachaConsumeItemType::GoldMedals: return std::string(COMMON_FOLDER) + "00_IconGoldMedal.png";
    case eGachaConsumeItemType::SilverMedals: return std::string(COMMON_FOLDER) + "00_IconSilverMedal.png";
    case eGachaConsumeItemType::BronzeMedals: return std::string(COMMON_FOLDER) + "00_IconBronzeMedal.png";
    case eGachaConsumeItemType::Ticket: return std::string(COMMON_FOLDER) + "00_GachaTicketIcon.png";
    default: return {};
    }
}

std::string getGachaPurchaseTypeIconPath(int32_t type)
{
    return getGachaPurchaseTypeIconPath(static_cast<eGachaConsumeItemType>(type));
}

std::string getGachaPurchaseTypeIconPath(const GachaDetailButtonData& button)
{
    return getGachaPurchaseTypeIconPath(button.getConsumeType());
}

// Runs through the whole list, so the last of several entries with the same id wins. The pointer
// leads into the account's list and should not be kept beyond the current use, as the list can
// change.
const GachaDetailInfoData* findGachaByGroupId(int32_t groupId)
{
    const GachaDetailInfoData* found = nullptr;
    for (const GachaDetailInfoData& gacha : AccountData::getInstance()->getGachaInfoDataList()) {
        if (gacha.gacha_button_group_id == groupId)
            found = &gacha;
    }
    return found;
}

void GachaPurchaseButton::prepareGachaButton(int32_t groupId, int32_t buttonIndex, bool messageMode,
                                             engine::Node* parent, TouchFunction onTouch)
{
    // Stored before the lookup, so the getters report the requested machine and index even when
    // the list lacks the machine. In that case the look placed earlier also stays where it is.
    _groupId = groupId;
    _buttonIndex = buttonIndex;
    const GachaDetailInfoData* gacha = findGachaByGroupId(groupId);
    if (!gacha)
        return;
    if (buttonIndex >= 0 && buttonIndex < std::ssize(gacha->buttons))
        _button = gacha->buttons[static_cast<size_t>(buttonIndex)];

    // Must come before _inUse is set again: it is the only note of which look is placed, and the
    // old one would otherwise stay on its parent.
    disposeGachaButton();
    _inUse = _button.gacha_button_special_flag == 1 ? _rare : _normal;
    if (!_inUse || !parent)
        return;
    parent->addChild(_inUse);

    if (messageMode) {
        setText(_inUse, "Text", messageText(MESSAGE_DRAW_AGAIN));
        setVisible(_inUse, "Text", true);
        setVisible(_inUse, "ValueWithUnit", false);
    } else {
        setText(_inUse, "ValueText", formatText("%d", _button.gacha_lot_num));
        setText(_inUse, "UnitText", _button.gacha_button_text);
        setVisible(_inUse, "Text", false);
        setVisible(_inUse, "ValueWithUnit", true);
    }

    const bool freeWaits = _button.free_gacha_enabled == 1 && _button.free_gacha_drawn == 0;
    // While the free draw waits, its own text replaces the usual one. An empty text hides the
    // balloon, even if the other text is filled.
    const std::string& balloon = freeWaits ? _button.free_gacha_sp_text : _button.gacha_button_sp_text;
    setVisible(_inUse, "pq_FukidashiNode", !balloon.empty());
    setText(_inUse, "pq_FukidashiNode/pq_Text", balloon);

    const bool limited = _button.isPurhcaseLimit();
    setVisible(_inUse, "NumberLimit_0", limited);
    setVisible(_inUse, "Info_NumberLimit/pq_value", limited);
    setText(_inUse, "Info_NumberLimit/pq_value", decimalToString(_button.getPurhcaseLimitHowManyGachaExecCount(), 0));

    if (engine::Node* iconNode = findNodeByName(_inUse, "pq_IconNode")) {
        // The looks are used again for each preparation, so without this the icons would pile up.
        iconNode->removeAllChildren();
        const std::string icon = getGachaPurchaseTypeIconPath(_button);
        if (!icon.empty()) {
            auto* sprite = engine::Sprite::create();
            setSpriteFrameByNameSafely(sprite, icon);
            sprite->setAnchorPoint({0.5f, 0.5f});
            sprite->setPosition({0, 0});
            iconNode->addChild(sprite);
        }
    }

    if (auto* button = dynamic_cast<engine::Widget*>(findNodeByName(_inUse, "BgButton"))) {
        // The node that scales is the button's third ancestor, so the depth of the layout matters
        // here. A shorter chain gives null.
        engine::Node* scaled = button->getParent() && button->getParent()->getParent()
                                   ? button->getParent()->getParent()->getParent()
                                   : nullptr;
        setCommonDesignButtonScalingAnimationAndAddTouchEvent(button, scaled, nullptr, std::move(onTouch));
    }

    // One refresher follows whichever look is placed, so that the shown price keeps its colour.
    if (!_refresher) {
        _refresher = engine::Ref<Updater>(Updater::create());
        // Captures this, so the button must stay at the same address once it has been prepared.
        _refresher->function = [this](bool forced) { _refreshPrice(forced); };
    }
    // When the look changes, the updater moves along with it. The member reference keeps it alive
    // between leaving one parent and joining the next.
    if (_refresher->getParent() != _inUse) {
        _refresher->removeFromParent(false);
        _inUse->addChild(_refresher.get());
    }
    // Forced, because a different button may have another price while the holdings are unchanged.
    _refreshPrice(true);
}

void GachaPurchaseButton::disposeGachaButton()
{
    if (!_inUse)
        return;
    _inUse->removeFromParent(false);
    _inUse = nullptr;
}

void GachaPurchaseButton::_refreshPrice(bool forced)
{
    if (!_inUse)
        return;
    const int64_t owned = getAmountOfOwnCorrespondToGachaDetailButtonDataForCalc(_button);
    // Skips the work while the holdings stay the same. A change of the price alone is not noticed
    // here and needs a forced refresh.
    if (static_cast<uint64_t>(owned) == _shownOwned && !forced)
        return;
    _shownOwned = static_cast<uint64_t>(owned);
    const bool special = _button.gacha_button_special_flag == 1;
    // The path follows the same flag that chose the look in prepareGachaButton, so the two choices
    // have to change together.
    auto* price = dynamic_cast<engine::Text*>(
        findNodeByName(_inUse, special ? "pq_RareButton/pq_value" : "pq_OnceButton/pq_value"));
    if (!price)
        return;
    const int32_t cost = getGachaPriceFromGachaDetailButtonData(_button);
    price->setString(getAmountOfPropertyString(static_cast<uint64_t>(static_cast<int64_t>(cost))));
    price->setTextColor(isGachaPricePaid(owned, cost) ? Colors::getColorWhite() : Colors::getColorDeficit());
}

}  // namespace Pemo
