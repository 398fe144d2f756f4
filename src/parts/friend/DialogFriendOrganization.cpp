#include "parts/friend/DialogFriendOrganization.h"

#include "parts/charadetail/DialogCharaDetail.h"

#include "base/app/GameApp.h"
#include "base/text/StringFormatter.h"
#include "chrome/MenuNode.h"
#include "data/account/AccountData.h"
#include "data/account/records/FriendData.h"
#include "data/account/records/UserData.h"
#include "data/master/ConstData.h"
#include "data/master/records/SkillRecords.h"
#include "data/master/records/UnitRecords.h"
#include "engine/events/EventDispatcher.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Text.h"
#include "parts/dancers/CharaSprite.h"
#include "parts/icons/FriendUnitIconHorizontalScrollParts.h"
#include "parts/sort/DialogSortCharacter.h"
#include "parts/swap/DialogFriendSwapChara.h"
#include "parts/team/FriendSelectTeamParts.h"
#include "shell/guide/TutorialOutGame.h"
#include "ui/Ui.h"
#include "ui/dialogs/DialogResult.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/dialogs/ScrollWindow.h"
#include "ui/dialogs/UtilDialogManager.h"
#include "ui/text/FittedText.h"

#include <fmt/format.h>

using namespace engine;

namespace {

/// The status texts, in the order of the member array.
constexpr const char* STATUS_TEXTS[] = {"HPNode/value",        "HeartNode/value",     "LuckNode/value",
                                        "FirePowerNode/value", "WindPowerNode/value", "EarthPowerNode/value",
                                        "WaterPowerNode/value"};
enum Status : size_t { HP, HEART, LUCK, FIRE, WIND, EARTH, WATER };
enum Attribute : int32_t { ATTRIBUTE_WATER = 1, ATTRIBUTE_WIND = 2, ATTRIBUTE_FIRE = 3, ATTRIBUTE_EARTH = 4 };

constexpr int32_t SLOTS = 4;
constexpr int32_t LEADER_SLOT = 0;
constexpr const char* DRAG_ANIMATION = "jump_2";

enum TextScreen : int32_t { LEADER_NAME_SIZE = 21, LEADER_TEXT_SIZE = 22 };

}  // namespace

DialogFriendOrganization::~DialogFriendOrganization() = default;

eEffectiveIconEnableFlag DialogFriendOrganization::_getCurrentEffectiveIconEnableFlag() const
{
    return FriendUnitIconHorizontalScrollParts::effectiveFlagOf(_mode);
}

std::vector<std::string> DialogFriendOrganization::precreateCsbFilename()
{
    std::vector<std::string> files = {CSB_FILE_NAME, CSB_BG_FILE_NAME};
    for (const std::vector<std::string>& more :
         {MenuNode::precreateCsbFilename(), UtilDialogManager::precreateCsbFilename()})
        files.insert(files.end(), more.begin(), more.end());
    return files;
}

