/*
 * Shows one dancer with its counters and runs the flows that strengthen it. A button starts a
 * flow, the flow opens dialogs, and a final decision goes out through a function that the owner
 * fills in. Once the account is refreshed, the owner calls the matching start method, which
 * redraws from the new record. Nearly everything reads the dancer through currentUnit, and copies
 * taken before a request keep the old values and the id for afterwards. The touch manager, the
 * sort dialog and initialUnitFunc must be set before initSetup, which uses them while it builds.
 */
#include "screens/strengthen/CharaStrengthenNode.h"

#include "base/app/GameApp.h"
#include "base/logic/GameLogic.h"
#include "base/sound/SoundUtils.h"
#include "data/account/AccountData.h"
#include "data/account/records/UserData.h"
#include "data/master/ConstData.h"
#include "data/master/MasterTables.h"
#include "data/master/records/ItemRecords.h"
#include "data/master/records/PlayerRecords.h"
#include "data/master/records/UnitRecords.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Widget.h"
#include "net/requests/UnitRequests.h"
#include "parts/dancers/CharaSprite.h"
#include "parts/equipment/DialogCharaEquipment.h"
#include "parts/icons/UnitIconHorizontalScrollParts.h"
#include "parts/sort/DialogSortCharacter.h"
#include "screens/strengthen/DialogCharaAwake.h"
#include "screens/strengthen/DialogCharaDisk.h"
#include "screens/strengthen/DialogCharaLevelUpChoice.h"
#include "screens/strengthen/DialogCharaStrengthResult.h"
#include "screens/strengthen/DialogSkillStrengthen.h"
#include "screens/strengthen/DialogSkillStrengthenError.h"
#include "screens/strengthen/LevelUpCost.h"
#include "screens/strengthen/StrengthenMessages.h"
#include "shell/intents/CharaStrengthenIntent.h"
#include "ui/Ui.h"
#include "ui/dialogs/DialogResult.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/icons/objects/ItemIconNode.h"
#include "ui/nodes/LayoutCache.h"
#include "ui/nodes/NodeUtils.h"

#include <fmt/format.h>

#include <cmath>

using namespace engine;
using namespace engine::act;

namespace {

constexpr float CHARA_SCALE = 1.95f;
constexpr float CHARA_Y = 46.5f;
// Marks the delayed change from the entrance motion to the waiting one, so that a new choice can
// find it and stop it.
constexpr int32_t PICTURE_TAG = 1;
constexpr float IN_MOTION_SECONDS = 1.2f;
constexpr float WAIT_SPEED = 0.5f;
constexpr float CLOUD_SPEED = 0.25f;
constexpr int32_t DEFAULT_BPM = 128;
constexpr int32_t BEAT_FRAMES = 59;
// The value at which a disc bonus is full; the disc growth is complete when power, heal and HP
// have all reached it.
constexpr int32_t DISK_TOP = 100;
constexpr int32_t TICKET_SHOWN_MOST = 999;
constexpr float SOUL_ICON_SCALE = 0.28f;
constexpr float TICKET_ICON_SCALE = 0.25f;
constexpr int32_t EQUIPMENT_TITLE = 50411;
// For this title and the three below it, the text is the next message and the button the one
// after: 50458, 50459 and 50460 here. A change of one number therefore moves all three.
constexpr int32_t DISCS_FULL_TITLE = 50458;
constexpr int32_t NO_DISCS_TITLE = 50401;
constexpr int32_t CANNOT_AWAKE_TITLE = 50486;
constexpr int32_t NO_AWAKE_INFO_TITLE = 50419;
// A cloud button that the game ships switched off is dimmed as the accessory scene dims its switched-off tabs.
constexpr Rgb SWITCHED_OFF_IMAGE{63, 63, 63};
constexpr Rgb SWITCHED_OFF_TEXT{127, 127, 127};

int32_t cappedSouls(int32_t pieces)
{
    // With a limit of 500, 620 pieces read as 500. A missing record or a limit of 0 or less means
    // no cap. Only the figure on the button is cut, not the holding.
    const MGameBasicInfo* limits = ConstData::getInstance()->getMGameBasicInfo(MGameBasicInfo::MainId);
    return limits && limits->asset_limit_chara_soul > 0 ? std::min(pieces, limits->asset_limit_chara_soul) : pieces;
}

}  // namespace

void AwekeButtonTimelineContainer::setup(const ui::Element& awakenNode)
{
    // Any of these can be null when the layout has no such timeline, and the code that plays them
    // tests for it.
    buttonanim = Pemo::getTimelineFromNode(awakenNode["buttonanim"]);
    thornsB = Pemo::getTimelineFromNode(awakenNode["buttonanim/button_thorns_b"]);
    thornsS = Pemo::getTimelineFromNode(awakenNode["buttonanim/button_thorns_s"]);
    text = Pemo::getTimelineFromNode(awakenNode["pq_Node/pq_ui_07_text_awaken"]);
}

void AwakeDirectionContainer::setChara(int32_t unitId)
{
    for (CharaSprite* copy : copies) {
        copy->setup(unitId);
        copy->playAnime("wait", false, 1.0f);
    }
}

CharaStrengthenNode::CharaStrengthenNode() = default;
CharaStrengthenNode::~CharaStrengthenNode() = default;

void CharaStrengthenNode::preloadFile()
{
    LayoutCache::loadData(CSB_FILE_NAME, 0);
}

bool CharaStrengthenNode::init()
{
    if (!Node::init())
        return false;
    // Lies outside the eAwakeType values, which run from 0 to 5, so it can't be mistaken for a
    // step.
    _awakeType = -1;
    // Serves until _onEnterTransitionFinished finds the tempo of the music, and stays when there
    // is none.
    _bpm.setBpm(DEFAULT_BPM, 4);
    return true;
}

const UnitData* CharaStrengthenNode::currentUnit() const
{
    // While a level-up preview is set, it stands in for the account's record, so all readers show
    // the preview's figures without knowing of it. Without one, an id of 0 or less gives null.
    // Callers fetch the pointer afresh after each answer and do not keep it; what must last is
    // copied.
    if (levelUpPreviewUnit)
        return &*levelUpPreviewUnit;
    return _currentUnitId > 0 ? AccountData::getInstance()->getUnitDataFromUBID(_currentUnitId) : nullptr;
}

void CharaStrengthenNode::setTouchManager(TouchManager* lock)
{
    _lock = lock;
    _buttons.setTouchManager(lock);
    // The result dialog exists only after initSetup, so a lock that is set earlier reaches it
    // there instead.
    if (_strengthResult)
        _strengthResult->setTouchManager(lock);
}

