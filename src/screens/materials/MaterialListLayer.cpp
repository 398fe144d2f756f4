/*
 * Fills two tabs with item icons and leads from them to detail dialogs or out of the scene. Setup
 * finds the layout's nodes, sorts the item table into two entry lists, creates an icon per entry
 * and then places the icons once the inner heights are known. Taps go through a shared check that
 * tells them from drags. The scene can be left by the back key or by update, which watches the
 * material detail for a chosen stage; both use the _leaving flag, so that one departure rules out
 * the other.
 */
#include "screens/materials/MaterialListLayer.h"

#include "base/sound/SoundUtils.h"
#include "chrome/MenuNode.h"
#include "data/account/AccountData.h"
#include "data/master/ConstData.h"
#include "data/master/MasterTables.h"
#include "data/master/records/ItemRecords.h"
#include "engine/actions/Actions.h"
#include "engine/events/Listeners.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/ScrollView.h"
#include "shell/intents/LocalMapIntent.h"
#include "shell/scene/Leave.h"
#include "ui/Ui.h"
#include "ui/dialogs/DialogIconDetail.h"
#include "ui/dialogs/DialogMaterialDetail.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/icons/objects/ItemIconNode.h"
#include "ui/icons/objects/MaterialIconNode.h"
#include "ui/lists/ListGrid.h"
#include "ui/nodes/LayoutCache.h"
#include "ui/nodes/NodeUtils.h"
#include "ui/touch/ScreenTouches.h"

#include <fmt/format.h>

#include <algorithm>

using namespace engine;

namespace {

constexpr int32_t COLUMNS = 5;
// Centre of the first column. With a pitch of 114 the five centres lie at 62, 176, 290, 404 and
// 518.
constexpr float FIRST_X = 62;
constexpr float TOP_GAP = 52 + 10;
constexpr float BOTTOM_GAP = 10;
// Five icons a row, the first row's centres a top gap below the list's top, a bottom gap below the last row's.
constexpr ui::ListGrid ICON_GRID{.lines = COLUMNS,
                                 .pitch = {MaterialListLayer::PITCH, MaterialListLayer::PITCH},
                                 .first = {FIRST_X, TOP_GAP},
                                 .extra = BOTTOM_GAP,
                                 .fillView = true};

std::string countText(int32_t count)
{
    return fmt::format("*{}", count);
}

}  // namespace

MaterialListLayer::MaterialListLayer() = default;
MaterialListLayer::~MaterialListLayer() = default;

bool MaterialListLayer::initWithIntent(const Intent* intent, Object* setting)
{
    if (!SceneBaseLayer::initWithIntent(intent, setting))
        return false;
    LayoutCache::loadData(CSB_FILE_NAME, LAYOUT_PRIORITY);
    _root = LayoutCache::createNodeAndTimeline(CSB_FILE_NAME);
    if (!_root)
        return false;
    addChild(_root);
    initializePart();

    _materialDetail = ui::addDialog<DialogMaterialDetail>({this, 100}, nullptr, &_touchManager);
    _iconDetail = ui::addDialog<DialogIconDetail>({this, 100}, &_touchManager);

    ui::Element layout(_root);
    _chrome = ui::placeChrome(this, layout,
                              {.lock = &_touchManager,
                               .callZ = 1,
                               .menuBackground = true,
                               .rhythm = true,
                               .backStack = &_back,
                               .title = MESSAGE_TITLE,
                               .titleOnEntrance = false});
    // The back key tries the material detail first, then the icon detail, and leaves the scene if
    // neither had something to close. It is ignored once _leaving is set.
    _back.ignoreWhile([this] { return _leaving; })
        .sound()
        .closeWith([this] { return _materialDetail && _materialDetail->closeSomething(); })
        .closeWith([this] { return _iconDetail && _iconDetail->closeSomething(); })
        .leave([this] {
            // Set before the scene is left, so that neither another press nor update can start a
            // second departure.
            _leaving = true;
            unscheduleUpdate();
            ui::leave(SCENE_IROIRO);
        });
    ui::listenToTouches(this, &_touchManager, {.whileUnlocked = true});
    // The chrome was told not to play the title on entrance, so it is played from here after
    // TITLE_DELAY.
    runAction(act::sequence({act::delay(TITLE_DELAY), act::call(guarded(this, [this] { _chrome.playTitle(); }))}));
    scheduleUpdate();
    return true;
}