void DialogFriendOrganization::setup(int32_t teamIndex)
{
    LayoutCache::loadData(CSB_FILE_NAME, LAYOUT_PRIORITY);
    _root = LayoutCache::createNodeAndTimeline(CSB_FILE_NAME);
    if (!_root)
        return;
    addChild(_root);
    Node* background = LayoutCache::createNode(CSB_BG_FILE_NAME);
    const ui::Element root(_root);
    _panel = root["//Panel"];
    if (auto* panel = dynamic_cast<Widget*>(_panel))
        panel->setSwallowTouches(false);
    _fade = root["//fade"];
    if (root["//pq_ScrollFrame_S"]) {
        _frame = ui::buildScrollWindow(*this, {.layout = root,
                                               .frame = "//pq_ScrollFrame_S",
                                               .siblings = ui::FrameSiblings::Stay,
                                               .title = messageText(MESSAGE_TITLE),
                                               .lock = getTouchManager(),
                                               .onClose = [this] { onCloseButtonAction(); },
                                               .content = background})
                     .frame;
    }
    const ui::Element status = root["//pq_TeamStatus"];
    for (size_t i = 0; i < _statusTexts.size(); ++i)
        _statusTexts[i] = status.find<Text>(STATUS_TEXTS[i]);
    const ui::Element leader = root["//LeaderSkillFrame"];
    _leaderSkillName = leader.find<Text>("pq_SkillName");
    _leaderSkillText = leader.find<Text>("pq_SkillDescription");

    _initTeamSelectParts(teamIndex);

    _dialogNode = Node::create();
    _dialogNode->setName("pq_DialogNode");
    _root->addChild(_dialogNode);
    auto* sort = ui::addDialog<DialogSortCharacter>(
        _dialogNode, getTouchManager(), _getCurrentEffectiveIconEnableFlag(), DialogSortCharacter::Callback{});
    sort->setGetOrderButtonDisplayOff();
    sort->setSortButtonGroupDefaultValue(DialogSortCharacter::SORT_GROUP_CONDITION, SORT_DEFAULT_CONDITION);
    sort->renewSortButtonGroup(DialogSortCharacter::SORT_GROUP_CONDITION, SORT_DEFAULT_CONDITION);
    sort->setSortButtonGroupDefaultValue(DialogSortCharacter::SORT_GROUP_ORDER, DialogSortCharacter::ORDER_DESCENDING);
    sort->renewSortButtonGroup(DialogSortCharacter::SORT_GROUP_ORDER, DialogSortCharacter::ORDER_DESCENDING);
    sort->load();
    setDialogSortCharacterPointer(sort);

    _initHelperList();

    _dragSprite = CharaSprite::create();
    _root->addChild(_dragSprite);
    _dragSprite->setVisible(false);
    _dragSprite->setScale(DRAG_SPRITE_SCALE);
    scheduleUpdate();
    onBackKey([this] { onCloseButtonAction(); }, {.ownVisibility = true});
}

void DialogFriendOrganization::_initTeamSelectParts(int32_t teamIndex)
{
    _teamParts = make<FriendSelectTeamParts>();
    _teamParts->setTouchManager(getTouchManager());
    _teamParts->teamChangedCallback = [this] { _onTeamUpdated(); };
    _teamParts->teamIndexChangedCallback = [this] { _onTeamIndexChanged(); };
    _teamParts->unitTapCallback = [this](int32_t slot) { _onSlotTapped(slot); };
    _teamParts->unitLongPressCallback = [this](int32_t slot) { _onSlotLongPressed(slot); };
    _teamParts->helperSwipeMoveCallback = [this](Vec2 position) { _onPlacedHelperDragged(position); };
    _teamParts->helperSwipeEndCallback = [this](Vec2 position, int32_t slot) {
        _onPlacedHelperDropped(position, slot);
    };
    _teamParts->initSetup(_root, teamIndex);
}

void DialogFriendOrganization::_initHelperList()
{
    _helperList = make<FriendUnitIconHorizontalScrollParts>();
    _helperList->setTouchManager(getTouchManager());
    _helperList->setDialogSortCharacter(_sortDialog);
    _helperList->initSetup(ui::Element(_root)["//pq_CharaListNode"]);
    _helperList->iconSwipedUpFunc = [this](const HelperUserData* helper, int32_t index) {
        _onListPulled(helper, index);
    };
    _helperList->iconLongPressedFunc = [this](const HelperUserData* helper, int32_t index) {
        _onListLongPressed(helper, index);
    };
}

void DialogFriendOrganization::setDialogSortCharacterPointer(DialogSortCharacter* sortDialog)
{
    _sortDialog = sortDialog;
    if (!_sortDialog)
        return;
    // From the first decision on, every closing shows the strip anew in the chosen order, all helpers alike.
    _sortDialog->setDecidedFunc([this] {
        _sortDialog->setClosedFunc([this] {
            if (!_helperList)
                return;
            _helperList->initUnitIcon(FriendUnitIconHorizontalScrollParts::UPDATE_ALL_ALIKE, 0);
            _helperList->renewShowCondition();
        });
    });
}