void CharaStrengthenNode::setDialogSortCharacter(DialogSortCharacter* dialog)
{
    // Usually called before the strip exists, so the pointer is kept for _setupStrip to pass on.
    _sortDialog = dialog;
    if (_scroller)
        _scroller->setDialogSortCharacter(dialog);
    if (!dialog)
        return;
    // The strip is rebuilt in two steps: a decision only arms the closed function, and the work is
    // done once the dialog has closed.
    dialog->setDecidedFunc(guarded(this, [this] {
        _sortDialog->setClosedFunc(guarded(this, [this] {
            if (!_scroller)
                return;
            // A sorting that the player decided on ends the preference for the team's dancers. The
            // flag must drop before initUnitIcon, or the rebuilt strip would still put them in
            // front.
            _scroller->isEnablePriorUnitList = false;
            _scroller->initUnitIcon(0);
            _scroller->renewShowCondition();
        }));
    }));
    dialog->setClosedFunc({});
}

void CharaStrengthenNode::touchButtonBegan(Node* node)
{
    _buttons.touchButtonBegan(node);
}

void CharaStrengthenNode::touchButtonEnd(Node* node)
{
    _buttons.touchButtonEnd(node);
}

bool CharaStrengthenNode::getTouchAction() const
{
    return _buttons.getTouchAction();
}

void CharaStrengthenNode::setTouchAction(bool touching)
{
    _buttons.setTouchAction(touching);
}

Node* CharaStrengthenNode::getMultiInviteIconParent() const
{
    // Null before initSetup has loaded the layout, so the owner has to ask afterwards.
    return _layout ? _layout["pq_MultiInvite"].get() : nullptr;
}

void CharaStrengthenNode::initSetup(ServerAPICall* call, const Intent* intent)
{
    _layout = ui::load(CSB_FILE_NAME, this);
    _layout->setPosition({0, 0});
    _call = call;
    // Emptied because the screen puts its own bars into such holders later; what the layout brings
    // along would lie beneath them.
    for (const char* holder : {"pq_MenuNode", "pq_StatusBarNode", "pq_TitleBandNode"})
        _layout[holder].removeAllChildren();
    // The panel lies over other parts and must let touches through to them.
    if (auto* panel = _layout["AftershadeBgNode/topPanel"].as<Widget>())
        panel->setSwallowTouches(false);

    _setupStrip(intent);
    _setupCounters();

    _strengthResult =
        ui::addDialog<DialogCharaStrengthResult>(_layout["pq_DialogNode"], ui::DialogLock::onceSetUp(_lock),
                                                 ui::setUpWith(&DialogCharaStrengthResult::initSetup));
    // The function is tested when the dialog closes and not here, because the owner fills it in
    // only after initSetup has returned.
    _strengthResult->setClosedCallback(guarded(this, [this] {
        if (tutorialContinueFunc)
            tutorialContinueFunc(1);
    }));

    _chara = CharaSprite::create();
    _layout["pq_CharaNode"].addChild(_chara);
    _chara->setScale(CHARA_SCALE);
    _chara->setPositionY(CHARA_Y);

    // Depends on _awakeNode, which _setupCounters has found above.
    _awakeButtonTimelines.setup(_awakeNode);
    if (_awakeButtonTimelines.buttonanim)
        _awakeButtonTimelines.buttonanim->playFrom(0, true);

    _setupButtons();
    _status.initSetupSwitchStatus(_layout);
    _beatNodes.addNodesByRoot(_layout["pq_SwitchButtonNode/SwitchButton/pq_SwitchButton_anim"], "rhythm", true);

    // Comes after the sprite, the counters and the status part, since it writes to all of them.
    _showFirstUnit();

    startAwakenButtonTargetTimelineList();
    scheduleUpdate();
    initRhythmAlwaysTimelineList();

    _startClouds();
    setOnEnterTransitionFinished(guarded(this, [this] { _onEnterTransitionFinished(); }));

    // _skillFlow uses these dialogs without a null test, so they have to exist before the button
    // can be pressed, unlike the dialogs that are made on first use.
    _setupSkillDialogs();

    // Has to follow initRhythmAlwaysTimelineList, which shows the ticket counter whatever the
    // dancer's levels are. In the other order the counter would stay visible on a dancer with both
    // skills at the top.
    renewSkillLevelUpItemCount();
    renewParameterItemCount();
}

// The strip, with the dancers of the player's team, or of the team the intent names, in front.
void CharaStrengthenNode::_setupStrip(const Intent* intent)
{
    _scroller = make<UnitIconHorizontalScrollParts>();
    _scroller->setEnableIconMovedSwipeUp(false);
    AccountData* account = AccountData::getInstance();
    // The current team is counted from 1 and the index from 0, so team 3 gives index 2. An index
    // from the intent is used as it is.
    const int32_t teamIndex =
        CharaStrengthenIntent::readFrom(intent).focusTeamIndex.value_or(account->getCurrentTeamNo() - 1);
    // An index outside the list leaves the strip in its usual order, with nobody in front.
    if (teamIndex >= 0 && teamIndex < static_cast<int32_t>(account->getTeams().size())) {
        const TeamData& team = account->getTeams()[static_cast<size_t>(teamIndex)];
        std::vector<int32_t> prior;
        for (const int32_t unit : team.unit_no) {
            // Zero is an empty place in the team.
            if (unit != 0)
                prior.push_back(unit);
        }
        _scroller->setIconOrderPriorUnitList(prior);
        _scroller->isEnablePriorUnitList = true;
    }
    _scroller->setTouchManager(_lock);
    _scroller->setDialogSortCharacter(_sortDialog);
    _scroller->setEnableGrayOutSelectUnit(true);
    // The strip builds its icons here, so the preferred dancers, the lock and the sort dialog all
    // have to be set above. The cast of -1 sets every bit and so switches on every flag.
    _scroller->initSetup(_layout["pq_CharaListNode"], static_cast<eEffectiveIconEnableFlag>(-1));
    // This function selects the dancer. The owner later wraps it rather than replacing it, so it
    // has to be in place when initSetup returns.
    _scroller->iconTappedFunc = [this](int32_t unitId) { setSelectedCharaChange(unitId); };
    _beatNodes.addNodesByRoot(_layout["pq_CharaListNode"], "rhythm", false);
}

