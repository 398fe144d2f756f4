// The event list's rows: recycled banner and stage rows for the visible part of each list, the second-by-second
// alternation of time and holdings, and the banners pinned above and below an open stage list.

#include "base/app/GameApp.h"
#include "base/sound/SoundUtils.h"
#include "base/text/SystemMessage.h"
#include "data/account/AccountData.h"
#include "data/saves/SaveParams.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/ScrollView.h"
#include "screens/events/EventListbox.h"
#include "ui/Ui.h"
#include "ui/nodes/LayoutCache.h"
#include "ui/pemo/nodes/NodeHelpers.h"

#include <cmath>
#include <utility>

using namespace engine;

namespace {

constexpr int32_t MESSAGE_DAYS = 170001;
constexpr int32_t MESSAGE_HOURS = 170002;
constexpr int32_t MESSAGE_MINUTES = 170003;
constexpr int32_t MESSAGE_UNDER_A_MINUTE = 170005;
// Applied to a list row's layout when the row is made, and to a floating copy each time it is put
// to use, so both look the same at the moment they change places.
constexpr float ROW_SCALE = 0.92f;
constexpr Vec2 ROW_OFFSET{10, -2};
// Shared goal of the copies below the chosen row, in the float layer's own coordinates. The
// negative y lies below the layer's bottom edge, where the layer clips them.
constexpr Vec2 LOWER_TARGET{0, -194};

constexpr const char* SOLO = "menu/00_common/ui_00_common/00_soro.png";
constexpr const char* MULTI = "menu/00_common/ui_00_common/00_multi.png";
constexpr const char* SOLO_MULTI = "menu/00_common/ui_00_common/00_soro_multi.png";
constexpr const char* CLEARED = "menu/00_common/ui_00_common/00_ClearStatus_Clear.png";
constexpr const char* NEW = "menu/00_common/ui_00_common/00_ClearStatus_New.png";

// States other than cleared and new hide the mark, which matters because rows are reused and may
// still carry the mark of an earlier entry.
void showClearMark(const ui::Element& mark, int32_t state)
{
    if (state == EventListClearState_Cleared)
        mark.setPicture(CLEARED).show();
    else if (state == EventListClearState_New)
        mark.setPicture(NEW).show();
    else
        mark.hide();
}

// A step as high as one row makes the selected value a row index, and updateBanners and
// updateItems rely on that. The blocked check keeps the plain view pointer, so the view has to
// live as long as the selector.
void setupSelector(Pemo::Touchpad& selector, ScrollView* view, float step)
{
    if (!view)
        return;
    selector.setUiParts(view);
    selector.vertical = true;
    selector.reversed = true;
    selector.stepSize = step;
    selector.tapRadius = 10;
    selector.blocked = [view] { return !view->isVisibleInTree(); };
    view->setDirection(ScrollView::Direction::Vertical);
    view->setBarEnabled(true);
    Pemo::setupScrollbar(view, {14, 14});
    // The inner area starts as large as the view itself, which leaves nothing to scroll until a
    // list sets its own height.
    view->setInnerSize(view->getContentSize());
    // Both converge a tenth of the remaining way a frame, which is the touchpad's own easing.
    selector.setSelectedValue(0);
}

}  // namespace

void EventListbox::_buildLayout()
{
    _layout = LayoutCache::createNodeAndTimeline(CSB_LIST);
    _root = _layout;
    // Without a layout both views stay null, and the methods that fill the lists return early on
    // that.
    if (!_root)
        return;
    _layout.pauseAtStart("ScrollAnim");
    _bannerView = _layout.find<ScrollView>("ScrollView_Big");
    _stageView = _layout.find<ScrollView>("ScrollView_Little");
    _stageDetails = _layout["pq_StageDetails"];
    ui::placeAtDesignOrigin(_root);
    addChild(_root);

    Node* floatHolder = _layout["pq_FloatBanner"];
    if (floatHolder && _bannerView) {
        // The float layer copies the banner view's size, position, scale and anchor, so a copy can
        // cover its row exactly and is clipped at the same edges.
        _floatLayer = Panel::create(_bannerView->getContentSize());
        _floatLayer->setClippingEnabled(true);
        _floatLayer->setPosition(_bannerView->getPosition());
        _floatLayer->setScale(_bannerView->getScale());
        _floatLayer->setAnchorPoint(_bannerView->getAnchorPoint());
        floatHolder->addChild(_floatLayer);
        _floatContainer = Node::create();
        _floatLayer->addChild(_floatContainer);
        // This container hangs beside the clipped layer, not inside it, so banners pinned at the
        // top may reach past the layer's edge without being cut.
        _upperContainer = Node::create();
        floatHolder->addChild(_upperContainer);

        _floats.resize(getVisibleBannerCountByCeil() + 1);
        for (FloatBanners::Banner& copy : _floats)
            _makeFloatBanner(copy, true);
    }
    setupSelector(_bannerSelector, _bannerView, BANNER_HEIGHT);
    setupSelector(_stageSelector, _stageView, STAGE_HEIGHT);
}