void DialogFriendOrganization::update(float dt)
{
    if (_teamParts)
        _teamParts->updateParts(dt);
    if (_helperList)
        _helperList->updateShowCondition(dt);
}

bool DialogFriendOrganization::setEnemyAttribute(int32_t attribute, bool show)
{
    if (attribute < ATTRIBUTE_WATER || attribute > ATTRIBUTE_EARTH)
        return false;
    _enemyAttribute = attribute;
    if (_teamParts)
        _teamParts->setEmableCharaCompatibleDraw(show, attribute);
    return true;
}

void DialogFriendOrganization::setGameMode(eGameMode mode)
{
    _mode = mode;
    if (_teamParts)
        _teamParts->setEffectiveIconType(_getCurrentEffectiveIconEnableFlag());
    if (_helperList)
        _helperList->setGameMode(mode);
}

int32_t DialogFriendOrganization::getCurrentFocusTeamIndex() const
{
    return _teamParts ? _teamParts->getCurrentTeamIndex() : 0;
}

void DialogFriendOrganization::resetHelperInfo()
{
    _forgetDraggedHelper();
    if (!_teamParts)
        return;
    _teamParts->resetHelperInfo();
    _teamParts->refreshTeamUI();
}

// Opening and closing

void DialogFriendOrganization::openDialog()
{
    if (!_root)
        return DialogBase::openDialog();
    // Closes at once, shows the dialog and holds every button until the window has unrolled.
    beginOpening();
    for (Node* child : _root->getChildren())
        child->setVisible(false);
    if (_frame && _frame->getRoot())
        _frame->getRoot()->setVisible(true);
    if (_fade)
        _fade->setVisible(true);
    if (_helperList)
        _helperList->initUnitIcon(FriendUnitIconHorizontalScrollParts::UPDATE_OPEN, 0);
    if (_frame && _frame->getTimeline())
        _frame->playAnim({}, guarded(this, [this] { _onOpened(); }));
    else
        _onOpened();
    TutorialOutGame::playTutorialOutGameIndividual(nullptr, TutorialOutGame::TUTORIAL_FRIEND_TEAM);
}

void DialogFriendOrganization::_onOpened()
{
    for (Node* child : _root->getChildren())
        child->setVisible(true);
    _dragSprite->setVisible(false);
    if (_teamParts)
        _teamParts->setAllTeamNodeCalcCharaCompatibleAnimationAndStart();
    _createTouchListener();
    finishOpening();
}

void DialogFriendOrganization::closeDialog(bool force)
{
    _touchSubscription = {};
    _touchListener = nullptr;
    DialogBase::closeDialog(force);
}

void DialogFriendOrganization::_createTouchListener()
{
    _touchSubscription = {};
    if (!_panel)
        return;
    auto* listener = make<TouchListener>();
    // The strip's icons and the pager's slots have their own buttons: this only watches.
    listener->swallows = false;
    listener->onBegan = [](const Touch&) { return true; };
    listener->onMoved = [this](const Touch& touch) { _onTouchMoved(touch); };
    listener->onEnded = [this](const Touch& touch) { _onTouchEnded(touch); };
    listener->onCancelled = [this](const Touch& touch) { _onTouchEnded(touch); };
    events().add(listener, _panel);
    _touchListener = listener;
    _touchSubscription = Subscription(listener);
}

bool DialogFriendOrganization::isTouchInsidePanel(const Touch& touch) const
{
    if (!_panel)
        return false;
    const Vec2 local = _panel->toLocal(touch.location);
    const Size size = _panel->getContentSize();
    return local.x >= 0 && local.x < size.width && local.y >= 0 && local.y < size.height;
}