// The counters on the buttons: the pieces that an awakening spends, the jewels, discs and tickets.
void CharaStrengthenNode::_setupCounters()
{
    // The pieces that an awakening spends, on its button.
    _awakeNode = _layout["pq_Button_Awake/AwakenAllNode/AwakenNode"];
    _soulCounter = ui::load("menu/07_chara/ui_07_SoulQuantity.csb");
    _awakeNode["SoulNode"].removeAllChildren().addChild(_soulCounter);
    _soulTimeline = _soulCounter.getTimeline();
    _soulCount = _soulCounter["SoulNode/pq_SoulNum"];
    const ui::Element kakera = ui::Element(LayoutCache::createNode("menu/00_common/ui_00_KakeraIcon.csb"));
    _soulCounter["SoulNode/pq_IconNode"].addChild(kakera);
    kakera.setScale(SOUL_ICON_SCALE);
    _soulChara = kakera["pq_CharaIconNode/chara_icon_0001_1"];
    // The icon's layout is a shared one, and these parts of it have no use on the button. The
    // lookup is optional, so a part may be absent.
    for (const char* hidden : {"New", "pq_Num", "pq_Button"})
        kakera.optional(hidden).hide();
    _soulCounter["SoulNode"].show();

    _jewelQuantity = _layout["pq_Button_LvUp/JewelQuantityNode"];
    _jewelIcon = _jewelQuantity["SoulNode/pq_IconNode"];
    _jewelCount = _jewelQuantity["SoulNode/pq_SoulNum"];
    _levelMax = _layout["pq_Button_LvUp/PositionNodeA/CluoudImage/MaxIconImage"];
    _discQuantity = _layout["pq_Button_Okome/OkomeQuantityNode"];
    _discQuantity.show();
    _discMax = _layout["pq_Button_Okome/PositionNodeA/CluoudImage/MaxIconImage"];
    _skillQuantity = _layout["pq_Button_Makimono/MakimonoQuantityNode"];
    _skillMax = _layout["pq_Button_Makimono/PositionNodeA/CluoudImage/MaxIconImage"];
    _skillCount = _skillQuantity["SoulNode/pq_SoulNum"];
    const std::vector<ItemDataBase>& items = ConstData::getInstance()->tables().items;
    // With no items in the master data, or no place in the layout, _skillIcon stays null, and
    // renewSkillLevelUpItemCount then leaves the ticket counter alone.
    if (const ui::Element place = _skillQuantity.optional("SoulNode/pq_IconNode"); !items.empty() && place) {
        auto* icon = ItemIconNode::create();
        place.addChild(icon);
        // A full set-up builds the icon's layout, whose picture each shown ticket then swaps.
        icon->setup(ServerObjectType_Item, items.front().item_id);
        icon->setEnableBackground(false);
        icon->setScale(TICKET_ICON_SCALE);
        icon->setVisible(false);
        _skillIcon = icon;
    }
    _accessoryInfo = _layout["pq_Button_Accessory/pq_Node/pq_AccessoryInfo"];
    _accessoryInfo.hide();
}

// The first dancer: the strip's first, else the account's first.
void CharaStrengthenNode::_showFirstUnit()
{
    AccountData* account = AccountData::getInstance();
    const std::vector<int32_t> drawn = _scroller->getIconDrawUidArray();
    // The first choice is what the strip draws first, then the account's first dancer. With
    // neither the id is 0: currentUnit gives null and the figures are skipped, but the owner is
    // still told.
    int32_t first = !drawn.empty() ? drawn.front() : 0;
    if (first == 0 && !account->getUnits().empty())
        first = account->getUnits().front().m_unit_id;
    // Set up without the sound and the entrance motion that setSelectedCharaChange gives to a
    // dancer the player picks.
    _chara->setup(first);
    _currentUnitId = first;
    if (const UnitData* unit = currentUnit()) {
        _status.setupSwitchStatus(unit);
        _renewAwakeMax();
        _renewSoulCount();
        _renewJewelCount();
        _renewCloudMax();
    }
    if (initialUnitFunc)
        initialUnitFunc(first);
    _scroller->setGrayoutUnitIdList({first});
    _scroller->updateGrayOutSelectUnit();
}

void CharaStrengthenNode::_startClouds()
{
    for (const char* cloud :
         {"pq_Button_Accessory/PositionNodeA/CluoudImage", "pq_Button_LvUp/PositionNodeA/CluoudImage",
          "pq_Button_Makimono/PositionNodeA/CluoudImage"}) {
        // The clouds are only slowed and collected here; they start together when the entry
        // transition is over.
        if (Timeline* timeline = Pemo::getTimelineFromNode(_layout[cloud])) {
            timeline->setSpeed(CLOUD_SPEED);
            cloudTimelines.emplace_back(timeline);
        }
    }
}

void CharaStrengthenNode::_wireButton(Widget* button, std::function<void()> action, bool onlyWhileLocked, bool endFirst)
{
    // A button that the layout lacks is passed over, so callers need not test what they found.
    if (!button)
        return;
    _buttons.add(button);
    _buttonList.push_back(button);
    // A touch is opened on Began and closed on Cancelled or Ended. Closing it on Cancelled
    // matters: a finger that slides off would otherwise leave the touch open.
    const std::function<void(Widget*, TouchPhase)> onTouch =
        guarded(this, [this, action = std::move(action), onlyWhileLocked, endFirst](Widget* sender, TouchPhase phase) {
            switch (phase) {
            case TouchPhase::Began: touchButtonBegan(sender); return;
            case TouchPhase::Moved: return;
            case TouchPhase::Cancelled: touchButtonEnd(sender); return;
            case TouchPhase::Ended: break;
            }
            // The action may lead to the node being removed. This reference keeps it alive until
            // the touch has been closed below.
            const Ref<CharaStrengthenNode> held = this;
            if (endFirst)
                touchButtonEnd(sender);
            // With onlyWhileLocked the action needs a touch that is still open. The flag does not
            // go together with endFirst, which closes the touch before this test; no button asks
            // for both.
            if (!onlyWhileLocked || getTouchAction())
                action();
            if (!endFirst)
                touchButtonEnd(sender);
        });
    button->setOnTouch(onTouch);
}

void CharaStrengthenNode::_setupButtons()
{
    const auto find = [this](const std::string& path) { return _layout[path].as<Widget>(); };
    Widget* disc = find("pq_Button_Okome/PositionNodeA/CluoudImage/pq_Button");
    Widget* levelUp = find("pq_Button_LvUp/PositionNodeA/CluoudImage/pq_Button");
    Widget* equipment = find("pq_Button_Accessory/PositionNodeA/CluoudImage/pq_Button");
    Widget* awaken = _awakeNode["pq_Button"].as<Widget>();
    Widget* flip = find("pq_SwitchButtonNode/SwitchButton/pq_Button");
    Widget* skill = find("pq_Button_Makimono/PositionNodeA/CluoudImage/pq_Button");
    for (Widget* button : {disc, levelUp, equipment, awaken, flip, skill}) {
        if (button)
            button->setVisible(true);
    }
    // These buttons let the touch go on to what lies under them as well.
    for (Widget* button : {disc, levelUp, equipment}) {
        if (button)
            button->setSwallowTouches(false);
    }

    _wireGrowthButtons(disc, levelUp, equipment);
    _awakeNode["pq_Node"].setOpacity(255);
    // The picture is changed only when its frame is loaded; otherwise the layout's own stays.
    if (spriteFrames().find("menu/07_chara/ui_07_chara/07_text_m01.png"))
        _awakeNode["pq_Node/pq_ui_07_text_awaken/RhythmImage"].setPicture("menu/07_chara/ui_07_chara/07_text_m01.png");
    if (Node* max = _awakeNode["pq_Node/pq_MaxImage"])
        max->setCascadeOpacity(false);
    _wireButton(
        awaken,
        [this] {
            // The copy is what _awakeFlow works on, so it must be filled before the flow starts.
            // It also keeps the dancer as it was before the awakening.
            if (const UnitData* unit = currentUnit())
                awakeBaseUnit = *unit;
            // Tested here and not through onlyWhileLocked, so that the copy above is taken in
            // either case.
            if (!getTouchAction())
                return;
            SoundUtils::playSe(SE_SYS_OK);
            _awakeFlow();
        },
        false, false);
    _wireButton(
        flip,
        [this] {
            SoundUtils::playSe(SE_SYS_KIRIKAE);
            _status.flip();
        },
        true, false);
    // The touch is closed before the flow starts, the only button that does so.
    _wireButton(
        skill, [this] { _skillFlow(); }, false, true);
}