// Serves both list rows and floating copies. A null layout gives an empty set of nodes, and the
// row or copy then simply has nothing to show.
EventListbox::EventBanners::Nodes EventListbox::_findBannerNodes(Node* layout)
{
    const ui::Element root(layout);
    if (!layout)
        return {};
    EventBanners::Nodes nodes{.layout = layout,
                              .button = root["//Button"],
                              .banner = root["//pq_BannerNode"],
                              .clearStatus = root["//pq_ClearStatus"],
                              .soloMulti = root["//pq_SoloMultiStatus"],
                              .stageType = root["//pq_StageType"],
                              .stageName = root["//pq_StageName"],
                              .number = root["//pq_Num"],
                              .unit = root["//pq_UnitText"],
                              .remaining = root["//RemainingTimeNode"],
                              .ownIcon = root["//pq_OwnIcon"],
                              .ownNumber = root["//pq_OwnNum"],
                              .own = root["//OwnNode"]};
    if (const ui::Element frame = root.optional("//pq_SpecialFrame")) {
        // Decorations get a node of their own under the frame. Clearing it for the next entry then
        // leaves the frame's other children alone.
        Node* decoration = Node::create();
        frame.addChild(decoration);
        nodes.decoration = decoration;
    }
    return nodes;
}

void EventListbox::_setBannerModeTouches(bool bannerMode)
{
    if (_bannerView)
        _bannerView->setTouchEnabled(bannerMode);
}

// Takes the row freed last, or appends a new one when none is free: with 2 and 5 free it hands out
// 5 and leaves 2. The returned reference holds until the next row is appended, since that may move
// the storage.
EventListbox::EventBanners::Banner& EventListbox::_takeBannerRow()
{
    if (!_freeBannerRows.empty()) {
        const int32_t index = _freeBannerRows.back();
        _freeBannerRows.pop_back();
        return _bannerRows[index];
    }
    EventBanners::Banner& row = _bannerRows.emplace_back();
    row.root = Node::create();
    Node* layout = LayoutCache::createNode(CSB_BANNER);
    if (layout) {
        // Scale and offset sit on the layout inside the root, so the root's position can be the
        // plain slot in the list.
        layout->setScale(ROW_SCALE);
        layout->setPosition(ROW_OFFSET);
        row.root->addChild(layout);
    }
    row.nodes = _findBannerNodes(layout);
    if (auto* button = row.nodes.button.as<Widget>()) {
        // The button lets touches through, so a drag that begins on a banner can still scroll the
        // list.
        button->setSwallowTouches(false);
        // The handler keeps the row's number and not its address, because _bannerRows may move its
        // elements when it grows.
        const int32_t rowIndex = static_cast<int32_t>(_bannerRows.size()) - 1;
        button->setOnTouch([this, rowIndex](TouchPhase phase) {
            // Looked up at each touch, because a reused row stands for different entries over
            // time. If the row changes its entry between press and release, the two numbers differ
            // and no tap is counted.
            const int32_t entry = _bannerRows[rowIndex].index;
            if (phase == TouchPhase::Began) {
                _pendingBanner = entry;
                _bannerTapped = false;
            } else if (phase == TouchPhase::Ended && _bannerWasAtRest && _pendingBanner == entry) {
                _bannerTapped = true;
            }
        });
    }
    return row;
}

