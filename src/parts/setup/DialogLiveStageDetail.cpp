/*
 * Shows a live stage on up to four looping pages, with `_contents`, `_frames` and `_scrollFrames`
 * all indexed by `Page`. `setup` stores the ids, loads the contents and a frame for each, fills
 * the pager, turns to the record and only then fills the pages through `renew`. The record page
 * and the boss tabs both read the stage's live record, whose comma lists are split by
 * `parseNumberList`. `update` keeps the ranking fresh while it is on show. The ranking gets this
 * dialog as its parent, and team requests go through `startCallTeamDialog`, which does nothing
 * until `setServerAPICall` has supplied a call object.
 */
#include "parts/setup/DialogLiveStageDetail.h"

#include "base/app/GameApp.h"
#include "base/text/StringFormatter.h"
#include "data/account/AccountData.h"
#include "data/events/LiveEventData.h"
#include "data/master/ConstData.h"
#include "data/master/records/BossRecords.h"
#include "data/master/records/StageRecords.h"
#include "data/master/records/UnitRecords.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/Widget.h"
#include "net/call/ServerAPICall.h"
#include "net/requests/EventRequests.h"
#include "parts/dancers/CharaSprite.h"
#include "parts/setup/DialogStageDetail.h"
#include "parts/setup/StageDetailPages.h"
#include "parts/setup/StageEnemyTabs.h"
#include "parts/setup/StageMissionList.h"
#include "ui/Ui.h"
#include "ui/dialogs/ScrollWindow.h"
#include "ui/icons/IconLongPressEvent.h"
#include "ui/icons/chara/CharaIconNode.h"
#include "ui/widgets/HolizontalLoopPageController.h"

#include <algorithm>

using namespace engine;

namespace {

constexpr uint8_t FADE_OPACITY = 128;
constexpr float BOSS_SCALE = 2.0f;
constexpr int32_t RANKED_STAGES = 11;
constexpr int32_t CALL_SLOT = 0;
constexpr int32_t TEAM_SLOTS = 4;
constexpr Rgb PRESENT{255, 255, 255};
constexpr Rgb MISSING{127, 127, 127};
// The word beside a boss bonus's turns: one turn, or none or several.
constexpr int32_t MESSAGE_ONE_TURN = 20030;
constexpr int32_t MESSAGE_TURNS = 20031;
constexpr std::array<const char*, 4> TITLES = {"敵詳細", "ステージミッション", "ハイスコアランキング",
                                               "ライブレコード"};
constexpr std::array<const char*, 4> PAGE_NAMES = {"detail_enemy", "detail_mission", "detail_ranking", "detail_record"};

// Goes through all rows and keeps overwriting the result, so the last row of a battle wins: with
// battle numbers 1, 1, 2, asking for battle 1 gives the second row. A battle without a row gives
// null.
const BossActionBase* lastBossOfBattle(int32_t stageId, int32_t battle)
{
    const BossActionBase* found = nullptr;
    for (const BossActionBase* boss : ConstData::getInstance()->getBossActionBase(stageId))
        if (boss->battle_no == battle)
            found = boss;
    return found;
}

}  // namespace

std::vector<int32_t> DialogLiveStageDetail::parseNumberList(const std::string& text)
{
    std::vector<int32_t> numbers;
    // An empty text gives an empty list rather than a single 0. `_renewEnemy` relies on this when
    // it takes the list's size as the number of battles reached.
    if (text.empty())
        return numbers;
    int64_t value = 0;
    bool negative = false;
    const auto finish = [&] {
        // `value` is never negative and at most INT32_MAX, so the sign can be applied here without
        // overflow. Both variables are then reset for the next number.
        numbers.push_back(static_cast<int32_t>(std::clamp<int64_t>(negative ? -value : value, INT32_MIN, INT32_MAX)));
        value = 0;
        negative = false;
    };
    for (const char c : text) {
        // The cap is applied after each digit, so the product stays below 22 billion, well inside
        // int64_t, however many digits follow. "99999999999" becomes 2147483647.
        if (c >= '0' && c <= '9')
            value = std::min<int64_t>(value * 10 + (c - '0'), INT32_MAX);
        else if (c == '-' && value == 0)
            negative = true;
        else if (c == ',')
            finish();
    }
    // The last number has no comma after it and is stored here. For the same reason a text that
    // ends in a comma gets a closing 0: "5," gives 5 and 0.
    finish();
    return numbers;
}