// The disc, level-up and equipment buttons; the disc's stays switched off.
void CharaStrengthenNode::_wireGrowthButtons(Widget* disc, Widget* levelUp, Widget* equipment)
{
    _wireButton(
        disc,
        [this] {
            // The button stays disabled: nothing leads here.
            SoundUtils::playSe(SE_SYS_OK);
            _discFlow();
        },
        true, false);
    if (disc) {
        disc->setEnabled(false);
        const ui::Element cloud = _layout["pq_Button_Okome/PositionNodeA/CluoudImage"];
        for (const char* part : {"Cloud", "Mark"})
            cloud[part].setColor(SWITCHED_OFF_IMAGE);
        cloud["Caption"].setColor(SWITCHED_OFF_TEXT);
    }
    _wireButton(
        levelUp,
        [this] {
            // Tested before the sound, so that a press without a dancer stays silent.
            if (!currentUnit())
                return;
            SoundUtils::playSe(SE_SYS_OK);
            events().dispatch("buttonTapped");
            _levelUpFlow();
        },
        true, false);
    // Three steps up from the button pass CluoudImage and PositionNodeA and arrive at
    // pq_Button_Accessory, which holds the caption. The climb depends on that nesting in the
    // layout.
    ui::Element(equipment)
        .getParent()
        .getParent()
        .getParent()
        .optional("pq_Node/pq_ui_07_text/RhythmImage")
        .setPicture(spriteFrames().find("menu/07_chara/ui_07_chara/07_text_m04.png")
                        ? "menu/07_chara/ui_07_chara/07_text_m04.png"
                        : "");
    _wireButton(
        equipment,
        [this] {
            SoundUtils::playSe(SE_SYS_OK);
            _equipmentFlow();
        },
        true, false);
}

void CharaStrengthenNode::setSelectedCharaChange(int32_t unitId)
{
    // Choosing the dancer already on show does nothing, not even a sound. A shownUnit of 0 means
    // that none is shown yet, so the first choice goes through.
    if (_status.shownUnit != 0 && _status.shownUnit == unitId)
        return;
    SoundUtils::playSe(SE_SYS_BSY_SELECT);
    if (_chara) {
        // The timer of the former choice must go first. If the second tap comes after 0.8 of its
        // 1.2 seconds, the old timer would cut the new entrance motion off 0.4 seconds in.
        _chara->stopActionByTag(PICTURE_TAG);
        _chara->setup(unitId);
        _chara->playAnime("in", false, 1.0f);
        _chara->runAction(tagged(PICTURE_TAG, sequence({delay(IN_MOTION_SECONDS), call(guarded(this, [this] {
                                                            if (_chara)
                                                                _chara->playAnime("wait", true, WAIT_SPEED);
                                                        }))})));
    }
    // Set before currentUnit is called, which looks the dancer up by this id.
    _currentUnitId = unitId;
    if (const UnitData* unit = currentUnit()) {
        _status.setupSwitchStatus(unit);
        _renewAll();
    }
    if (_scroller) {
        // Done even when the account has no record for the id, so that the strip marks what was
        // tapped.
        _scroller->setGrayoutUnitIdList({unitId});
        _scroller->updateGrayOutSelectUnit();
    }
}

void CharaStrengthenNode::renewCurrentUnit()
{
    // During the level-up show currentUnit can be the preview, and the show keeps the figures
    // moving itself; a redraw from outside would cut across it.
    if (isLevelupDirectionActive())
        return;
    if (const UnitData* unit = currentUnit()) {
        _status.setupSwitchStatus(unit);
        _renewAll();
    }
}

bool CharaStrengthenNode::isCurrentUnitLevelMax() const
{
    const UnitData* unit = currentUnit();
    // Without a dancer the answer is false, so callers that must tell "not at the top" from
    // "nobody" test currentUnit themselves.
    return unit && unit->unit_level == GameLogic::getMaxLevel(unit->m_unit_id);
}

bool CharaStrengthenNode::isCurrentUnitDiskPowerUpMax() const
{
    const UnitData* unit = currentUnit();
    // All three bonuses have to stand at exactly 100; a dancer with 100, 100 and 95 can still
    // grow.
    return unit && unit->power_bonus == DISK_TOP && unit->heal_bonus == DISK_TOP && unit->hp_bonus == DISK_TOP;
}

bool CharaStrengthenNode::_isSkillMaxed(const UnitData& unit) const
{
    const UnitDataBase* master = unit.getUnitBase();
    // A dancer without a record, or without such a skill, counts as maxed. That way no ticket is
    // offered for a skill that can't be raised.
    return !master || !ConstData::getInstance()->getSkillBase(master->skill_id) ||
           unit.skill_level >= unit.getMaxSkillLv();
}

bool CharaStrengthenNode::_isLeaderSkillMaxed(const UnitData& unit) const
{
    const UnitDataBase* master = unit.getUnitBase();
    // The same rule for the leader skill, which is looked up through ability_id.
    return !master || !ConstData::getInstance()->getAbilityBase(master->ability_id) ||
           unit.leader_skill_level >= unit.getMaxAbilityLv();
}

void CharaStrengthenNode::_renewJewelCount()
{
    const UnitData* unit = currentUnit();
    if (!unit)
        return;
    const bool atTop = isCurrentUnitLevelMax();
    // The counter and the MAX picture exclude each other, and at the top there is no cost left to
    // show.
    _jewelQuantity.setVisible(!atTop);
    _levelMax.setVisible(atTop);
    if (atTop)
        return;
    const UnitDataBase* master = unit->getUnitBase();
    if (!master)
        return;
    // The attribute is padded to two digits: 3 gives 00_IconJewel_03.png.
    const std::string picture = fmt::format("menu/00_common/ui_00_common/00_IconJewel_{:02}.png", master->attribute);
    // Picture and number change together or not at all, so that a number never stands beside the
    // jewel of another attribute.
    if (spriteFrames().find(picture)) {
        _jewelIcon.setPicture(picture);
        _jewelCount.setText(LevelUpCost::grouped(LevelUpCost::heldJewels(master->attribute)));
    }
}

