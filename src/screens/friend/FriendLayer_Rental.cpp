/*
 * Shows the player's current rental unit in a panel and lets the player change it by dragging an
 * icon from a strip onto that panel. The rental is read from the leader field of the account's
 * user data. Swiping an icon up starts a drag, the touch handlers carry and end it, and a drop on
 * the panel sends a request, at once or after a confirm dialog. When the user data has been
 * fetched again, refreshRental redraws panel and strip. The drag sprite must exist before the
 * strip's callbacks run, since they use it unchecked.
 */
#include "screens/friend/FriendLayer.h"

#include "base/app/GameApp.h"
#include "base/logic/GameLogic.h"
#include "base/sound/SoundUtils.h"
#include "data/account/AccountData.h"
#include "data/account/records/UnitData.h"
#include "data/account/records/UserData.h"
#include "data/master/ConstData.h"
#include "data/master/records/SkillRecords.h"
#include "data/master/records/UnitRecords.h"
#include "engine/graphics/SpriteFrame.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/Text.h"
#include "net/call/ServerAPICall.h"
#include "net/requests/AccountRequests.h"
#include "net/requests/UnitRequests.h"
#include "parts/charadetail/DialogCharaDetail.h"
#include "parts/dancers/CharaSprite.h"
#include "parts/icons/UnitIconHorizontalScrollParts.h"
#include "parts/sort/DialogSortCharacter.h"
#include "parts/swap/DialogSwapChara.h"
#include "shell/intents/CharaStrengthenIntent.h"
#include "shell/scene/Leave.h"
#include "ui/Ui.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/icons/chara/CharaIconNode.h"
#include "ui/icons/chara/EffectiveIcon.h"
#include "ui/nodes/NodeUtils.h"

#include <fmt/format.h>

using namespace engine;

namespace {

using Container = FriendLayer::RentalCharaParameterContainer;

constexpr const char* DRAG_ANIMATION = "jump_2";
constexpr uint8_t DRAG_OPACITY = 180;
constexpr float DRAG_SCALE = 1.35f;
constexpr int32_t MESSAGE_NO_SKILL = 90046;
constexpr int32_t SKILL_TEXT_SCREEN = 35;
constexpr int32_t DETAIL_TO_STRENGTHEN = 3;
constexpr const char* COMMON = "menu/00_common/ui_00_common/";

// A frame that can't be found hides the sprite, so the picture of the unit shown before doesn't
// stay. Callers may pass a null sprite, and can read the sprite's visibility afterwards to learn
// whether the frame was found.
void showFrame(Sprite* sprite, const std::string& name)
{
    if (!sprite)
        return;
    SpriteFrame* frame = spriteFrames().find(name);
    sprite->setVisible(frame != nullptr);
    if (frame)
        sprite->setFrame(frame);
}

}  // namespace

// The panel

void Container::init(Node* root)
{
    // Lookups may come back null. The setup methods test each pointer before use, so a layout that
    // lacks a node loses only that piece of the panel.
    Node* status = root->tryFind("pq_RentalNode/window/FriendStatusNode");
    if (status) {
        attributeIcon = status->tryFind<Sprite>("StatusNode/PowerNode/pq_AttributeIcon");
        power = status->tryFind<Text>("StatusNode/PowerNode/value");
        hp = status->tryFind<Text>("StatusNode/HPNode/value");
        heal = status->tryFind<Text>("StatusNode/HeartNode/value");
        luck = status->tryFind<Text>("StatusNode/LuckNode/value");
    }
    if (Node* holder = root->tryFind("pq_RentalNode/window/SkillNode/pq_SkillIcon")) {
        skillIcon = Sprite::create();
        skillIcon->setScale(0.8f);
        holder->addChild(skillIcon);
    }
    skillText = root->tryFind<Text>("pq_RentalNode/window/SkillNode/pq_SkillText");
    inspiration = root->tryFind<Text>("pq_RentalNode/window/SkillNode/pq_InspirationNum");
    cost = root->tryFind("pq_RentalNode/window/SkillNode/cost");
    const std::string rarity = "pq_RentalNode/window/CharaInfoNode/pq_ParameterNode/Rarity_LevelNode/";
    stars = root->tryFind<Text>(rarity + "star/num");
    star = root->tryFind<Sprite>(rarity + "star/star");
    level = root->tryFind<Text>(rarity + "level_value");
    if (Node* other = root->tryFind("pq_RentalNode/window/CharaInfoNode/pq_ParameterNode/Attribute_PowerNode"))
        other->setVisible(false);
    // The sprite comes first, because the effective icon is attached to it and is not created
    // without it.
    initCharaSprite(root);
    initEffectiveIcon();
}