// A new tab needs a case here and in the two functions below, and a place in the loop of
// initializePart. The null result must not reach initializeTabPart, which appends the name to a
// std::string.
const char* MaterialListLayer::getTabPartTabNodeName(eTab tab)
{
    switch (tab) {
    case TAB_MATERIAL: return "pq_MaterialTab";
    case TAB_OTHER: return "pq_OtherTab";
    }
    return nullptr;
}

const char* MaterialListLayer::getTabPartButtonName(eTab tab)
{
    switch (tab) {
    case TAB_MATERIAL: return "pq_MaterialButton";
    case TAB_OTHER: return "pq_OtherButton";
    }
    return nullptr;
}

const char* MaterialListLayer::getTabPartScrollViewName(eTab tab)
{
    switch (tab) {
    case TAB_MATERIAL: return "pq_MaterialTab/pq_MaterialScrollView";
    case TAB_OTHER: return "pq_OtherTab/pq_OtherScrollView";
    }
    return nullptr;
}

// The order matters: the nodes are found first, then the entries collected, then the icons created
// in their scroll views, and last everything is placed by renew.
void MaterialListLayer::initializePart()
{
    for (const eTab tab : {TAB_MATERIAL, TAB_OTHER}) {
        TabPart part;
        initializeTabPart(tab, part);
        _tabParts[tab] = part;
    }

    const AccountData* account = AccountData::getInstance();
    for (const ItemDataBase& item : ConstData::getInstance()->tables().items) {
        // Passes over the unlisted effect type, items the account does not know and items not
        // flagged for display. A known item of which none is left still gets an entry, with the
        // count 0.
        if (item.effect_type == UNLISTED_EFFECT || !account->isKnownItem(item.item_id) || item.display_flg != 1)
            continue;
        // Counts are capped here, so 1500 held items appear as 999 both on the icon and in the
        // icon detail.
        const Entry entry{.itemId = item.item_id, .count = std::min(account->getItemHaveNum(item.item_id), MOST_SHOWN)};
        (item.effect_type == MATERIAL_EFFECT ? _materials : _others).push_back(entry);
    }

    initializeMaterialTab(static_cast<int32_t>(_materials.size()), _tabParts[TAB_MATERIAL]);
    if (Button* button = _tabParts[TAB_MATERIAL].button) {
        button->setEnabled(false);
        button->setBright(false);
    }
    initializeOtherTab(static_cast<int32_t>(_others.size()), _tabParts[TAB_OTHER]);
    renew();
    // _currentTab starts at -1, so this first call gets past the check for an unchanged tab and
    // sets the visibility of both.
    setTab(TAB_OTHER);
}

// Nodes that the layout lacks stay null in the part, and the later steps test for that.
void MaterialListLayer::initializeTabPart(eTab tab, TabPart& part)
{
    part.tab = _root->tryFind<Node>(std::string("//") + getTabPartTabNodeName(tab));
    part.button = NodeUtils::findChild<Button>(_root, getTabPartButtonName(tab));
    part.scrollView = _root->tryFind<ScrollView>(std::string("//") + getTabPartScrollViewName(tab));
    if (part.button) {
        // The callback captures the tab and not the part, because the part is a local of the
        // caller that is copied into _tabParts afterwards.
        part.button->setOnTouch([this, tab](TouchPhase phase) {
            if (phase == TouchPhase::Ended && _currentTab != tab) {
                SoundUtils::playSe(SE_SYS_KIRIKAE);
                setTab(tab);
            }
        });
    }
    if (ScrollView* view = part.scrollView) {
        view->setDirection(ScrollView::Direction::Vertical);
        view->setBarEnabled(true);
        view->setBarAutoHide(false);
        view->getBarStyle().width = 8;
        view->getBarStyle().fromCorner = {14, 14};
        view->scrollToTop();
        // The outer height, kept apart from the inner one, which renewTabPart changes.
        part.viewHeight = view->getContentSize().height;
    }
}

void MaterialListLayer::_openOnTap(Widget* button, TouchPhase phase, const std::function<void()>& open)
{
    if (phase != TouchPhase::Ended || !button)
        return;
    // Compares the straight distance between press and release, with the limit itself excluded. A
    // move of 20 by 30 is about 36 and opens; one of 24 by 32 is exactly 40 and does not.
    const Vec2 moved = button->getTouchEndPosition() - button->getTouchBeganPosition();
    if (std::hypot(moved.x, moved.y) < TAP_SLACK)
        open();
}