void CharaStrengthenNode::_renewSoulCount()
{
    const UnitData* unit = currentUnit();
    if (!unit)
        return;
    // The counter is hidden for a dancer that can't awaken any more. _renewAwakeMax uses the same
    // test the other way round, so one of the two shows at a time.
    if (!GameLogic::isCanUnitAwaken(unit->m_unit_id)) {
        _soulCounter.hide();
        return;
    }
    _soulCounter.show();
    _soulCount.setText(cappedSouls(unit->piece_num));
    const UnitDataBase* master = unit->getUnitBase();
    // The sprite id is padded to four digits, so 27 gives chara_icon_0027.png; a dancer without a
    // record gets the picture of 1.
    _soulChara.setPicture(fmt::format("chara/icon/chara_icon_{:04}.png", master ? master->unitsprite_id : 1));
}

void CharaStrengthenNode::_renewAwakeMax()
{
    const UnitData* unit = currentUnit();
    if (!unit)
        return;
    _awakeNode["pq_Node/pq_MaxImage"].setVisible(!GameLogic::isCanUnitAwaken(unit->m_unit_id));
}

void CharaStrengthenNode::_renewCloudMax()
{
    _layout.optional("pq_Cloud_Button/LvUpNode/PositionNodeA/CluoudImage/MaxIconImage")
        .setVisible(isCurrentUnitLevelMax());
    _layout.optional("pq_Cloud_Button/DiskNode/PositionNodeA/CluoudImage/MaxIconImage")
        .setVisible(isCurrentUnitDiskPowerUpMax());
}

void CharaStrengthenNode::renewParameterItemCount()
{
    // Both are hidden whatever the dancer's bonuses, in keeping with the disc button, which is
    // switched off. This also undoes the show call in _setupCounters.
    _discMax.hide();
    _discQuantity.hide();
}

void CharaStrengthenNode::renewSkillLevelUpItemCount()
{
    const UnitData* unit = currentUnit();
    // The icon is missing when the master data holds no items, so each part is tested before
    // anything is changed.
    if (!unit || !_skillQuantity || !_skillMax || !_skillCount || !_skillIcon)
        return;
    const bool skillMaxed = _isSkillMaxed(*unit);
    const bool leaderMaxed = _isLeaderSkillMaxed(*unit);
    // The MAX picture needs both skills at the top. While one can still grow, its ticket is shown.
    _skillQuantity.setVisible(!(skillMaxed && leaderMaxed));
    _skillMax.setVisible(skillMaxed && leaderMaxed);
    if (skillMaxed && leaderMaxed)
        return;
    skillItems.clear();
    const AccountData* account = AccountData::getInstance();
    const auto addItem = [&](int32_t itemId) {
        // From 1000 on the count reads 999, which keeps it to three digits: 999 and 1000 look the
        // same.
        const int32_t held = account->getItemHaveNum(itemId);
        skillItems.push_back({itemId, std::to_string(held >= 1000 ? TICKET_SHOWN_MOST : held)});
    };
    // The skill's ticket goes in before the leader skill's, so with both open it is the one shown
    // first.
    if (!skillMaxed)
        addItem(NodeUtils::getSkillLevelUpItemId(unit->m_unit_id));
    if (!leaderMaxed)
        addItem(NodeUtils::getLeaderSkillLevelUpItemId(unit->m_unit_id));
    if (_skillCount)
        _skillCount->stopAllActions();
    // Entry 0 is shown below, so the next turn belongs to entry 1. With a single ticket that index
    // does not exist, but _updateBeat takes turns only from two entries on.
    _skillItemNext = 1;
    if (skillItems.empty()) {
        _skillIcon->setVisible(false);
        return;
    }
    _showSkillItem(0);
}

void CharaStrengthenNode::_showSkillItem(size_t index)
{
    // The index must lie within skillItems; nothing is checked here.
    const SkillStrengthenItemOwnData& item = skillItems[index];
    _skillCount.setText(item.count);
    // The cast holds because _setupCounters stores nothing but an ItemIconNode in this member.
    auto* icon = static_cast<ItemIconNode*>(_skillIcon);
    icon->setupIconOnly(ServerObjectType_Item, item.itemId);
    icon->setVisible(ConstData::getInstance()->getItemBase(item.itemId) != nullptr);
}

void CharaStrengthenNode::_renewAll()
{
    _renewAwakeMax();
    _renewSoulCount();
    _renewJewelCount();
    renewSkillLevelUpItemCount();
    renewParameterItemCount();
    _renewCloudMax();
}

// The beat

void CharaStrengthenNode::_onEnterTransitionFinished()
{
    const SoundPlayer* music = SoundUtils::getLastedBgmPlayer(true);
    const int32_t bpm = music ? SoundUtils::getBgmBpm(music) : 0;
    // Zero, from silence or an unknown tempo, leaves the default in place.
    if (bpm > 0)
        _bpm.setBpm(bpm, 4);
    // Lets update begin with _updateBeat. Until then the timelines are left alone, so nothing is
    // posed by the beat during the transition.
    tempoKnown = true;
    for (const Ref<Timeline>& cloud : cloudTimelines)
        cloud->playFrom(0, true);
}

void CharaStrengthenNode::_updateBeat()
{
    const SoundPlayer* music = SoundUtils::getLastedBgmPlayer(true);
    // The beat is taken from the music's own position, in milliseconds, and not from summed frame
    // times, so the picture can't drift away from the song. Without music it stands at 0.
    const double seconds = music ? static_cast<double>(SoundUtils::getBgmTime(music)) / 1000.0 : 0.0;
    const double beats = _bpm.secToBeat(seconds);
    // Only the part of the beat after the point counts. At 120 beats a minute, 750 ms are 1.5
    // beats, and 0.5 * 59 cut to a whole number is frame 29. The result runs from 0 to 58.
    const auto frame = static_cast<int32_t>((beats - std::floor(beats)) * (BEAT_FRAMES - 0.0));
    for (const Ref<Timeline>& timeline : awakenBeatTimelines) {
        // A timeline that names a "rhythm" range is posed within that range, and the others are
        // counted from 0.
        const int32_t start = timeline->hasAnimation("rhythm") ? timeline->getAnimation("rhythm").start : 0;
        timeline->pauseAt(frame + start);
    }
    for (const Ref<Timeline>& timeline : rhythmAlwaysTimelines)
        timeline->pauseAt(frame);

    // The skill button's two tickets take turns every two beats.
    if (skillItems.size() >= 2) {
        // A frame smaller than the last one means that a new beat has begun, as when 57 is
        // followed by 3. The count goes up only then, thanks to the short-circuit. While the music
        // stands still the frame never drops and the tickets do not change.
        if (frame < _lastBeatFrame && ++_beatCount >= 2) {
            _beatCount = 0;
            _showSkillItem(_skillItemNext);
            _skillItemNext = (_skillItemNext + 1) % skillItems.size();
        }
    }
    // Kept up to date with a single ticket too, so that the comparison is right as soon as there
    // are two.
    _lastBeatFrame = frame;
}