// Works like _takeBannerRow, with the same limit on the returned reference. Its button also clears
// the mark of a new stage when the stage is tapped.
EventListbox::StageItems::Item& EventListbox::_takeStageRow()
{
    if (!_freeStageRows.empty()) {
        const int32_t index = _freeStageRows.back();
        _freeStageRows.pop_back();
        return _stageRows[index];
    }
    StageItems::Item& row = _stageRows.emplace_back();
    row.root = Node::create();
    const ui::Element layout = LayoutCache::createNode(CSB_STAGE);
    if (layout)
        row.root->addChild(layout);
    row.layout = layout;
    row.button = layout["//Button"];
    row.name = layout["//pq_StageName'n'Class"];
    row.clearStatus = layout["//pq_ClearStatus"];
    row.staminaNode = layout["//StaminaNode"];
    row.stamina = layout["//Stamina"];
    row.staminaNumber = layout["//pq_StaminaNum"];
    row.needNode = layout["//NeedNode"];
    row.needIcon = layout["//pq_NeedIcon"];
    row.needNumber = layout["//pq_NeedNum"];
    if (auto* button = row.button.as<Widget>()) {
        button->setSwallowTouches(false);
        const int32_t rowIndex = static_cast<int32_t>(_stageRows.size()) - 1;
        button->setOnTouch([this, rowIndex](TouchPhase phase) {
            const int32_t stage = _stageRows[rowIndex].index;
            if (phase == TouchPhase::Began) {
                _pendingStage = stage;
                _stageTapped = false;
                return;
            }
            // The test for a negative stage is needed besides the comparison: a free row has index
            // -1, which could equal a pending -1 and would then index _stages out of range.
            if (phase != TouchPhase::Ended || !_stageWasAtRest || _pendingStage != stage || stage < 0)
                return;
            _stageTapped = true;
            StageItems::StageItemData& item = _stages[stage];
            // Just stages marked new go on from here, so tapping the same stage again writes no
            // save data.
            if (item.clearState != EventListClearState_New)
                return;
            // The state changes before the refresh, because the refresh draws the mark from it.
            item.clearState = EventListClearState_None;
            _refreshStageRow(stage);
            AccountData& account = *AccountData::getInstance();
            StageSaveParam* saved = account.getStageSaveParamFromStageID(item.stageId);
            // Starts from the stored values if there are any, so that clearing the flag keeps the
            // rest of the stage's record. A stage without a record gets a fresh one.
            StageSaveParam param;
            if (saved)
                param = *saved;
            else
                param.initForNewStageSetting(item.stageId);
            param.setFlagNew(false);
            account.addStageSaveParam(param);
            account.saveMapSaveData();
        });
    }
    return row;
}

// Keeps rows for the visible range and one entry before it. With 4 selected and a visible count of
// 3, entries 3 to 7 have rows. Rows outside are freed first, so the second loop can reuse them
// before it makes new ones.
void EventListbox::updateBanners()
{
    if (!_bannerView)
        return;
    const int32_t first = _bannerSelector.getSelectedValue() - 1;
    const int32_t last = _bannerSelector.getSelectedValue() + getVisibleBannerCountByFloor();
    for (size_t n = 0; n < _bannerRows.size(); ++n) {
        EventBanners::Banner& row = _bannerRows[n];
        if (row.index < 0 || (row.index >= first && row.index <= last))
            continue;
        // Row and entry point at each other, and both sides must be cleared together. A row in use
        // must have an index inside _entries at this point.
        _entries[row.index].hasRow = false;
        _entries[row.index].rowIndex = -1;
        row.index = -1;
        // The row's own reference keeps the node alive outside the view, ready to be added again.
        row.root->removeFromParent();
        _freeBannerRows.push_back(static_cast<int32_t>(n));
    }
    const float innerHeight = _bannerView->getInnerSize().height;
    // At the top of the list first is -1, so the loop starts at 0. A list shorter than the view
    // ends it early.
    for (int32_t index = std::max(0, first); index <= last && index < std::ssize(_entries); ++index) {
        EventBanners::EventData& entry = _entries[index];
        if (entry.hasRow) {
            // A row that stays gets just its time and holdings updated. Pictures and marks wait
            // for _refreshBannerRow.
            updateBannerTimeInfo(entry, _bannerRows[entry.rowIndex].nodes);
            continue;
        }
        EventBanners::Banner& row = _takeBannerRow();
        row.index = index;
        entry.hasRow = true;
        // The distance from the start of the storage gives the row's number, for a reused row as
        // well as for an appended one.
        entry.rowIndex = static_cast<int32_t>(&row - _bannerRows.data());
        setEventDataToBannerCsb(entry, row.nodes);
        // Positions count upwards from the bottom, so entries are laid down from the inner top:
        // entry 0 sits one banner height below it, entry 2 three heights.
        row.root->setPosition({0, innerHeight - BANNER_HEIGHT - static_cast<float>(index) * BANNER_HEIGHT});
        // While a stage list is open, floating copies stand in for the banners, so a row bound in
        // that time has to start hidden.
        row.root->setVisible(!_stageMode);
        _bannerView->getInnerContainer()->addChild(row.root.get());
    }
}