void DialogFriendOrganization::onCloseButtonAction()
{
    if (_cautionDialog && _cautionDialog->getStatus() == STATUS_OPENED) {
        _cautionDialog->closeDialog(false);
        return;
    }
    if (_charaDetail && _charaDetail->closeSomething())
        return;
    if (_swapDialog && _swapDialog->closeSomething())
        return;
    AccountData& account = *AccountData::getInstance();
    const int32_t team = getCurrentFocusTeamIndex();
    const int32_t slot = _teamParts ? _teamParts->getHelperSlotInTeam(team) : -1;
    if (slot < 0)
        account.resetSelectHelperUser();
    else
        account.setSelectHelperUser(team, _teamParts->getHelperUserDataByTeamIndex(team), slot);
    closeDialog(false);
}

// Dragging a helper out of the strip

void DialogFriendOrganization::_showDragSprite(const UnitData& unit)
{
    _dragSprite->setup(unit.m_unit_id);
    _dragSprite->playAnime(DRAG_ANIMATION, false, 1.0f);
    if (Sprite* chara = _dragSprite->getCharaSprite())
        chara->setOpacity(DRAG_SPRITE_OPACITY);
}

void DialogFriendOrganization::_placeDragSprite(Vec2 finger)
{
    const Vec2 origin = GameApp::getDesignRect().origin;
    _dragSprite->setPosition(finger.x - origin.x, finger.y - DRAG_BELOW_FINGER - origin.y);
    _dragSprite->setVisible(true);
}

void DialogFriendOrganization::_forgetDraggedHelper()
{
    _draggedHelperIndex = -1;
    _draggedHelper = nullptr;
}

void DialogFriendOrganization::_onListPulled(const HelperUserData* helper, int32_t helperIndex)
{
    if (!helper)
        return;
    SoundUtils::playSe(SE_SYS_BSY_SELECT);
    _isDraggingFromList = true;
    _draggedHelperIndex = helperIndex;
    _draggedHelper = helper;
    _showDragSprite(helper->unit);
}

void DialogFriendOrganization::_onTouchMoved(const Touch& touch)
{
    if (_isDraggingFromList)
        _placeDragSprite(touch.location);
}

int32_t DialogFriendOrganization::_ownUnitCount() const
{
    const std::vector<TeamData>& teams = AccountData::getInstance()->getTeams();
    const int32_t team = getCurrentFocusTeamIndex();
    if (team < 0 || team >= static_cast<int32_t>(teams.size()))
        return 0;
    int32_t count = 0;
    for (const int32_t id : teams[static_cast<size_t>(team)].unit_no)
        count += id > 0 ? 1 : 0;
    return count;
}

const UnitData* DialogFriendOrganization::_ownLeader() const
{
    const std::vector<TeamData>& teams = AccountData::getInstance()->getTeams();
    const int32_t team = getCurrentFocusTeamIndex();
    if (team < 0 || team >= static_cast<int32_t>(teams.size()))
        return nullptr;
    return AccountData::getInstance()->getUnitDataFromUBID(teams[static_cast<size_t>(team)].unit_no[LEADER_SLOT]);
}

void DialogFriendOrganization::_onTouchEnded(const Touch& touch)
{
    if (!_isDraggingFromList) {
        // A tap outside the window and the strip closes it.
        const bool listBusy =
            _helperList && (_helperList->isAutoScrolling() ||
                            (_helperList->getScrollView() && _helperList->getScrollView()->isAutoScrolling()));
        const bool inList = _helperList && _helperList->isTouchInside(&touch);
        const bool childOpen =
            (_sortDialog && _sortDialog->isVisible()) ||
            (_swapDialog && _swapDialog->isVisible() && _swapDialog->getStep() != DialogSwapCharaBase::Step::Closed) ||
            (_cautionDialog && _cautionDialog->isVisible());
        if (!listBusy && !inList && !childOpen && !isTouchInsidePanel(touch) && getStatus() == STATUS_OPENED) {
            SoundUtils::playSe(SE_SYS_CANSEL);
            onCloseButtonAction();
        }
        return;
    }
    _lastDropPosition = {touch.location.x, touch.location.y + DROP_ABOVE_FINGER};
    int32_t slot = -1;
    if (_teamParts && _teamParts->getTeamSlotIdxByPos(_lastDropPosition, &slot) && slot >= 0 && slot < SLOTS) {
        const int32_t team = _teamParts->getCurrentTeamIndex();
        if (const UnitData* shown = _teamParts->getTargetUnitData(team, slot)) {
            const bool lastOwnUnit = _ownUnitCount() <= 1 && slot != _teamParts->getHelperSlotInTeam(team) &&
                                     !_teamParts->isHelper(team, slot);
            if (lastOwnUnit)
                _callCautionDialog();
            else
                _callSwapCharaDialog(shown);
        } else {
            SoundUtils::playSe(SE_SYS_BSY_DECIDE);
            execHelperUnitChange();
            _forgetDraggedHelper();
        }
    }
    if (_helperList)
        _helperList->stopAutoScroll();
    _isDraggingFromList = false;
    _dragSprite->setVisible(false);
}