void DialogLiveStageDetail::setup(int32_t eventId, int32_t stageId, int32_t stageNumber)
{
    _eventId = eventId;
    _stageId = stageId;
    _stageNumber = stageNumber;
    const StageInfo* stage = ConstData::getInstance()->getStageInfoFromStageID(stageId);
    // Decided before any page is loaded, because it settles whether the mission page exists at
    // all.
    _hasMission = stage && StageMissionList::hasMission(*stage);

    _contents[PAGE_RECORD] = ui::load(RECORD_CSB);
    // Without missions this slot stays empty, so no frame is loaded for it, and the steps below
    // that test `_frames` pass the page by.
    if (_hasMission)
        _contents[PAGE_MISSION] = ui::load(MISSION_CSB);
    _contents[PAGE_ENEMY] = ui::load(ENEMY_CSB);
    LiveEventData& live = *LiveEventData::getInstance();
    _ranking = LiveEventRankingList::create();
    // The stage number is the index into the ranking lists, so only 0 to 10 may be used. Any other
    // number hands null lists to the ranking.
    const bool ranked = stageNumber >= 0 && stageNumber < RANKED_STAGES;
    _ranking->setup(ranked ? &live.upperRankLists[static_cast<size_t>(stageNumber)] : nullptr,
                    ranked ? &live.myRankingLists[static_cast<size_t>(stageNumber)] : nullptr, this);
    _ranking->setElementPosParam(242, 76, 141);
    _contents[PAGE_RANKING] = _ranking;
    // Strong references to the contents and frames, held until `setup` returns, so that none is
    // freed while it is moved from one parent to another.
    std::vector<Ref<Node>> held;
    for (int32_t page = 0; page < PAGE_COUNT; ++page) {
        if (_contents[page])
            _frames[page] = ui::load(FRAME_CSB);
        held.emplace_back(_contents[page].get());
        held.emplace_back(_frames[page].get());
    }

    const Size design = GameApp::getDesignSize();
    const Size visible = GameApp::getVisibleSize();
    Panel* fade = NodeUtils::createFadeLayout(colors::black, FADE_OPACITY);
    fade->setContentSize(visible);
    _pages = HolizontalLoopPageController::create();
    _pages->setup({std::max(design.width * 2, visible.width), design.height});
    // Pages are added in `Page` order, each with its number as tag. The tag is what
    // `getCurrentPage` and `showPage` go by.
    for (const Page page : {PAGE_ENEMY, PAGE_MISSION, PAGE_RANKING, PAGE_RECORD})
        if (_frames[page])
            _pages->addPage(page, _frames[page], PAGE_NAMES[page]);
    // The pager is at least twice the design width and is centred on the design area; the frames
    // get the opposite offset and so end up at the dialog's origin. A design width of 720 and a
    // visible width of 1600 give a pager 1600 wide at x -440, with the frames at +440.
    const Vec2 place(std::trunc((design.width - _pages->getContentSize().width) * 0.5f),
                     std::trunc(-ui::designOrigin().y));
    _pages->setPosition(place);
    for (const ui::Element& frame : _frames)
        frame.setPosition(-place);
    // The fade goes in first so that it lies beneath the pages.
    addChild(fade);
    addChild(_pages);
    for (const Page page : {PAGE_RECORD, PAGE_MISSION, PAGE_RANKING, PAGE_ENEMY}) {
        if (!_frames[page])
            continue;
        _scrollFrames[page] = ui::buildScrollWindow(*this, {.layout = _frames[page],
                                                            .frame = "pq_ScrollFrame_L",
                                                            .siblings = ui::FrameSiblings::Stay,
                                                            .title = TITLES[page],
                                                            .lock = &_lock,
                                                            .content = _contents[page]})
                                  .frame;
    }
    fade->setPosition({-ui::designOrigin().x, place.y});

    showPage(PAGE_RECORD);
    renew();
    for (const Page page : {PAGE_ENEMY, PAGE_MISSION, PAGE_RANKING, PAGE_RECORD})
        if (_frames[page])
            _initPartsOnPage(page);
    _pages->add<IconLongPressEventReceiver>(std::string());
    onBackKey([this] { onButtonAction(BUTTON_CLOSE); }, {.sound = SE_NONE});
    for (const Page page : {PAGE_RECORD, PAGE_RANKING, PAGE_MISSION, PAGE_ENEMY}) {
        if (!_frames[page] || !_scrollFrames[page])
            continue;
        _scrollFrames[page]->playAnimCovered(_frames[page].get(), ScrollFrameParts::Cover::UntilOpened);
    }
    scheduleUpdate();
}