// Creates the icons without placing them; renew does that. The count is stored even when there is
// no scroll view, and the entries then keep a null icon.
void MaterialListLayer::initializeMaterialTab(int32_t count, TabPart& part)
{
    part.count = count;
    if (!part.scrollView)
        return;
    for (Entry& entry : _materials) {
        auto* icon = MaterialIconNode::create();
        part.scrollView->addChild(icon);
        icon->setup(entry.itemId);
        icon->setParameterText(countText(entry.count));
        if (Widget* button = icon->getButton()) {
            // Lets the touch go on to the scroll view as well, so the list can be dragged from an
            // icon. This is why the handler has to tell a tap from a drag.
            button->setSwallowTouches(false);
            // The id is copied, so the handler does not depend on the entry staying where it is in
            // the vector.
            button->setOnTouch([this, itemId = entry.itemId](Widget* touched, TouchPhase phase) {
                _openOnTap(touched, phase, [this, itemId] {
                    _materialDetail->setArg(itemId, false, false);
                    _materialDetail->openDialog();
                });
            });
        }
        entry.icon = icon;
    }
}

void MaterialListLayer::initializeOtherTab(int32_t count, TabPart& part)
{
    part.count = count;
    if (!part.scrollView)
        return;
    for (Entry& entry : _others) {
        auto* icon = ItemIconNode::create();
        part.scrollView->addChild(icon);
        icon->setup(ServerObjectType_Item, entry.itemId);
        icon->setEnableOptionNodeDraw(true);
        icon->setEnableOptionParameterDraw(true);
        icon->setEnableOptionRemainNumberDraw(false);
        icon->setEnableOptionNewMarkDraw(false);
        icon->setOptionParameterText(countText(entry.count));
        if (Widget* button = icon->getButton())
            button->setSwallowTouches(false);
        // Passes the capped count on to the detail, whereas the material detail is given the id
        // without a count.
        icon->setupIconButtonTouchEventListener(
            [this, itemId = entry.itemId, held = entry.count](Widget* touched, TouchPhase phase) {
                _openOnTap(touched, phase, [this, itemId, held] {
                    _iconDetail->setArg(DialogIconDetail::TYPE_ITEM, itemId, held, false);
                    _iconDetail->openDialog();
                });
            });
        entry.icon = icon;
    }
}

float MaterialListLayer::innerHeightFor(int32_t count, float viewHeight)
{
    return ICON_GRID.lengthFor(count, viewHeight);
}

void MaterialListLayer::renewTabPart(TabPart& part)
{
    if (!part.scrollView)
        return;
    const Size size = part.scrollView->getInnerSize();
    // The width is kept. The height is worked out from the outer height and not from the current
    // inner one, so repeated calls give the same result.
    part.scrollView->setInnerSize({size.width, innerHeightFor(part.count, part.viewHeight)});
    part.scrollView->scrollToTop();
}

void MaterialListLayer::setIconPosition(Node* node, float innerHeight, int32_t index)
{
    node->setPosition(ICON_GRID.position(index, innerHeight, 0));
}

// Sets the inner heights of both tabs before placing icons, because the positions are worked out
// from those heights. Placing first would leave the icons where the old height put them.
void MaterialListLayer::renew()
{
    for (auto& [tab, part] : _tabParts)
        renewTabPart(part);
    const auto place = [](std::vector<Entry>& entries, const TabPart& part) {
        if (!part.scrollView)
            return;
        const float innerHeight = part.scrollView->getInnerSize().height;
        int32_t index = 0;
        for (Entry& entry : entries) {
            // The index advances just for entries with an icon, so a missing one leaves no hole in
            // the grid.
            if (entry.icon)
                setIconPosition(entry.icon, innerHeight, index++);
        }
    };
    place(_materials, _tabParts[TAB_MATERIAL]);
    place(_others, _tabParts[TAB_OTHER]);
}

void MaterialListLayer::setTab(eTab tab)
{
    if (_currentTab == tab)
        return;
    _currentTab = tab;
    // Goes through both parts, so showing one tab hides the other.
    for (auto& [partTab, part] : _tabParts) {
        if (part.tab)
            part.tab->setVisible(partTab == tab);
    }
}

void MaterialListLayer::update(float dt)
{
    SceneBaseLayer::update(dt);
    // The dialog does not call back about a chosen stage, so its state is asked for on each
    // update.
    if (_leaving || !_materialDetail || !_materialDetail->isStageChosen())
        return;
    _leaving = true;
    unscheduleUpdate();
    // The chosen stage travels in the intent as backToStageId, so it has to be read from the
    // dialog before the scene is left.
    const Intent next = LocalMapIntent{.backToStageId = _materialDetail->getChosenStageId()}.toIntent();
    ui::leave(SCENE_LOCAL_MAP, &next);
}