void DialogFriendOrganization::execHelperUnitChange()
{
    int32_t slot = -1;
    if (_teamParts && _teamParts->getTeamSlotIdxByPos(_lastDropPosition, &slot))
        _setHelperUnit(slot, _draggedHelperIndex, _draggedHelper);
}

void DialogFriendOrganization::_setHelperUnit(int32_t slot, int32_t helperIndex, const HelperUserData* helper)
{
    if (slot < 0 || slot >= SLOTS || !helper || !_teamParts)
        return;
    _teamParts->setHelperToCurrentTeam(slot, helperIndex, helper);
    updateLeaderSkill(slot == LEADER_SLOT ? &helper->unit : _ownLeader());
    _teamParts->refreshTeamUI();
}

void DialogFriendOrganization::_callSwapCharaDialog(const UnitData* unit)
{
    if (!_swapDialog) {
        _swapDialog = ui::addDialog<DialogFriendSwapChara>(_dialogNode, getTouchManager());
        _swapDialog->setDecidedFunc([this] {
            SoundUtils::playSe(SE_SYS_BSY_DECIDE);
            execHelperUnitChange();
            _forgetDraggedHelper();
        });
        _swapDialog->setCanceledFunc([] { SoundUtils::playSe(SE_SYS_CANSEL); });
        _swapDialog->_onClose = [] { SoundUtils::playSe(SE_SYS_CANSEL); };
    }
    eEffectiveIconEnableFlag flag = EffectiveIconEnable_All;
    if (_mode == eGameMode::Advent)
        flag = EffectiveIconEnable_Advent;
    else if (_mode == eGameMode::Live)
        flag = EffectiveIconEnable_Live;
    _swapDialog->setArg(unit, _draggedHelper ? &_draggedHelper->unit : nullptr, flag);
    _swapDialog->openDialog();
}

void DialogFriendOrganization::_callCautionDialog()
{
    if (!_cautionDialog) {
        _cautionDialog = ui::addDialog<DialogResult>(this, getTouchManager());
    }
    _cautionDialog->setString(messageText(MESSAGE_CAUTION_TITLE), messageText(MESSAGE_CAUTION_TEXT),
                              messageText(MESSAGE_CAUTION_BUTTON));
    _cautionDialog->openDialog();
}

// The pager's gestures

void DialogFriendOrganization::updateLeaderSkill(const UnitData* unit)
{
    const UnitDataBase* master = unit ? ConstData::getInstance()->getUnitBase(unit->m_unit_id) : nullptr;
    const AbilityDataBase* ability =
        master && master->ability_id > 0 ? ConstData::getInstance()->getAbilityBase(master->ability_id) : nullptr;
    const std::string name =
        ability ? ability->getName(unit->leader_skill_level) : messageText(MESSAGE_NO_LEADER_SKILL);
    if (_leaderSkillName)
        _leaderSkillName->setString(name);
    if (_leaderSkillText) {
        if (ability) {
            StringFormatter formatter;
            formatter.replaceAndSetLetterFormat(
                _leaderSkillText, StringFormatter().replaceAbilityText(ability, unit->leader_skill_level));
        } else {
            _leaderSkillText->setString(messageText(MESSAGE_NO_LEADER_SKILL_TEXT));
        }
    }
    ui::fitShownText(_leaderSkillName, LEADER_NAME_SIZE);
    ui::fitShownText(_leaderSkillText, LEADER_TEXT_SIZE);
}

