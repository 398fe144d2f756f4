/*
 * Builds a stage's detail dialog as up to three framed pages (rewards, missions, enemies) in a
 * looping pager and fills them from the master data. setup loads the layouts, places the pager and
 * wraps each content in a scroll window, then calls renew to fill the pages, wires the buttons and
 * starts the opening animations. Contents, frames and scroll frames sit in arrays indexed by
 * eMode, where an empty mission entry marks a page that does not exist. Page buttons and the back
 * key meet in onButtonAction, while the enemy tabs lead to setEnemyDetailTab.
 */
#include "parts/setup/DialogStageDetail.h"

#include "base/app/GameApp.h"
#include "base/text/StringFormatter.h"
#include "data/master/ConstData.h"
#include "data/master/MasterTables.h"
#include "data/master/records/BossRecords.h"
#include "data/master/records/StageRecords.h"
#include "data/master/records/UnitRecords.h"
#include "parts/dancers/CharaSprite.h"
#include "parts/setup/StageDetailPages.h"
#include "parts/setup/StageEnemyTabs.h"
#include "parts/setup/StageMissionList.h"
#include "ui/Ui.h"
#include "ui/dialogs/ScrollWindow.h"
#include "ui/icons/IconLongPressEvent.h"
#include "ui/icons/objects/RewardIconNode.h"
#include "ui/pemo/nodes/NodeHelpers.h"
#include "ui/widgets/HolizontalLoopPageController.h"

#include <algorithm>

using namespace engine;

namespace {

constexpr int32_t MESSAGE_ENEMIES = 40317;
constexpr int32_t MESSAGE_REWARDS = 40318;
constexpr int32_t MESSAGE_MISSIONS = 40319;
constexpr uint8_t FADE_OPACITY = 128;
constexpr float BOSS_SCALE = 2.0f;

// Goes on scanning after a match, so the last record of the battle wins, as it does in
// StageEnemyTabs::bossesOf. Null when no record has that battle number.
const BossActionBase* lastBossOfBattle(int32_t stageId, int32_t battle)
{
    const BossActionBase* found = nullptr;
    for (const BossActionBase* boss : ConstData::getInstance()->getBossActionBase(stageId)) {
        if (boss->battle_no == battle)
            found = boss;
    }
    return found;
}

}  // namespace

// The pairs do not mirror each other: 1 gives 4, but 4 gives 2. Followed on they form one ring, 1,
// 4, 2, 3 and back to 1. Any other attribute gives 1, so the result stays within 1 to 4.
int32_t DialogStageDetail::weakPointAttribute(int32_t attribute)
{
    switch (attribute) {
    case 1: return 4;
    case 2: return 3;
    case 3: return 1;
    case 4: return 2;
    default: return 1;
    }
}