void DialogLiveStageDetail::_initPartsOnPage(Page page)
{
    // Each page has a frame with buttons of its own, so the same three actions are wired once per
    // page.
    const ui::Element frame = _frames[page];
    StageDetailPages::wirePage(
        frame, _scrollFrames[page], _buttons, OK_BUTTON_CSB, [this] { onButtonAction(BUTTON_CLOSE); },
        [this] { onButtonAction(BUTTON_NEXT); }, [this] { onButtonAction(BUTTON_PREVIOUS); });
    if (auto* view = frame.optional("pq_ScrollView").as<Widget>()) {
        // Hidden and without touch, so that it does not take touches meant for the page's content.
        view->setVisible(false);
        view->setTouchEnabled(false);
        view->setSwallowTouches(false);
    }
}

int32_t DialogLiveStageDetail::getCurrentPage() const
{
    // Turns the pager's index into a `Page` number by way of the tag. Without missions the record
    // is the third page, index 2, yet its tag is still 3. Before `setup` has made the pager, the
    // record is the answer.
    return _pages ? _pages->getPageTag(_pages->getCurrentPageIndex(), PAGE_RECORD) : PAGE_RECORD;
}

void DialogLiveStageDetail::showPage(Page page)
{
    if (!_pages)
        return;
    // Pages go by their number, whichever place they have with or without the missions.
    for (int32_t index = 0; index < _pages->getPageCount(); ++index) {
        if (_pages->getPageTag(index, -1) == page) {
            _pages->setPage(index, false);
            return;
        }
    }
}

void DialogLiveStageDetail::renew()
{
    // A stage missing from the master data leaves the pages as loaded, with nothing filled in.
    if (!ConstData::getInstance()->getStageInfoFromStageID(_stageId))
        return;
    if (_hasMission)
        _renewMission();
    _renewRecord();
    if (_ranking)
        _ranking->renew(AccountData::getInstance()->getUserData().id, false, false);
    _renewEnemy();
}

void DialogLiveStageDetail::update(float)
{
    // Only the page on show is worth this work on every update; the other pages keep what `renew`
    // gave them.
    if (_ranking && getCurrentPage() == PAGE_RANKING)
        _ranking->renew(AccountData::getInstance()->getUserData().id, false, false);
}

void DialogLiveStageDetail::_renewMission()
{
    if (const StageInfo* stage = ConstData::getInstance()->getStageInfoFromStageID(_stageId))
        StageMissionList::fill(_contents[PAGE_MISSION], _contents[PAGE_MISSION], *stage,
                               StageMissionList::Icons::DrawnIntoSlot);
}