void CharaStrengthenNode::startAwakenButtonTargetTimelineList()
{
    // The old timelines are paused before they leave the list, since nothing would pose them
    // afterwards.
    for (const Ref<Timeline>& timeline : awakenBeatTimelines)
        timeline->pause();
    awakenBeatTimelines.clear();
    const auto add = [this](Timeline* timeline) {
        if (timeline)
            awakenBeatTimelines.emplace_back(timeline);
    };
    add(_awakeButtonTimelines.thornsB.get());
    add(_awakeButtonTimelines.thornsS.get());
    add(_awakeButtonTimelines.text.get());
    add(_soulTimeline.get());
    add(Pemo::getTimelineFromNode(_awakeNode["pq_Node/pq_MaxImage"]));
    // The button's own animation is not on the list: it runs at its own pace, while the listed
    // ones are posed by the beat.
    if (_awakeButtonTimelines.buttonanim)
        _awakeButtonTimelines.buttonanim->resume();
}

void CharaStrengthenNode::initRhythmAlwaysTimelineList()
{
    rhythmAlwaysTimelines.clear();
    const auto add = [this](Node* node) {
        if (Timeline* timeline = Pemo::getTimelineFromNode(node))
            rhythmAlwaysTimelines.emplace_back(timeline);
    };
    add(_layout["pq_Button_Accessory"]);
    add(_layout["pq_Button_LvUp"]);
    // The tail parts are numbered from 01 to 04.
    for (int32_t i = 1; i <= 4; ++i)
        add(_layout[fmt::format("pq_Button_LvUp/tail/ui_00_cloudbtn_tail{:02}", i)]);
    add(_jewelQuantity);
    // Without the ticket counter, the whole skill button is left out of the beat.
    if (_skillQuantity) {
        add(_layout["pq_Button_Makimono"]);
        add(_skillQuantity);
        for (int32_t i = 1; i <= 4; ++i)
            add(_layout[fmt::format("pq_Button_Makimono/tail/ui_00_cloudbtn_tail{:02}", i)]);
        _skillQuantity.show();
    }
}

void CharaStrengthenNode::update(float dt)
{
    _status.update();
    updateLevelUpDirection(dt);
    // The beat waits for the end of the entry transition, while the status, the level-up show and
    // the strip run from the first frame.
    if (tempoKnown)
        _updateBeat();
    if (_scroller)
        _scroller->updateShowCondition(dt);
    _beatNodes.update(dt);
    _updateAwakeEndWatch();
    _updateSkillEndWatch();
}

// The flows

void CharaStrengthenNode::_showMessage(int32_t title, int32_t text, int32_t button, std::function<void()> onOk)
{
    // One dialog serves all these messages and is made on first use. Text and function are
    // therefore set at every call; an empty function clears the one that an earlier message left.
    if (!_message)
        _message = ui::addMessage(_layout["pq_DialogNode"].get(), _lock, {});
    _message->setString(messageText(title), messageText(text), messageText(button));
    _message->setDecidedFunc(std::move(onOk));
    _message->openDialog();
}

void CharaStrengthenNode::_levelUpFlow()
{
    if (isCurrentUnitLevelMax()) {
        if (!_levelUpError)
            _levelUpError = ui::addDialog<DialogCharaLevelUpChoiceError>(_layout["pq_DialogNode"].get(), _lock);
        _levelUpError->setDialogText(messageText(MESSAGE_LEVEL_AT_TOP), messageText(MESSAGE_LEVEL_AT_TOP_TEXT),
                                     messageText(MESSAGE_LEVEL_AT_TOP_OK));
        // The same dialog also tells of missing jewels, and its OK then reopens the choice. The
        // function has to be cleared here, or OK would open a choice for a dancer at the top.
        _levelUpError->setDecidedFunc({});
        _levelUpError->openDialog();
        return;
    }
    if (!_levelUpChoice) {
        _levelUpChoice = ui::addDialog<DialogCharaLevelUpChoice>(_layout["pq_DialogNode"].get(), _lock);
        // Set once, when the dialog is made. _onLevelUpDecided reads the dancer and the chosen
        // level when it runs, so it fits later openings too.
        _levelUpChoice->setDecidedFunc(guarded(this, [this] { _onLevelUpDecided(); }));
    }
    _openLevelUpChoice();
}

void CharaStrengthenNode::_openLevelUpChoice()
{
    const UnitData* unit = currentUnit();
    const UnitDataBase* master = unit ? unit->getUnitBase() : nullptr;
    if (!master)
        return;
    const int32_t held = LevelUpCost::heldJewels(master->attribute);
    // The highest level that the held jewels pay for. For a dancer at level 40 of 60 with jewels
    // enough for 45, first is 41, maxLevel 60 and limit 45.
    const int32_t limit = LevelUpCost::reachableLevel(*unit, held);
    const int32_t maxLevel = master->getMaxLv();
    // Capped so that the choice does not begin above the highest level.
    const int32_t first = std::min(unit->unit_level + 1, maxLevel);
    _levelUpChoice->setUnitData(unit->m_unit_id);
    _levelUpChoice->setDialogText(messageText(MESSAGE_LEVEL_UP_TITLE), first, maxLevel, held, 0);
    _levelUpChoice->setFaderParam(1, first, maxLevel, limit);
    // The limit equals the present level when the jewels do not pay for even one step, so the
    // button is greyed.
    if (limit == unit->unit_level)
        _levelUpChoice->setConfirmButtonGrayout();
    _levelUpChoice->openDialog();
}