// An entry may be on screen twice, as a list row and as a floating copy with nodes of its own, so
// both are redrawn.
void EventListbox::_refreshBannerRow(int32_t index)
{
    const EventBanners::EventData& entry = _entries[index];
    if (entry.hasRow)
        setEventDataToBannerCsb(entry, _bannerRows[entry.rowIndex].nodes);
    for (FloatBanners::Banner& copy : _floats)
        if (copy.used && copy.entryIndex == index)
            setEventDataToBannerCsb(entry, copy.nodes);
}

// Fills the stage list as updateBanners fills the banner list, but rows already in place are left
// untouched. A change to a shown stage therefore needs _refreshStageRow.
void EventListbox::updateItems()
{
    if (!_stageView)
        return;
    // After a rebuild the old row indexes no longer match the stages, so every row is given back
    // without writing to _stages. Taking the flag also clears it, so this happens once for each
    // rebuild.
    if (std::exchange(_stagesRebuilt, false)) {
        for (size_t n = 0; n < _stageRows.size(); ++n) {
            if (_stageRows[n].index < 0)
                continue;
            _stageRows[n].index = -1;
            _stageRows[n].root->removeFromParent();
            _freeStageRows.push_back(static_cast<int32_t>(n));
        }
    }
    const int32_t first = _stageSelector.getSelectedValue() - 1;
    // The cast drops the fraction. In a view 3.5 rows high with 0 selected, last is 3, and rows 0
    // to 3 cover the half row too.
    const int32_t last =
        _stageSelector.getSelectedValue() + static_cast<int32_t>(_stageView->getContentSize().height / STAGE_HEIGHT);
    for (size_t n = 0; n < _stageRows.size(); ++n) {
        StageItems::Item& row = _stageRows[n];
        if (row.index < 0 || (row.index >= first && row.index <= last))
            continue;
        // The stage is marked as without a row just if the index still lies in the list. Its
        // rowIndex keeps the old value, which is why hasRow is tested before it elsewhere.
        if (row.index < std::ssize(_stages))
            _stages[row.index].hasRow = false;
        row.index = -1;
        row.root->removeFromParent();
        _freeStageRows.push_back(static_cast<int32_t>(n));
    }
    const float innerHeight = _stageView->getInnerSize().height;
    for (int32_t index = std::max(0, first); index <= last && index < std::ssize(_stages); ++index) {
        StageItems::StageItemData& stage = _stages[index];
        // The link is checked from both sides: a stage that claims a row keeps it just if that row
        // still shows this very stage. Otherwise it gets another one.
        if (stage.hasRow && stage.rowIndex >= 0 && _stageRows[stage.rowIndex].index == index)
            continue;
        StageItems::Item& row = _takeStageRow();
        row.index = index;
        stage.hasRow = true;
        stage.rowIndex = static_cast<int32_t>(&row - _stageRows.data());
        setStageDataToItemCsb(row, stage);
        // For stage rows the offset goes on the root, unlike banners, whose offset sits on the
        // layout inside.
        row.root->setPosition(
            {ROW_OFFSET.x, innerHeight - STAGE_HEIGHT - static_cast<float>(index) * STAGE_HEIGHT + ROW_OFFSET.y});
        _stageView->getInnerContainer()->addChild(row.root.get());
    }
}

// A stage without a row needs nothing here, as updateItems draws it from its data once it scrolls
// into view.
void EventListbox::_refreshStageRow(int32_t index)
{
    const StageItems::StageItemData& stage = _stages[index];
    if (stage.hasRow && stage.rowIndex >= 0)
        setStageDataToItemCsb(_stageRows[stage.rowIndex], stage);
}