void DialogFriendOrganization::_markHelpersOfFocusedTeam()
{
    if (!_helperList || !_teamParts)
        return;
    const int32_t index = _teamParts->getHelperIndexOfCurrentFocusTeam();
    if (index != -1) {
        _helperList->setSelectedHelperIndexes({index});
        _helperList->updateSelectedHelperIcons();
    } else {
        _helperList->cleanSelectedHelperIndexes();
    }
    _helperList->setInteamHelperIndexes(_teamParts->getInteamHelperIndexes());
    _helperList->updateInteamHelperIcons();
}

void DialogFriendOrganization::_onTeamUpdated()
{
    if (!_teamParts)
        return;
    const int32_t team = _teamParts->getCurrentTeamIndex();
    const int32_t helperSlot = _teamParts->getHelperSlotInTeam(team);
    const HelperUserData* helper = _teamParts->getHelperUserDataByTeamIndex(team);
    updateLeaderSkill(helper && helperSlot == LEADER_SLOT ? &helper->unit : _ownLeader());

    std::array<int64_t, 7> sums{};
    const auto add = [&sums](const UnitData& unit) {
        const UnitDataBase* master = ConstData::getInstance()->getUnitBase(unit.m_unit_id);
        sums[HP] += unit.hp;
        sums[HEART] += unit.heal;
        sums[LUCK] += unit.luck;
        if (!master)
            return;
        switch (master->attribute) {
        case ATTRIBUTE_FIRE: sums[FIRE] += unit.attack; break;
        case ATTRIBUTE_WIND: sums[WIND] += unit.attack; break;
        case ATTRIBUTE_EARTH: sums[EARTH] += unit.attack; break;
        case ATTRIBUTE_WATER: sums[WATER] += unit.attack; break;
        default: break;
        }
    };
    const std::vector<TeamData>& teams = AccountData::getInstance()->getTeams();
    if (team >= 0 && team < static_cast<int32_t>(teams.size())) {
        const TeamData& data = teams[static_cast<size_t>(team)];
        for (int32_t slot = 0; slot < SLOTS; ++slot) {
            if (slot == helperSlot)
                continue;
            if (const UnitData* unit =
                    AccountData::getInstance()->getUnitDataFromUBID(data.unit_no[static_cast<size_t>(slot)]))
                add(*unit);
        }
    }
    if (helper && helperSlot >= 0)
        add(helper->unit);
    for (size_t i = 0; i < _statusTexts.size(); ++i) {
        if (_statusTexts[i])
            _statusTexts[i]->setString(fmt::format("{:4d}", sums[i]));
    }
    _markHelpersOfFocusedTeam();
}

void DialogFriendOrganization::_onTeamIndexChanged()
{
    _markHelpersOfFocusedTeam();
    if (_helperList)
        _helperList->initUnitIcon(FriendUnitIconHorizontalScrollParts::UPDATE_TEAM_CHANGED, 0);
}

void DialogFriendOrganization::_onSlotTapped(int32_t slot)
{
    _dragSprite->setVisible(false);
    if (!_teamParts || slot < 0 || slot >= SLOTS)
        return;
    const int32_t team = _teamParts->getCurrentTeamIndex();
    if (!_teamParts->isHelper(team, slot))
        return;
    _teamParts->setHelperToCurrentTeam(-1, -1, nullptr);
    if (slot == LEADER_SLOT)
        updateLeaderSkill(_ownLeader());
}