void DialogLiveStageDetail::_renewRecord()
{
    // The record may be null, and the page then shows a high score of 0 and dashes for turns. For
    // a high score of 12500, turns "3,1", bonuses "500,0" and three bosses, the rows read 3 and
    // +500, 1 and +0, then a grey dash and 0. The play score is 12500 - 500 = 12000, and the
    // all-crush mark stays hidden, as only one bonus is above 0.
    const ResponseLiveRecord* record = LiveEventData::getInstance()->getLiveRecord(_stageId);
    const ui::Element content = _contents[PAGE_RECORD];
    const int32_t highScore = record ? record->high_score : 0;
    content["HighScoreNode/pq_HSNum"].setText(formatText("%d", highScore));
    const std::vector<int32_t> turns = parseNumberList(record ? record->clear_turn : std::string());
    const std::vector<int32_t> bonuses = parseNumberList(record ? record->defeat_score : std::string());
    const int32_t bosses = static_cast<int32_t>(ConstData::getInstance()->getBossActionBase(_stageId).size());
    // 64 bits wide, because up to four int32_t bonuses are added and their total can pass the
    // int32_t limit.
    int64_t sum = 0;
    int32_t positive = 0;
    for (int32_t row = 1; row <= BATTLES; ++row) {
        const ui::Element line = content[formatText("InfoNode/TurnBonus/%02d", row)];
        const size_t at = static_cast<size_t>(row - 1);
        // Values beyond the number of bosses are neither shown nor added to the sum. The two lists
        // may differ in length, so each is checked separately.
        const bool counted = row <= bosses;
        const bool hasTurn = counted && at < turns.size();
        const bool hasBonus = counted && at < bonuses.size();
        line["turn"]
            .setText(hasTurn ? formatText("%d", turns[at]) : std::string("-"))
            .setColor(hasTurn ? PRESENT : MISSING);
        line["turns"].setMessage(hasTurn && turns[at] == 1 ? MESSAGE_ONE_TURN : MESSAGE_TURNS);
        line["num"]
            .setText(hasBonus ? formatText("+%d", bonuses[at]) : std::string("0"))
            .setColor(hasBonus ? PRESENT : MISSING);
        if (hasBonus) {
            sum += bonuses[at];
            positive += bonuses[at] > 0 ? 1 : 0;
        }
    }
    // The test for `bosses > 0` matters for a stage without bosses, where 0 >= 0 would show the
    // mark.
    content["InfoNode/TurnBonus/pq_allcrush"].setVisible(positive >= bosses && bosses > 0);
    // The play score is what remains of the high score once the bonuses are taken off. Bonuses
    // larger than the high score give 0 rather than a negative number.
    content["InfoNode/PlayScore/num"].setText(highScore >= sum ? formatText("%d", static_cast<int32_t>(highScore - sum))
                                                               : std::string("0"));
    int32_t slot = 0;
    for (const ResponseLiveRecordUnitData& unit :
         record ? record->unit_data : std::vector<ResponseLiveRecordUnitData>()) {
        if (slot >= TEAM_SLOTS)
            break;
        // An entry with level 0 is passed over without using up a slot, so the team closes up:
        // levels 50, 0, 70 fill icon nodes 1 and 2.
        if (unit.level == 0)
            continue;
        // `slot` is raised before it is used because the node names count from 1.
        const ui::Element holder = content.optional(formatText("TeamNode/pq_CharaIconNode_%d", ++slot));
        auto* icon = CharaIconNode::create();
        icon->initSetup();
        icon->setupIconOnly(unit.m_unit_id);
        icon->setupEffectiveIconOnly(EffectiveIconEnable_Live);
        icon->setOptionVisible(true);
        icon->setupParamaterOnly(formatText("%d", unit.level), true);
        holder.addChild(icon);
    }
}

void DialogLiveStageDetail::_renewEnemy()
{
    _bossUnitIds = StageEnemyTabs::bossesOf(_stageId);
    const ui::Element content = _contents[PAGE_ENEMY];
    _bossSprite = CharaSprite::create();
    content["window/BgClipping/pq_CharaNode01"].addChild(_bossSprite);
    if (auto* clipping = content["window/BgClipping"].as<Widget>()) {
        clipping->setTouchEnabled(false);
        clipping->setSwallowTouches(false);
    }
    // The tabs of battles not reached yet stay hidden; the first always shows.
    const ResponseLiveRecord* record = LiveEventData::getInstance()->getLiveRecord(_stageId);
    // One turn count is taken per battle reached: "4,2" shows the first two tabs. No record, or an
    // empty list, gives 0, which is raised to 1 below.
    const size_t reached = record ? parseNumberList(record->clear_turn).size() : 0;
    StageEnemyTabs::showTabs(
        content, _bossUnitIds, _buttons, [this](int32_t tab) { setEnemyDetailTab(tab, _stageId); },
        std::max<int32_t>(static_cast<int32_t>(reached), 1));
    setEnemyDetailTab(0, _stageId);
}