void Container::initCharaSprite(Node* root)
{
    if (Node* holder = root->tryFind("pq_RentalNode/window/CharaInfoNode/pq_CharaNode")) {
        chara = CharaSprite::create();
        // Stays hidden until setupCharaSprite has a master record to draw.
        chara->setVisible(false);
        chara->setScale(chara->getScale() * 2);
        chara->setPosition(0, 55);
        holder->addChild(chara);
    }
}

void Container::initEffectiveIcon()
{
    if (!chara)
        return;
    effective = EffectiveIcon::create();
    chara->addChild(effective, 1);
    effective->initialize(nullptr);
    // Starts with the current rental; setupParameterNodes sets it again for each unit it can show.
    effective->setup(AccountData::getInstance()->getUserData().leader, EffectiveIconSize_Large,
                     EffectiveIconEnable_All);
}

// Fetches the player's unit and its master record once and passes both to the four steps. Either
// may be null, for instance when there is no rental. The steps then show an empty state, with
// zeros, the no-skill message and hidden rarity and level, instead of keeping the last unit's
// values.
void Container::setup(int32_t unitId)
{
    const UnitData* unit = AccountData::getInstance()->getUnitDataFromUBID(unitId);
    const UnitDataBase* base = ConstData::getInstance()->getUnitBase(unitId);
    setupParameterNodes(unit, base);
    setupSkillNodes(unit, base);
    setupRarityNodes(unit, base);
    setupCharaSprite(unit, base);
}

void Container::update(float dt)
{
    if (effective)
        effective->renew(dt);
}

void Container::setupParameterNodes(const UnitData* unit, const UnitDataBase* base)
{
    // The zeros are what the four texts show when the unit or its master record is missing.
    std::array<int32_t, 4> values{};
    if (unit && base) {
        // Worked out on a copy, because the calculation writes its results into the unit it is
        // given and the account's record must keep its stored values.
        UnitData computed = *unit;
        GameLogic::calcUnitData(&computed, false, true);
        values = {computed.attack, computed.hp, computed.heal, computed.luck};
        // The attribute is padded to two digits, so 3 gives 00_attributeicon_b03.png.
        showFrame(attributeIcon, fmt::format("{}00_attributeicon_b{:02}.png", COMMON, base->attribute));
        if (effective)
            effective->setup(unit->m_unit_id, EffectiveIconSize_Large, EffectiveIconEnable_All);
    } else if (attributeIcon) {
        attributeIcon->setVisible(false);
    }
    // Must keep the same order as values, since the two are paired by index; power shows the
    // attack number.
    const std::array<Text*, 4> texts = {power, hp, heal, luck};
    for (size_t n = 0; n < texts.size(); ++n) {
        if (texts[n])
            texts[n]->setString(fmt::format("{}", values[n]));
    }
}

void Container::setupSkillNodes(const UnitData* unit, const UnitDataBase* base)
{
    // The branches below only collect the name, beats and flags, and the nodes are updated once at
    // the end. This way a unit with a skill, one with only an ability and one with neither all
    // overwrite what the previous unit left.
    const ConstData& data = *ConstData::getInstance();
    std::string name;
    int32_t beats = 0;
    bool showsCost = false;
    bool hasIcon = false;
    if (unit && base) {
        // A skill takes precedence: the ability is looked up only when no skill record is found,
        // and it shows no cost.
        if (const SkillDataBase* skill = data.getSkillBase(base->skill_id)) {
            Texture* texture = NodeUtils::loadSkillIcon(skill->skill_icon);
            // Icon 1 stands in when the skill's own icon can't be loaded.
            if (!texture)
                texture = NodeUtils::loadSkillIcon(1);
            if (texture && skillIcon) {
                skillIcon->setTexture(texture);
                hasIcon = true;
            }
            beats = skill->getCost(unit->skill_level);
            name = skill->getName(unit->skill_level);
            showsCost = true;
        } else if (const AbilityDataBase* ability = data.getAbilityBase(base->ability_id)) {
            showFrame(skillIcon, std::string(COMMON) + "00_IconTypeLeader.png");
            // showFrame has just set the visibility by whether the frame exists. It is read back
            // here so that the last step doesn't show an empty icon.
            hasIcon = skillIcon && skillIcon->isVisible();
            name = ability->getName(1);
        }
    }
    if (skillText) {
        skillText->setString(name.empty() ? messageText(MESSAGE_NO_SKILL) : name);
        // The size is looked up for the text really set, which may be the no-skill message. A
        // result of zero or less leaves the font size alone.
        const int32_t size = data.getTextSizeFromString(static_cast<eTextSizeVariableScreenId>(SKILL_TEXT_SCREEN),
                                                        skillText->getString());
        if (size > 0)
            skillText->setFontSize(static_cast<float>(size));
    }
    if (cost)
        cost->setVisible(showsCost);
    if (inspiration) {
        inspiration->setVisible(showsCost);
        inspiration->setString(fmt::format("{}", beats));
    }
    if (skillIcon)
        skillIcon->setVisible(hasIcon);
}