void EventListbox::setEventDataToBannerCsb(const EventBanners::EventData& entry, const EventBanners::Nodes& nodes)
{
    if (auto* banner = nodes.banner.as<Sprite>()) {
        // Anchor and position are put back after the picture is set, so the change of picture
        // cannot shift the banner.
        const Vec2 anchor = banner->getAnchorPoint();
        const Vec2 position = banner->getPosition();
        banner->setPicture(entry.bannerFile.empty() ? PLACEHOLDER_BANNER : entry.bannerFile);
        banner->setAnchorPoint(anchor);
        banner->setPosition(position);
    }
    switch (entry.playStyle) {
    case EventListPlayStyle_Multi: nodes.soloMulti.setPicture(MULTI).show(); break;
    case EventListPlayStyle_SoloOrMulti: nodes.soloMulti.setPicture(SOLO_MULTI).show(); break;
    case EventListPlayStyle_Solo: nodes.soloMulti.setPicture(SOLO).show(); break;
    default: nodes.soloMulti.hide(); break;
    }
    showClearMark(nodes.clearStatus, entry.clearState);
    // Without a fee the old icon and number may stay in a reused row, because updateBannerTimeInfo
    // keeps the holdings hidden for such an entry.
    if (!entry.fee.iconFile.empty()) {
        nodes.ownIcon.setPicture(entry.fee.iconFile);
        nodes.ownNumber.setText(entry.fee.ownText);
    }
    nodes.stageType.hide();
    nodes.stageName.hide();
    if (nodes.decoration) {
        // Dropped first, so a reused row does not keep the decoration of its last entry. Whether
        // the new one is visible depends on its period, which updateBannerTimeInfo checks.
        nodes.decoration.removeAllChildren();
        if (!entry.decorationFile.empty())
            if (const ui::Element frame = ui::load(entry.decorationFile, nodes.decoration))
                frame.loop("FrameAnime");
    }
    // updateBannerTimeInfo can return early without touching the remaining time, so both parts are
    // reset here. A reused row would otherwise go on showing the last entry's time.
    nodes.own.hide();
    nodes.remaining.hide();
    updateBannerTimeInfo(entry, nodes);
}

// The light part of drawing a banner, run repeatedly for rows and floating copies. It reads the
// shared _now and _blinkPhase, so those two decide what all banners show.
void EventListbox::updateBannerTimeInfo(const EventBanners::EventData& entry, const EventBanners::Nodes& nodes)
{
    const bool hasFee = !entry.fee.iconFile.empty();
    const int64_t start = entry.startTime, end = entry.endOfSuccession;
    if (nodes.decoration)
        nodes.decoration.setVisible(entry.decorateStart <= _now && _now <= entry.decorateEnd);
    // The phase matters just to entries with a fee, which have holdings to alternate with. The
    // others go straight on to the time.
    if (hasFee && _blinkPhase == 2)
        return void(nodes.own.show());
    if (hasFee && _blinkPhase != 1)
        return void(nodes.own.hide());
    const auto noTime = [&] {
        nodes.remaining.hide();
        nodes.own.setVisible(hasFee);
    };
    // A period that ends no later than it starts has no time to count down, so the holdings take
    // its place if there is a fee.
    if (start >= end)
        return noTime();
    const int64_t left = end - _now;
    int64_t number = 0;
    int32_t unit = MESSAGE_UNDER_A_MINUTE;
    // The largest unit that is not zero wins, rounded down: 93784 seconds give 1 day, 7260 give 2
    // hours. With 59 seconds left, or after the end, the number stays 0 with the text for under a
    // minute.
    if (left >= 0) {
        if (const int64_t days = left / 86400; days > 0) {
            number = days;
            unit = MESSAGE_DAYS;
        } else if (const int64_t hours = left / 3600 % 24; hours > 0) {
            number = hours;
            unit = MESSAGE_HOURS;
        } else if (const int64_t minutes = left / 60 % 60; minutes > 0) {
            number = minutes;
            unit = MESSAGE_MINUTES;
        }
    }
    const std::string text = std::to_string(number);
    // Hours and minutes stay below 100, so just days can reach three digits. From 100 days on no
    // time is shown, while 99 still is.
    if (text.size() > 2)
        return noTime();
    // Written on every call that shows it, so that a banner on screen counts down.
    nodes.number.setText(text);
    nodes.unit.setText(messageText(unit));
    nodes.remaining.show();
    nodes.own.hide();
}

void EventListbox::setStageDataToItemCsb(const StageItems::Item& row, const StageItems::StageItemData& stage)
{
    showClearMark(row.clearStatus, stage.clearState);
    row.name.setText(stage.stageName);
    // A stage is priced either with an item icon or with a labelled number. Each branch hides the
    // other's node, because the reused row may have shown the other kind.
    if (!stage.fee.iconFile.empty()) {
        row.needNumber.setText(stage.fee.needText).setColor(stage.needColor);
        row.needIcon.setPicture(stage.fee.iconFile);
        row.needNode.show();
        row.staminaNode.hide();
    } else {
        row.staminaNumber.setText(stage.fee.needText).setColor(stage.needColor);
        row.stamina.setText(stage.fee.label);
        row.staminaNode.show();
        row.needNode.hide();
    }
}