// The order of the steps matters: _setScroll has to run before _initPartsOnPage, which hangs the
// OK button on the scroll frame, and before _playAnim, which skips a mode that has none.
void DialogStageDetail::setup(int32_t stageId, bool hasMission)
{
    _stageId = stageId;
    _hasMission = hasMission;
    _contents[MODE_REWARD] = ui::load(REWARD_CSB);
    if (hasMission)
        _contents[MODE_MISSION] = ui::load(MISSION_CSB);
    _contents[MODE_ENEMY] = ui::load(ENEMY_CSB);
    for (int32_t mode = 0; mode < MODE_COUNT; ++mode) {
        // A frame is loaded only where content was loaded, so a later test of _frames[mode] also
        // tells that the page has content.
        if (_contents[mode])
            _frames[mode] = ui::load(FRAME_CSB);
    }
    // Whatever is loaded must be held until it joins the tree.
    std::vector<Ref<Node>> held;
    for (int32_t mode = 0; mode < MODE_COUNT; ++mode) {
        held.emplace_back(_contents[mode].get());
        held.emplace_back(_frames[mode].get());
    }

    const Size design = GameApp::getDesignSize();
    const Size visible = GameApp::getVisibleSize();
    _pages = HolizontalLoopPageController::create();
    // At least two design widths: with a design width of 640, a visible width of 800 gives 1280
    // and one of 1500 gives 1500.
    _pages->setup({std::max(design.width * 2, visible.width), design.height});
    _pages->addPage(MODE_ENEMY, _frames[MODE_ENEMY]);
    _pages->addPage(MODE_REWARD, _frames[MODE_REWARD]);
    if (_frames[MODE_MISSION])
        _pages->addPage(MODE_MISSION, _frames[MODE_MISSION]);
    // For a pager 1280 wide on a design width of 640, x is (640 - 1280) * 0.5 = -320, which
    // centres it on the design area. Truncation keeps the position on whole units.
    const Vec2 place(std::trunc((design.width - _pages->getContentSize().width) * 0.5f),
                     std::trunc(-ui::designOrigin().y));
    _pages->setPosition(place);
    // Moves the frames by the opposite of the pager's offset, +320 in that example, so that the
    // offset does not shift their layouts.
    for (const ui::Element& frame : _frames)
        frame.setPosition(-place);

    // Added before the pager so that it lies behind the pages; it swallows the touches that reach
    // it.
    Panel* fade = NodeUtils::createFadeLayout(colors::black, FADE_OPACITY);
    fade->setSwallowTouches(true);
    addChild(fade);
    addChild(_pages);

    _setScroll(MODE_REWARD, MESSAGE_REWARDS);
    if (_hasMission)
        _setScroll(MODE_MISSION, MESSAGE_MISSIONS);
    _setScroll(MODE_ENEMY, MESSAGE_ENEMIES);
    _pages->add<IconLongPressEventReceiver>(std::string());

    fade->setPosition({-ui::designOrigin().x, place.y});
    fade->setContentSize(visible);

    setPage(0, false);
    renew();
    for (const eMode mode : {MODE_REWARD, MODE_MISSION, MODE_ENEMY}) {
        if (_frames[mode])
            _initPartsOnPage(mode);
    }
    // Silent here because the close branch of onButtonAction plays the sound itself.
    onBackKey([this] { onButtonAction(BUTTON_CLOSE); }, {.sound = SE_NONE});
    for (const eMode mode : {MODE_REWARD, MODE_MISSION, MODE_ENEMY})
        _playAnim(mode);
}

// The scroll windows get the same TouchManager that _buttons was constructed with, so both work
// under one lock.
void DialogStageDetail::_setScroll(eMode mode, int32_t title)
{
    if (!_frames[mode])
        return;
    _fades[mode] = _frames[mode].optional("fade");
    _scrollFrames[mode] = ui::buildScrollWindow(*this, {.layout = _frames[mode],
                                                        .frame = "pq_ScrollFrame_L",
                                                        .siblings = ui::FrameSiblings::Stay,
                                                        .title = messageText(title),
                                                        .lock = &_lock,
                                                        .content = _contents[mode]})
                              .frame;
}

void DialogStageDetail::_initPartsOnPage(eMode mode)
{
    const ui::Element frame = _frames[mode];
    StageDetailPages::wirePage(
        frame, _scrollFrames[mode], _buttons, OK_BUTTON_CSB, [this] { onButtonAction(BUTTON_CLOSE); },
        [this] { onButtonAction(BUTTON_NEXT); }, [this] { onButtonAction(BUTTON_BACK); });
    // The page's content was handed to the scroll window in _setScroll, so the frame's own view is
    // hidden and made to pass touches on.
    if (auto* view = frame.optional("pq_ScrollView").as<Widget>()) {
        view->setVisible(false);
        view->setTouchEnabled(false);
        view->setPropagateTouches(true);
    }
}

void DialogStageDetail::_setScrollPageEnable()
{
    _pages->setTouchEnabled(true);
    // The arrows are shown and enabled from a scheduled callback instead of at once. It visits
    // every mode, so it has to skip the empty mission frame.
    schedule("page_buttons", [this](float) {
        for (const ui::Element& frame : _frames) {
            if (!frame)
                continue;
            for (const char* path : {"pq_NextButton/R_Button", "pq_BackButton/L_Button"}) {
                const ui::Element holder = frame[path];
                holder.show();
                if (auto* button = holder["pq_Button"].as<Widget>())
                    button->setTouchEnabled(true);
            }
        }
    });
}

// Page turning depends on how many contents were loaded, not on the mission flag: rewards and
// enemies alone already make 2. It is decided before the stage lookup, so an unknown stage leaves
// pages that turn but are not filled.
void DialogStageDetail::renew()
{
    int32_t pages = 0;
    for (const ui::Element& content : _contents)
        pages += content ? 1 : 0;
    if (pages >= 2)
        _setScrollPageEnable();
    if (!ConstData::getInstance()->getStageInfoFromStageID(_stageId))
        return;
    _renewReward();
    if (_hasMission)
        _renewMission();
    _renewEnemy();
}

int32_t DialogStageDetail::getCurrentPageIndex() const
{
    return _pages ? _pages->getCurrentPageIndex() : 0;
}