void DialogLiveStageDetail::setEnemyDetailTab(int32_t tab, int32_t stageId)
{
    // A tab without a boss changes nothing, so the earlier tab stays lit and `_currentEnemyTab`
    // keeps its value.
    if (tab < 0 || tab >= BATTLES || _bossUnitIds[static_cast<size_t>(tab)] <= 0)
        return;
    _currentEnemyTab = tab;
    const ui::Element content = _contents[PAGE_ENEMY];
    // The unit comes from `_bossUnitIds`, which belong to `_stageId`; the `stageId` parameter only
    // chooses the caution text. If the unit is unknown, picture and name stay, while caution and
    // tab still change.
    if (const UnitDataBase* unit = ConstData::getInstance()->getUnitBase(_bossUnitIds[static_cast<size_t>(tab)])) {
        if (_bossSprite) {
            _bossSprite->setup(unit->unit_id);
            _bossSprite->playAnime("wait", true, 1.0f);
            _bossSprite->setScale(BOSS_SCALE);
        }
        content["window/BgClipping/pq_WeakPointIcon"].setPicture(
            StageEnemyTabs::attributeIconFrame(DialogStageDetail::weakPointAttribute(unit->attribute)));
        content["window/BgClipping/pq_CharaName"].setText(unit->name);
    }
    // Tabs count from 0 and battles from 1, so tab 0 reads battle 1.
    const BossActionBase* boss = lastBossOfBattle(stageId, tab + 1);
    if (Node* text = content["window/CautionNode/pq_CautionText"]) {
        StringFormatter formatter;
        formatter.setFontColor(colors::white);
        // A battle without a boss row sets an empty text, so that the caution of the tab shown
        // before does not linger.
        formatter.replaceAndSetLetterFormat(text, boss ? boss->battle_notice_message : std::string());
    }
    StageEnemyTabs::lightTab(content, tab);
}

void DialogLiveStageDetail::onButtonAction(Button button)
{
    using Turn = HolizontalLoopPageController::eDirection;
    switch (button) {
    case BUTTON_CLOSE:
        SoundUtils::playSe(SE_SYS_KIRIKAE);
        // Removal goes through an action instead of happening on the spot, since this method is
        // called from one of the dialog's own buttons.
        runAction(act::removeSelf());
        return;
    case BUTTON_PREVIOUS:
        if (_pages)
            _pages->scrollPage(Turn::Previous);
        return;
    case BUTTON_NEXT:
        if (_pages)
            _pages->scrollPage(Turn::Next);
        return;
    }
}

void DialogLiveStageDetail::startCallTeamDialog(const ResponseLiveRankingData* entry,
                                                std::function<void()> continuation)
{
    // The call object is optional and set from outside; without it, an entry or a continuation, no
    // request is sent.
    if (!entry || !continuation || !_call)
        return;
    PostDataKVS_getLiveRankingTeamInfo request;
    // The ids are copied into the request, so `entry` is not needed once this method returns.
    request.target_user_id = entry->u_user_id;
    request.target_shard_id = entry->shard_id;
    request.event_id = _eventId;
    request.m_stage_id = _stageId;
    // The reply can arrive after the dialog has been closed, and its handler uses `_call`, hence
    // the `guarded` wrapper around it. The continuation runs only on a response with
    // CONNECTION_OK; after any other result it is simply not called.
    _call->request(std::move(request),
                   guarded(this,
                           [this, continuation](HttpClient*, HttpResponse* response) {
                               if (response && _call->getResultCode() == CONNECTION_OK)
                                   continuation();
                           }),
                   CALL_SLOT);
}