void EventListbox::_makeFloatBanners()
{
    if (!_floatLayer)
        return;
    // Copies from an earlier opening are given back first, so the pool can be handed out from its
    // start. The rows must already be bound and _chosenEntry set.
    _releaseFloatBanners();
    const float layerHeight = _floatLayer->getContentSize().height;
    size_t next = 0;
    // Indexes, as the pool may grow on the way.
    std::vector<size_t> upper;
    for (int32_t index = 0; index < std::ssize(_entries); ++index) {
        if (!_entries[index].hasRow)
            continue;
        // Every listed row gets a copy; one more when the pool runs short.
        if (next == _floats.size())
            _addFloatBanner();
        if (_floatBanner(_floats[next++], index, layerHeight))
            upper.push_back(next - 1);
    }
    // Posed after the loop, since each copy's share depends on how many there are in all.
    _poseUpperBanners(std::move(upper));
}

// Every copy leaves the float layer, and is free for another row.
void EventListbox::_releaseFloatBanners()
{
    for (FloatBanners::Banner& copy : _floats) {
        // Leaving the tree does not destroy the nodes, so the pool can use them again without
        // loading the layout.
        copy.outer->removeFromParent();
        copy.holder->removeFromParent();
        copy.used = copy.pinned = false;
        copy.group = 0;
        copy.entryIndex = -1;
    }
}

// One more copy in the pool, shown as it is made.
void EventListbox::_addFloatBanner()
{
    _makeFloatBanner(_floats.emplace_back(), false);
}

// A copy of a banner for the float layer, whose button asks to go back once it swallows touches.
void EventListbox::_makeFloatBanner(FloatBanners::Banner& copy, bool hidden)
{
    // The outer node carries the movement inside the float container, and the holder carries the
    // picture. The holder may have another parent, so updateFloatBanners carries the position
    // over.
    copy.outer = Node::create();
    copy.holder = Node::create();
    if (hidden)
        copy.holder->setVisible(false);
    Node* layout = LayoutCache::createNode(CSB_BANNER);
    if (layout) {
        layout->setPosition(ROW_OFFSET);
        copy.holder->addChild(layout);
    }
    copy.nodes = _findBannerNodes(layout);
    if (auto* button = copy.nodes.button.as<Widget>()) {
        button->setSwallowTouches(false);
        // The handler keeps the button, not the copy, whose address may change when the pool
        // grows. A release counts just while the button swallows touches, and switching that off
        // again keeps a second release from asking twice.
        button->setOnTouch([this, button](TouchPhase phase) {
            if (phase != TouchPhase::Ended || !button->swallowsTouches())
                return;
            SoundUtils::playSe(SE_SYS_CANSEL);
            _backRequest = true;
            button->setSwallowTouches(false);
        });
    }
}

// The copy takes the row's place and hides the row: the chosen row and those above float up, the others down. Tells
// whether the copy is already pinned at the top.
bool EventListbox::_floatBanner(FloatBanners::Banner& copy, int32_t index, float layerHeight)
{
    EventBanners::EventData& entry = _entries[index];
    // Valid because _makeFloatBanners passes just entries that have a row.
    EventBanners::Banner& row = _bannerRows[entry.rowIndex];
    copy.used = true;
    copy.entryIndex = index;
    copy.fee = entry.fee;
    // With entry 3 chosen, entry 1 gets -2, entry 3 gets 0 and entry 5 gets 2, so the first two
    // join group 1 and the last group 2.
    copy.relativeIndex = index - _chosenEntry;
    copy.group = copy.relativeIndex <= 0 ? 1 : 2;
    copy.target = copy.group == 1 ? Vec2{0, layerHeight - BANNER_HEIGHT} : LOWER_TARGET;
    // Goes through world coordinates, because row and copy have different parents and the list may
    // be scrolled. The same point is the goal on the way back.
    copy.start = _floatLayer->toLocal(row.root->getParent()->toWorld(row.root->getPosition()));
    row.root->setVisible(false);
    setEventDataToBannerCsb(entry, copy.nodes);
    if (copy.nodes.layout)
        copy.nodes.layout->setScale(ROW_SCALE);
    copy.holder->setVisible(true);
    copy.outer->setPosition(copy.start);
    _floatContainer->addChild(copy.outer.get());
    // The small tolerance absorbs rounding from the conversion. A row scrolled partly past the top
    // starts higher than the target, is not pinned, and stays where it was, clipped by the layer.
    if (copy.group == 1 && copy.start.y <= copy.target.y + 0.01f) {
        copy.pinned = true;
        _upperContainer->addChild(copy.holder.get());
        copy.holder->setName("floatingFloat:Upper");
        return true;
    }
    if (copy.group == 1) {
        _floatContainer->addChild(copy.holder.get());
        copy.holder->setName("floatingFloat:Above");
    } else {
        // For a lower copy pinned means that it moves between its start and its target, as
        // updateFloatBanners moves just pinned copies.
        copy.pinned = true;
        _floatContainer->addChild(copy.holder.get());
        copy.holder->setName("floatingFloat:Lower");
    }
    return false;
}