void DialogStageDetail::setPage(int32_t index, bool animated)
{
    if (!_pages)
        return;
    // Without missions every request becomes index 0, whatever the caller asked for.
    if (!_hasMission)
        index = 0;
    if (index == getCurrentPageIndex())
        return;
    // An animated turn refuses an index outside 0 to 2, while a direct one wraps it: 4 becomes 1,
    // and -1 becomes (-1 + 3) % 3 = 2. MODE_COUNT is added because % keeps the sign of a negative
    // index.
    if (animated && (index < 0 || index > 2))
        return;
    _pages->setPage(((index % MODE_COUNT) + MODE_COUNT) % MODE_COUNT, animated);
}

void DialogStageDetail::scrollPage(eDirection direction)
{
    using Turn = HolizontalLoopPageController::eDirection;
    // The sound depends on the pager's answer, so a turn that it does not accept stays silent.
    if (_pages && _pages->scrollPage(direction == eDirection::Next ? Turn::Next : Turn::Previous))
        SoundUtils::playSe(SE_SYS_KIRIKAE);
}

void DialogStageDetail::onButtonAction(eButton button)
{
    switch (button) {
    case BUTTON_CLOSE:
        SoundUtils::playSe(SE_SYS_OK);
        // Leaving the parent may destroy the dialog, so no member may be used after this call.
        removeFromParent();
        return;
    case BUTTON_BACK: return scrollPage(eDirection::Previous);
    case BUTTON_NEXT: return scrollPage(eDirection::Next);
    }
}

// Appends to both lists without clearing them, so the caller passes empty ones. An unknown stage
// adds nothing.
void DialogStageDetail::_prepareDropVector(int32_t stageId, std::vector<st_drop_item_info>& normal,
                                           std::vector<st_drop_item_info>& rare)
{
    const ConstData& master = *ConstData::getInstance();
    const StageInfo* stage = master.getStageInfoFromStageID(stageId);
    if (!stage)
        return;
    std::vector<int32_t> groups{stage->luck_drop};
    for (const StageDropGroupInfo& group : master.tables().stageDropGroups) {
        if (group.stage_id != stageId)
            continue;
        groups.insert(groups.end(), {group.clear_drop, group.noise_drop, group.speed_drop});
        // Only the first group record of the stage counts.
        break;
    }
    // std::unique removes neighbours only, hence the sort. A luck drop of 7 with clear 3, noise 7
    // and speed 5 gives 3, 5, 7, which is also the order in which the drops are listed.
    std::sort(groups.begin(), groups.end());
    groups.erase(std::unique(groups.begin(), groups.end()), groups.end());
    for (const int32_t id : groups) {
        const auto found = master.tables().drops.find(id);
        if (found == master.tables().drops.end())
            continue;
        for (const StageDropInfo& drop : found->second) {
            const st_drop_item_info entry{drop.drop_type, drop.param00, drop.param01, drop.is_rare};
            std::vector<st_drop_item_info>& list = drop.is_rare != 0 ? rare : normal;
            // Entries are equal only when all four fields match, so the same item with a different
            // param01 is kept as a second entry.
            if (std::find(list.begin(), list.end(), entry) == list.end())
                list.push_back(entry);
        }
    }
}

void DialogStageDetail::_fillGrid(Node* node, const std::vector<st_drop_item_info>& drops)
{
    auto* view = dynamic_cast<ScrollView*>(node);
    if (!view)
        return;
    const int32_t count = static_cast<int32_t>(drops.size());
    // The bar appears from the eleventh drop, the first one in the third row of five.
    const bool scrolls = count >= SCROLL_BAR_FROM;
    view->setBarEnabled(scrolls);
    if (scrolls) {
        view->setBarAutoHide(false);
        Pemo::setupScrollbar(view, {0, 0});
    }
    const Size size = view->getContentSize();
    // Integer division gives the index of the last row: 11 drops give 10 / 5 = 2, so the height is
    // 56 + 2 * 93 + 56 = 298. A taller view keeps its own height, so that a few drops still start
    // at its top.
    const float rows = count > 0 ? static_cast<float>((count - 1) / GRID_COLUMNS) : 0;
    const float height = std::max(size.height, GRID_MARGIN + rows * GRID_STEP + GRID_MARGIN);
    view->setInnerSize({size.width, height});
    for (int32_t k = 0; k < count; ++k) {
        const st_drop_item_info& drop = drops[k];
        RewardIconNode* icon = RewardIconNode::create();
        icon->setup(drop.drop_type, drop.param00, drop.param01, false);
        icon->enableTouch(false);
        icon->setScale(ICON_SCALE);
        // Rows are counted down from the top edge. Drop 7 is in the third column of the second
        // row: x = 56 + 2 * 93 = 242, y = height - 56 - 93.
        icon->setPosition(GRID_MARGIN + static_cast<float>(k % GRID_COLUMNS) * GRID_STEP,
                          height - GRID_MARGIN - static_cast<float>(k / GRID_COLUMNS) * GRID_STEP);
        view->addChild(icon);
    }
    view->scrollToTop(0);
    view->setPropagateTouches(true);
}