void DialogFriendOrganization::_onSlotLongPressed(int32_t slot)
{
    _dragSprite->setVisible(false);
    if (!_teamParts || slot < 0 || slot >= SLOTS)
        return;
    _detailUnits.clear();
    _detailMine.clear();
    _detailAccessories.clear();
    const int32_t team = _teamParts->getCurrentTeamIndex();
    for (int32_t i = 0; i < SLOTS; ++i) {
        const int32_t at = (slot + i) % SLOTS;
        const UnitData* unit = _teamParts->getTargetUnitData(team, at);
        if (!unit)
            continue;
        if (_teamParts->isHelper(team, at)) {
            for (const AccessoryData& accessory : _teamParts->getHelperUserDataByTeamIndex(team)->accessories) {
                if (accessory.user_accessory_id != 0 && accessory.m_accessory_id != 0)
                    _detailAccessories.push_back(accessory);
            }
        }
        _detailUnits.push_back(*unit);
        _detailMine.push_back(!_teamParts->isHelper(team, at));
    }
    _switchVisibleDetailsNode();
}

void DialogFriendOrganization::_onPlacedHelperDragged(Vec2 position)
{
    if (!_teamParts || !_teamParts->isHelperSwiping())
        return;
    _placeDragSprite(position);
    const HelperUserData* helper = _teamParts->getHelperUserDataOfCurrentFocusTeam();
    if (helper && !_dragSprite->getCharaSprite())
        _showDragSprite(helper->unit);
    else if (helper && _dragSprite->getTag() != helper->m_unit_id)
        _showDragSprite(helper->unit);
    _dragSprite->setTag(helper ? helper->m_unit_id : -1);
}

void DialogFriendOrganization::_onPlacedHelperDropped(Vec2 position, int32_t slot)
{
    if (_isDraggingFromList || !_teamParts || !_teamParts->isHelperSwiping() || slot < 0 || slot >= SLOTS)
        return;
    const int32_t team = _teamParts->getCurrentTeamIndex();
    const int32_t index = _teamParts->getHelperIndexByTeamIndex(team);
    const HelperUserData* helper = _teamParts->getHelperUserDataByTeamIndex(team);
    const Vec2 drop{position.x, position.y + DROP_ABOVE_FINGER};
    int32_t target = -1;
    if (_teamParts->getTeamSlotIdxByPos(drop, &target)) {
        if (_helperList)
            _helperList->stopAutoScroll();
        _dragSprite->setVisible(false);
        if (_ownUnitCount() <= 1 && target == LEADER_SLOT)
            _callCautionDialog();
        else
            _setHelperUnit(target, index, helper);
    } else {
        _teamParts->setHelperToCurrentTeam(-1, -1, nullptr);
        _dragSprite->setVisible(false);
        if (slot == LEADER_SLOT)
            updateLeaderSkill(_ownLeader());
    }
    if (_helperList)
        _helperList->stopAutoScroll();
    _dragSprite->setVisible(false);
    _dragSprite->setTag(-1);
}

// Details

void DialogFriendOrganization::_onListLongPressed(const HelperUserData* helper, int32_t helperIndex)
{
    if (!_helperList)
        return;
    _helperList->endIconMove();
    _draggedHelperIndex = helperIndex;
    _draggedHelper = helper;
    _detailAccessories.clear();
    _detailUnits = _helperList->getSelectCharaUnitDataArray(helperIndex, &_detailAccessories);
    _detailMine.assign(_detailUnits.size(), false);
    _switchVisibleDetailsNode();
}

void DialogFriendOrganization::_switchVisibleDetailsNode()
{
    if (!isVisible() || _detailUnits.empty())
        return;
    if (!_charaDetail) {
        _charaDetail = ui::addDialog<DialogCharaDetail>(this, getTouchManager());
        _charaDetail->_onSceneChangeRequest = [this] {
            if (charaDetailSceneChange)
                charaDetailSceneChange(_charaDetail);
        };
    }
    _charaDetail->setArgByUnitDataListWithAccessory(getServerAPICall(), _detailUnits, _detailMine, &_detailAccessories,
                                                    0, false);
    _charaDetail->openDialog();
}