void CharaStrengthenNode::_onLevelUpDecided()
{
    const UnitData* unit = currentUnit();
    const UnitDataBase* master = unit ? unit->getUnitBase() : nullptr;
    if (!master)
        return;
    const int32_t cost = _levelUpChoice->consumeJewelNum;
    const int32_t held = LevelUpCost::heldJewels(master->attribute);
    // Both must hold for the shortage message: the cost is above the holding, and not one level is
    // within reach. Its OK leads back to the choice, which is then set up afresh.
    if (cost > held && _levelUpChoice->getFaderLimit() == unit->unit_level) {
        if (!_levelUpError)
            _levelUpError = ui::addDialog<DialogCharaLevelUpChoiceError>(_layout["pq_DialogNode"].get(), _lock);
        _levelUpError->setDialogText(messageText(MESSAGE_NOT_ENOUGH_JEWELS),
                                     messageText(MESSAGE_NOT_ENOUGH_JEWELS_TEXT),
                                     messageText(MESSAGE_NOT_ENOUGH_JEWELS_OK));
        _levelUpError->setDecidedFunc(guarded(this, [this] { _openLevelUpChoice(); }));
        _levelUpError->openDialog();
        return;
    }
    _status.showCharaFace();
    // Copied before the request, since the refresh afterwards brings the new level into the
    // account. The show needs the old one to start from.
    levelUpBaseUnit = *unit;
    _targetLevel = _levelUpChoice->getTargetLevel();
    // Hands over the number of jewels, not the target level; that stays here in _targetLevel for
    // the show.
    if (enhanceUnitViaChipFunc)
        enhanceUnitViaChipFunc(unit->m_unit_id, cost);
}

void CharaStrengthenNode::_discFlow()
{
    const UnitData* unit = currentUnit();
    if (!unit)
        return;
    if (isCurrentUnitDiskPowerUpMax()) {
        _showMessage(DISCS_FULL_TITLE, DISCS_FULL_TITLE + 1, DISCS_FULL_TITLE + 2);
        return;
    }
    if (!_discChoice) {
        _discChoice =
            ui::addDialog<DialogCharaDiskPowerUpChoice>(_layout["pq_DialogNode"], ui::DialogLock::onceSetUp(_lock));
        _discChoice->setDecidedFunc(guarded(this, [this] { _onDiscChosen(); }));
    }
    // Set at each opening because the dialog is reused and the dancer or its bonuses may have
    // changed since.
    _discChoice->setPowerParameter(unit);
    _discChoice->setHPParameter(unit);
    _discChoice->setHealParameter(unit);
    _discChoice->openDialog();
    if (tutorialDiscPowerUpFunc)
        tutorialDiscPowerUpFunc();
}

void CharaStrengthenNode::_onDiscChosen()
{
    const int32_t power = _discChoice->powerParam.useDiskNum;
    const int32_t hp = _discChoice->hpParam.useDiskNum;
    const int32_t heal = _discChoice->healParam.useDiskNum;
    // With nothing chosen there is nothing to confirm. The message leads back to the choice when
    // the player presses OK.
    if (power == 0 && hp == 0 && heal == 0) {
        _showMessage(NO_DISCS_TITLE, NO_DISCS_TITLE + 1, NO_DISCS_TITLE + 2, guarded(this, [this] {
                         _message->setDecidedFunc({});
                         _discChoice->openDialog();
                     }));
        return;
    }
    if (!_discConfirm) {
        _discConfirm =
            ui::addDialog<DialogCharaDiskUseConfirm>(_layout["pq_DialogNode"], ui::DialogLock::onceSetUp(_lock));
        _discConfirm->setCanceledFunc(guarded(this, [this] { _discChoice->openDialog(); }));
        // This function is set once but used for every later confirmation. It therefore reads the
        // counts from _discChoice when it runs; capturing power, hp and heal would keep the
        // numbers of the first time.
        _discConfirm->setDecidedFunc(guarded(this, [this] {
            const UnitData* unit = currentUnit();
            if (!unit)
                return;
            levelUpBaseUnit = *unit;
            std::vector<int32_t> items, counts;
            // Effects 5, 6 and 7 find the discs for power, HP and heal. A count of 0 or a missing
            // disc adds to neither list, which keeps them matched: 3 for power, 0 for HP and 2 for
            // heal give two items with counts {3, 2}.
            for (const auto& [count, effect] :
                 {std::pair{_discChoice->powerParam.useDiskNum, 5}, std::pair{_discChoice->hpParam.useDiskNum, 6},
                  std::pair{_discChoice->healParam.useDiskNum, 7}}) {
                const ItemDataBase* disc = DialogCharaDiskPowerUpChoice::discOf(effect);
                if (count <= 0 || !disc)
                    continue;
                items.push_back(disc->item_id);
                counts.push_back(count);
            }
            events().dispatch("buttonTapped");
            _status.showCharaFace();
            if (enhanceUnitFunc)
                enhanceUnitFunc(unit->m_unit_id, items, counts);
        }));
    }
    _discConfirm->setUseDiskParameter(currentUnit(), power, hp, heal);
    _discConfirm->openDialog();
}

void CharaStrengthenNode::startDiscPowerupDirection()
{
    // The show belongs to the dancer that the discs were spent on, so the id is taken from the
    // copy made before the request.
    _currentUnitId = levelUpBaseUnit.m_unit_id;
    const UnitData* unit = currentUnit();
    if (!unit)
        return;
    _status.setupSwitchStatus(unit);
    if (_scroller) {
        _scroller->updateCharaStatusIconParamater(unit->m_unit_id);
        _scroller->updateCharaNewIcon(true);
        _scroller->updateGrayOutSelectUnit();
    }
    SoundUtils::playSe(SE_SYS_FADE);
    auto* white = ColorLayer::create({255, 255, 255, 255}, GameApp::getVisibleSize());
    // The white starts out invisible, since the show begins by fading it in.
    white->setOpacity(0);
    _layout.addChild(white, 30);
    const Vec2 origin = ui::designOrigin();
    // Moves the layer left and down by a positive origin, so that the white begins at the edge: an
    // origin of (20, 0) gives (-20, 0). A negative origin leaves it at 0.
    white->setPosition({std::min(0.0f, -origin.x), std::min(0.0f, -origin.y)});
    // No button is behind this touch, hence the null. It holds the touch for the length of the
    // show and is matched by touchButtonEnd(nullptr) at the end, while discDirectionActive makes
    // closeSomething swallow the back button.
    touchButtonBegan(nullptr);
    discDirectionActive = true;
    // The result opens after 1.5 + 1.5 + 1 = 4 seconds, and the layer then removes itself. The
    // last call has to end the touch and clear the flag, or the screen would stay blocked.
    white->runAction(sequence({fadeIn(1.5f), fadeOut(1.5f), delay(1.0f),
                               call(guarded(this,
                                            [this] {
                                                if (!_discResult) {
                                                    _discResult = ui::addDialog<DialogCharaDiskPowerUpResult>(
                                                        _layout["pq_DialogNode"], ui::DialogLock::onceSetUp(_lock),
                                                        ui::setUpWith(&DialogCharaDiskPowerUpResult::initSetup));
                                                    _discResult->setClosedCallback(guarded(this, [this] {
                                                        if (tutorialContinueFunc)
                                                            tutorialContinueFunc(2);
                                                        _renewCloudMax();
                                                    }));
                                                }
                                                _status.setupSwitchStatus(currentUnit());
                                                if (_scroller) {
                                                    _scroller->updateCharaStatusIconParamater(_currentUnitId);
                                                    _scroller->updateCharaNewIcon(true);
                                                    _scroller->updateGrayOutSelectUnit();
                                                }
                                                renewParameterItemCount();
                                                SoundUtils::playSe(JNG_STUP);
                                                // The copy holds the bonuses from before the discs,
                                                // while the id leads to the account's refreshed
                                                // record.
                                                _discResult->openDialog(levelUpBaseUnit.m_unit_id, &levelUpBaseUnit);
                                                touchButtonEnd(nullptr);
                                                discDirectionActive = false;
                                            })),
                               removeSelf()}));
}