// The chosen banner takes the full pinned pose; those further above shrink back towards the list's.
void EventListbox::_poseUpperBanners(std::vector<size_t> upper)
{
    // Sorting puts the copy nearest to the chosen row last, where the weight is greatest.
    std::ranges::sort(upper, {}, [this](size_t n) { return _floats[n].relativeIndex; });
    const auto count = static_cast<float>(upper.size());
    for (size_t k = 0; k < upper.size(); ++k) {
        // Three copies get the weights 0, 0.5 and 1. A single copy is given 1 directly, as the
        // formula would divide zero by zero.
        const float weight = upper.size() == 1 ? 1 : static_cast<float>(k) / (count - 1);
        FloatBanners::Banner& copy = _floats[upper[k]];
        copy.pinnedPose = copy.listPose + (Vec2{-6, -2} - copy.listPose) * weight;
        copy.pinnedScale = copy.listScale + (1 - copy.listScale) * weight;
    }
}

void EventListbox::updateFloatBanners()
{
    const float target = _stageMode ? 1.f : 0.f;
    // The step grows as the goal nears: about 0.14 of the way at distance 1 and 0.55 close to 0.
    // The distance must not exceed 1.2, or the power gets a negative base; _ease stays between 0
    // and 1, which ensures that.
    const float factor = std::pow((1.2f - std::abs(target - _ease)) / 1.2f, 0.75f) * 0.55f;
    _ease += (target - _ease) * factor;
    // The easing alone would just creep closer, so the last 0.005 is skipped. This lets the exact
    // comparison below end the animation.
    if (_skipAnimation || std::abs(target - _ease) < 0.005f)
        _ease = target;
    _animating = _ease != target;

    const auto copies = static_cast<int32_t>(_floats.size());
    for (FloatBanners::Banner& copy : _floats) {
        if (!copy.used || !copy.outer->getParent() || !copy.holder->isVisible())
            continue;
        if (copy.pinned) {
            // Going back uses the same movement with the start as its goal, so each copy returns
            // to the place of its row.
            const Vec2 goal = _stageMode ? copy.target : copy.start;
            const Vec2 position = copy.outer->getPosition();
            const Vec2 gap = goal - position;
            copy.outer->setPosition(_skipAnimation || (gap.x == 0 && gap.y == 0) ? goal : position + gap * factor);
            // Just the copies pinned at the top change pose and scale. Lower ones keep the list's
            // look while they slide.
            if (copy.holder->getParent() == _upperContainer && copy.nodes.layout) {
                copy.nodes.layout->setPosition(copy.listPose + (copy.pinnedPose - copy.listPose) * _ease);
                copy.nodes.layout->setScale(copy.listScale + (copy.pinnedScale - copy.listScale) * _ease);
            }
        }
        Node* parent = copy.holder->getParent();
        // The holder follows the outer node through world coordinates, since its parent may be the
        // upper container.
        if (parent)
            copy.holder->setPosition(parent->toLocal(_floatContainer->toWorld(copy.outer->getPosition())));
        // The chosen banner lies on top and the others fall behind with distance: among six copies
        // it gets 6, and one two rows away gets 4.
        copy.holder->setLocalZOrder(copies - std::abs(copy.relativeIndex));
        updateBannerTimeInfo(_entries[copy.entryIndex], copy.nodes);
    }
}