void DialogStageDetail::_renewReward()
{
    std::vector<st_drop_item_info> normal;
    std::vector<st_drop_item_info> rare;
    _prepareDropVector(_stageId, normal, rare);
    const ui::Element content = _contents[MODE_REWARD];
    _fillGrid(content["NormalBox/bg_WindowImage/pq_IconScrollViewNomal"], normal);
    _fillGrid(content["RareBox/bg_WindowImage/pq_IconScrollViewRare"], rare);
}

void DialogStageDetail::_renewMission()
{
    const StageInfo* stage = ConstData::getInstance()->getStageInfoFromStageID(_stageId);
    // The content is passed twice because it holds the mission slots and also plays the completion
    // animation.
    if (stage)
        StageMissionList::fill(_contents[MODE_MISSION], _contents[MODE_MISSION], *stage,
                               StageMissionList::Icons::DrawnIntoSlot);
}

// The boss ids and the sprite have to be in place before setEnemyDetailTab runs, since it checks
// the first and dresses the second.
void DialogStageDetail::_renewEnemy()
{
    _bossUnitIds = StageEnemyTabs::bossesOf(_stageId);
    const ui::Element content = _contents[MODE_ENEMY];
    _bossSprite = CharaSprite::create();
    content["window/BgClipping/pq_CharaNode01"].addChild(_bossSprite);
    if (auto* clipping = content["window/BgClipping"].as<Widget>()) {
        clipping->setTouchEnabled(false);
        clipping->setPropagateTouches(true);
    }
    StageEnemyTabs::showTabs(content, _bossUnitIds, _buttons, [this](int32_t tab) {
        SoundUtils::playSe(SE_SYS_KIRIKAE);
        setEnemyDetailTab(tab, _stageId);
    });
    // Opens the first tab directly, without the sound that a tap on a tab makes.
    setEnemyDetailTab(0, _stageId);
}

void DialogStageDetail::setEnemyDetailTab(int32_t tab, int32_t stageId)
{
    // A tab that is out of range or has no boss changes nothing, so _currentEnemyTab keeps its
    // last value.
    if (tab < 0 || tab >= BATTLES || _bossUnitIds[tab] <= 0)
        return;
    _currentEnemyTab = tab;
    // Tabs count from 0 and battles from 1, so tab 2 reads battle 3.
    const BossActionBase* record = lastBossOfBattle(stageId, tab + 1);
    const std::string caution = record ? record->battle_notice_message : std::string();
    const ui::Element content = _contents[MODE_ENEMY];
    if (const UnitDataBase* unit = ConstData::getInstance()->getUnitBase(_bossUnitIds[tab])) {
        if (_bossSprite) {
            _bossSprite->setup(unit->unit_id);
            _bossSprite->playAnime("wait", true, 1.0f);
            _bossSprite->setScale(BOSS_SCALE);
        }
        // This emblem is the weak point and not the boss's own attribute: a boss of attribute 1
        // gets emblem 4.
        content["window/BgClipping/pq_WeakPointIcon"].setPicture(
            StageEnemyTabs::attributeIconFrame(weakPointAttribute(unit->attribute)));
        content["window/BgClipping/pq_CharaName"].setText(unit->name);
    }
    // Runs without a boss record too, with an empty message, so the text is set anew for each tab
    // opened.
    if (Node* text = content["window/CautionNode/pq_CautionText"]) {
        StringFormatter formatter;
        formatter.setFontColor(colors::white);
        formatter.replaceAndSetLetterFormat(text, caution);
    }
    StageEnemyTabs::lightTab(content, tab);
}

void DialogStageDetail::_playAnim(eMode mode)
{
    if (!_frames[mode] || !_scrollFrames[mode])
        return;
    _scrollFrames[mode]->playAnimCovered(_frames[mode].get(), ScrollFrameParts::Cover::UntilOpened);
}