void CharaStrengthenNode::_awakeFlow()
{
    // The dancer comes from the copy that the button took, not from currentUnit. An id of 0 or
    // less means that none was copied, and the flow ends silently.
    const int32_t unitId = awakeBaseUnit.m_unit_id;
    if (unitId <= 0)
        return;
    // Two different refusals: this one when the dancer can't be awakened, the next when no record
    // describes a further step. Only past both does the confirmation open.
    if (!GameLogic::isCanUnitAwaken(unitId)) {
        _showMessage(CANNOT_AWAKE_TITLE, CANNOT_AWAKE_TITLE + 1, CANNOT_AWAKE_TITLE + 2);
        return;
    }
    if (!GameLogic::getUnitNextAwakeInfo(unitId)) {
        _showMessage(NO_AWAKE_INFO_TITLE, NO_AWAKE_INFO_TITLE + 1, NO_AWAKE_INFO_TITLE + 2);
        return;
    }
    _awakeFlowConfirm();
}

void CharaStrengthenNode::_equipmentFlow()
{
    const UnitData* unit = currentUnit();
    if (!unit)
        return;
    // The answers to the equipment requests find their dancer through this copy, even if another
    // has been chosen by then.
    equipmentBaseUnit = *unit;
    if (!_equipment) {
        _equipment = ui::addDialog<DialogCharaEquipment>(_layout["pq_DialogNode"], _lock);
        _equipment->setTitleText(messageText(EQUIPMENT_TITLE));
        _equipment->setEquipChangeFunc(guarded(this, [this](int32_t unitId, int32_t slot, int32_t accessoryId) {
            if (equipAccessoryFunc)
                equipAccessoryFunc(unitId, slot, accessoryId);
        }));
        _equipment->setEquipRequestFunc(guarded(this, [this](int32_t unitId, const std::vector<int32_t>& ids) {
            if (equipRequestAccessoryFunc)
                equipRequestAccessoryFunc(unitId, std::vector<int32_t>(ids));
        }));
    }
    // Set at each opening, as the dialog is made only once and serves every dancer.
    _equipment->setUnit(unit->m_unit_id);
    _equipment->openDialog();
    // Called after the dialog has opened, so that the tutorial can play over it.
    if (tutorialEquipmentFunc)
        tutorialEquipmentFunc();
}

void CharaStrengthenNode::_skillFlow()
{
    if (!currentUnit())
        return;
    if (tutorialSkillLevelUpFunc)
        tutorialSkillLevelUpFunc();
    // Read from the account by id and not through currentUnit, which may hand out a preview; it is
    // also fetched after the tutorial function has run.
    const UnitData* unit = AccountData::getInstance()->getUnitDataFromUBID(_currentUnitId);
    if (!unit)
        return;
    // One skill with room left is enough for the strengthening dialog. The other dialog appears
    // only when both are at the top.
    if (!_isSkillMaxed(*unit) || !_isLeaderSkillMaxed(*unit)) {
        _skillConfirm->renew(unit->m_unit_id);
        _skillConfirm->openDialog();
        return;
    }
    _skillError->renew(unit->m_unit_id);
    _skillError->openScrollDialog();
}

bool CharaStrengthenNode::closeSomething()
{
    // During a show the press counts as used although nothing closes; otherwise the back button
    // would leave the screen in the middle of it.
    if (isLevelupDirectionActive() || discDirectionActive || directionBusy)
        return true;
    // One press closes one dialog, the first in this order that is visible.
    for (DialogBase* dialog : std::initializer_list<DialogBase*>{_levelUpError, _levelUpChoice, _discChoice}) {
        if (dialog && dialog->isVisible()) {
            dialog->closeDialog(false);
            return true;
        }
    }
    // Handled apart from the list because backing out of the confirmation returns to the choice,
    // as its cancel button does.
    if (_discConfirm && _discConfirm->isVisible()) {
        _discConfirm->closeDialog(false);
        _discChoice->openDialog();
        return true;
    }
    if (_strengthResult && _strengthResult->isVisible()) {
        _strengthResult->closeDialog(false);
        return true;
    }
    // The equipment dialog may have windows of its own to close first. It answers whether it is
    // fully closed, and anything less uses the press up.
    if (_equipment && !_equipment->execBackButtonFuncProcAndIsDialogCloseComplete())
        return true;
    for (DialogBase* dialog : std::initializer_list<DialogBase*>{_awakeConfirm, _discResult}) {
        if (dialog && dialog->isVisible()) {
            dialog->closeDialog(false);
            return true;
        }
    }
    // The result waits for its OK.
    return _awakeResult && _awakeResult->isVisible();
}

// The answers

void CharaStrengthenNode::startAccessoryEquipPostProcess()
{
    // Goes back to the dancer whose equipment was changed, taken from the copy made when the
    // dialog opened.
    _currentUnitId = equipmentBaseUnit.m_unit_id;
    const UnitData* unit = currentUnit();
    if (!unit)
        return;
    // The dialog is brought up to date before the strip and the status, all of them after the
    // account has the new list.
    if (_equipment)
        _equipment->equipAccessoryChangePostProcess();
    _scroller->updateCharaStatusIconParamater(unit->m_unit_id);
    _status.setupSwitchStatus(unit);
    _scroller->updateGrayOutSelectUnit();
    // The id has not changed, but the owner has to count the free slots again for its accessory
    // mark.
    if (unitChangedFunc)
        unitChangedFunc(unit->m_unit_id);
}

void CharaStrengthenNode::startAccessoryRequestPostProcess()
{
    // Same rule as above: the request's dancer and not whichever is selected now.
    _currentUnitId = equipmentBaseUnit.m_unit_id;
    const UnitData* unit = currentUnit();
    if (!unit)
        return;
    if (_equipment)
        _equipment->equipAccessoryRequestPostProcess();
    _status.setupSwitchStatus(unit);
    // Several slots may have changed at once, but one report is enough, since the owner counts
    // them all anew.
    if (unitChangedFunc)
        unitChangedFunc(unit->m_unit_id);
}