void Container::setupRarityNodes(const UnitData* unit, const UnitDataBase* base)
{
    const bool shown = unit && base;
    // Hiding the parent takes the star picture away together with its number, as both sit under
    // the same node.
    if (stars && stars->getParent())
        stars->getParent()->setVisible(shown);
    if (level && level->getParent())
        level->getParent()->setVisible(shown);
    if (!shown)
        return;
    // The star count is the tens part of the rarity: 40 gives 4, and 45 also gives 4 because the
    // division drops the rest.
    const int32_t count = base->rarity / 10;
    if (stars)
        stars->setString(fmt::format("{}", count));
    if (level)
        level->setString(fmt::format("{}", unit->unit_level));
    // Counts 3 to 5 have a frame each, so 4 picks 00_RareBg_b04.png, while 1 and 2 share the b02
    // frame.
    if (count >= 3 && count <= 5)
        showFrame(star, fmt::format("{}00_RareBg_b{:02}.png", COMMON, count));
    else if (count == 1 || count == 2)
        showFrame(star, std::string(COMMON) + "00_RareBg_b02.png");
}

// Needs only the master record, so the sprite can appear even when the player's own unit is
// missing.
void Container::setupCharaSprite(const UnitData*, const UnitDataBase* base)
{
    if (!chara)
        return;
    chara->setVisible(base != nullptr);
    if (base)
        chara->setup(base->unit_id);
}

// The strip and the drag

void FriendLayer::initRentalCharaSprite()
{
    _dragSprite = CharaSprite::create();
    _root->addChild(_dragSprite);
    _dragSprite->setVisible(false);
    _dragSprite->setScale(DRAG_SCALE);
}

void FriendLayer::initRentalCharaList()
{
    _sortCharacter = ui::addDialog<DialogSortCharacter>(ui::Element(_root)["pq_DialogNode"], &_lock,
                                                        EffectiveIconEnable_All, DialogSortCharacter::Callback{});
    _sortCharacter->setClosedFunc([this] { _sortCharacter->setClosedFunc({}); });
    _sortCharacter->setDecidedFunc([this] {
        // The new condition is taken over at once, but the icons are rebuilt only when the dialog
        // closes.
        if (_strip)
            _strip->renewShowCondition();
        _sortCharacter->setClosedFunc([this] {
            if (!_strip)
                return;
            // After a confirmed sort the rental is no longer given priority. refreshRental tests
            // this flag too, and then updates only the greying, without rebuilding the strip.
            _strip->isEnablePriorUnitList = false;
            _strip->initUnitIcon(0);
        });
    });

    const int32_t rental = AccountData::getInstance()->getUserData().leader;
    _strip = make<UnitIconHorizontalScrollParts>();
    _strip->setTouchManager(&_lock);
    _strip->setDialogSortCharacter(_sortCharacter);
    _strip->setEnableGrayOutSelectUnit(true);
    _strip->isEnablePriorUnitList = true;
    _strip->setGrayoutUnitIdList({rental});
    _strip->setIconOrderPriorUnitList({rental});
    if (Node* holder = _root->tryFind("pq_RentalNode/CharaListNode"))
        _strip->initSetup(holder, EffectiveIconEnable_All);

    _strip->iconSwipedUpFunc = [this](int32_t unitId) {
        // The sprite is prepared but not shown yet. onTouchMoved places it before making it
        // visible, so it never appears at the spot where the last drag ended.
        _dragging = true;
        _dragUnitId = unitId;
        _dragSprite->setup(unitId);
        _dragSprite->playAnime(DRAG_ANIMATION, false, 1.0f);
        if (Sprite* picture = _dragSprite->getCharaSprite())
            picture->setOpacity(DRAG_OPACITY);
    };
    _strip->iconLongPressedFunc = [this](int32_t unitId) {
        SoundUtils::playSe(SE_SYS_KIRIKAE);
        setupDialogCharaDetailIfNeeded();
        // The dialog gets the ids in the order the strip draws them, plus the position of the
        // pressed one: with ids 7, 12, 30 and a press on 12 the index is 1. An id not in the list
        // falls back to 0.
        const std::vector<int32_t> ids = _strip->getIconDrawUidArray();
        const auto found = std::ranges::find(ids, unitId);
        const int32_t index = found == ids.end() ? 0 : static_cast<int32_t>(found - ids.begin());
        _detail->_onUnitShown = [this](int32_t shown) {
            CharaIconNode::setIsCharaNewIcon(shown);
            _strip->updateCharaNewIcon(false);
        };
        _detail->_onSceneChangeRequest = [this] {
            if (_detail->_resultKind != DETAIL_TO_STRENGTHEN)
                return;
            // A copy of the dialog's intent, extended with the friend scene as the one to go back
            // to.
            Intent next = _detail->_resultIntent;
            CharaStrengthenIntent{.backScene = SCENE_FRIEND}.writeTo(next);
            _leaving = ui::leave(SCENE_CHARA_STRENGTHEN, &next);
        };
        // The flags run parallel to ids and must have the same length.
        _detail->setArgByUnitIdList(getServerAPICall(), ids, std::vector<bool>(ids.size(), true), index, false);
        _detail->openDialog();
    };
    _strip->iconTouchBeganFunc = [this](int32_t unitId) {
        CharaIconNode::setIsCharaNewIcon(unitId);
        _strip->updateCharaNewIcon(false);
    };
}

void FriendLayer::initRentalCharaParameter()
{
    _rental.init(_root);
    setupRentalCharaParameter(AccountData::getInstance()->getUserData().leader);
}

void FriendLayer::setupRentalCharaParameter(int32_t unitId)
{
    _rental.setup(unitId);
}

void FriendLayer::onTouchMoved(const Touch& touch)
{
    if (!_dragging)
        return;
    // onTouchEnded applies the same offset, so the drop is judged where the sprite is drawn, not
    // under the finger. _lastTouch stays in touch coordinates for that test; only the sprite's
    // position has the design origin taken off.
    _lastTouch = {touch.location.x, touch.location.y - DROP_BELOW_FINGER};
    const Vec2 origin = GameApp::getDesignRect().origin;
    _dragSprite->setPosition(_lastTouch.x - origin.x, _lastTouch.y - origin.y);
    _dragSprite->setVisible(true);
}

void FriendLayer::onTouchEnded(const Touch& touch)
{
    if (!_dragging)
        return;
    // Computed again, because the finger may lift at a point no move event reported.
    _lastTouch = {touch.location.x, touch.location.y - DROP_BELOW_FINGER};
    Node* info = _root->tryFind("pq_RentalNode/window/CharaInfoNode");
    Node* target = info ? info->tryFind("CharaInfo_Button") : nullptr;
    if (info && target) {
        // The button's bounding box is in its parent's coordinates, so the point is converted into
        // the space of info before the two are compared.
        const Vec2 local = info->toLocal(_lastTouch);
        const Rect box = target->getBoundingBox();
        if (box.contains(local)) {
            const int32_t current = AccountData::getInstance()->getUserData().leader;
            const int32_t dragged = _dragUnitId;
            // An id below 1 means there is no rental, so nothing needs confirming. With current 0
            // and dragged 12 the request goes out at once, with 7 and 12 the dialog asks first,
            // and with 12 and 12 nothing happens.
            if (current < 1) {
                callAPI_setRentalChara(dragged);
            } else if (current != dragged) {
                if (!_swap)
                    _swap = ui::addDialog<DialogSwapChara>(ui::Element(_root)["pq_DialogNode"], &_lock);
                // The dialog is created once and reused, so its callbacks are set on each drop.
                // The id is captured by value because _dragUnitId may belong to a later drag by
                // the time the player decides.
                _swap->setDecidedFunc([this, dragged] {
                    SoundUtils::playSe(SE_SYS_OK);
                    callAPI_setRentalChara(dragged);
                });
                _swap->setCanceledFunc([] { SoundUtils::playSe(SE_SYS_CANSEL); });
                _swap->_onClose = {};
                _swap->setArg(current, dragged, EffectiveIconEnable_All);
                _swap->openDialog();
            }
        }
    }
    // Reached wherever the drag ended, so a drop outside the panel also ends the drag and hides
    // the sprite.
    if (_strip)
        _strip->stopAutoScroll();
    _dragging = false;
    _dragSprite->setVisible(false);
}

// The two requests are chained: the user data is fetched only in the first one's callback, and the
// screen is redrawn only in the second's. Redrawing earlier would read the leader before that
// fetch has finished.
void FriendLayer::callAPI_setRentalChara(int32_t unitId)
{
    PostDataKVS_setRentalUnit request;
    request.m_unit_id = unitId;
    ServerAPICall* call = getServerAPICall();
    call->request(request, [this, call](HttpClient*, HttpResponse*) {
        call->request(
            PostDataKVS_getUserData(), [this](HttpClient*, HttpResponse*) { refreshRental(); }, 1);
    });
}

void FriendLayer::refreshRental()
{
    const int32_t rental = AccountData::getInstance()->getUserData().leader;
    setupRentalCharaParameter(rental);
    if (!_strip)
        return;
    _strip->setGrayoutUnitIdList({rental});
    _strip->setIconOrderPriorUnitList({rental});
    _strip->updateGrayOutSelectUnit();
    // With priority on, a new rental changes the order of the icons, so the strip is rebuilt;
    // otherwise the new greying is enough.
    if (_strip->isEnablePriorUnitList)
        _strip->initUnitIcon(0);
}
