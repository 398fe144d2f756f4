/*
 * Builds a scrolling list of shop rows over a loaded layout and runs the screen as a step machine.
 * initWithIntent lays out the list, back handling, touch cover and store dialog, then schedules
 * update, which drives the steps every frame. Row touches and the back action don't change the
 * step themselves: they leave a request in _steps, which the Input step picks up. From there the
 * path goes to the store dialog and back to Input, or out to another scene. The counts on the rows
 * come from the account's user data, and _shownDisks remembers the disk count they were last
 * filled with.
 */
#include "screens/portal/ShopPortalLayer.h"

#include "base/app/GameApp.h"
#include "base/sound/SoundUtils.h"
#include "chrome/MenuNode.h"
#include "data/account/AccountData.h"
#include "data/account/records/UserData.h"
#include "engine/events/Listeners.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/ScrollView.h"
#include "net/call/ServerAPICall.h"
#include "parts/shop/DialogShop.h"
#include "shell/intents/DiamondTradeIntent.h"
#include "shell/intents/MedalTradeIntent.h"
#include "shell/intents/ShopPortalIntent.h"
#include "shell/scene/Leave.h"
#include "shell/scene/LeaveStep.h"
#include "ui/Ui.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/lists/ListGrid.h"
#include "ui/nodes/LayoutCache.h"
#include "ui/pemo/nodes/NodeHelpers.h"
#include "ui/pemo/text/Formats.h"
#include "ui/pemo/touch/TouchCovers.h"
#include "ui/touch/ScreenTouches.h"

#include <algorithm>

using namespace engine;

namespace {

constexpr float ROW_MARGIN = 10;
constexpr float FIRST_ROW_RISE = 64;
constexpr float LABEL_SHIFT = 280;

// The clamp comes before the cast because a negative count turned into uint64_t would become a
// huge number. So -5 shows as 0, and 120000 as 99999.
std::string countText(int32_t count)
{
    // Grouped as the status bar writes the same disks above the rows.
    return Pemo::getAmountOfPropertyString(static_cast<uint64_t>(std::clamp(count, 0, ShopPortalLayer::MOST_SHOWN)));
}

}  // namespace

ShopPortalLayer::ShopPortalLayer() = default;
ShopPortalLayer::~ShopPortalLayer() = default;

int32_t ShopPortalLayer::backSceneFrom(const Intent* intent)
{
    return ShopPortalIntent::readFrom(intent).backScene.value_or(SCENE_HOME);
}

// Returns false if the base class fails or the layout can't be created, in both cases before
// anything is attached to the scene. The list must be built after _root exists, since _buildList
// looks its nodes up there.
bool ShopPortalLayer::initWithIntent(const Intent* intent, Object* setting)
{
    if (!SceneBaseLayer::initWithIntent(intent, setting))
        return false;
    _connecting.setup(getServerAPICall(), 3);
    _values.backwardScene = backSceneFrom(intent);
    LayoutCache::loadData(CSB_FILE_NAME, LAYOUT_PRIORITY);
    _root = LayoutCache::createNode(CSB_FILE_NAME);
    if (!_root)
        return false;
    addChild(_root);
    const ui::Element layout(_root);

    if (Node* little = layout.optional("//ScrollView_Little").get())
        little->setVisible(false);
    _buildList();

    _chrome = ui::placeChrome(this, layout,
                              {.lock = &_touchManager,
                               .dialogsUseCall = false,
                               .statusBackground = false,
                               .menuWindowZ = ui::MENU_WINDOW_Z,
                               .dialogHolderZ = ui::DIALOG_Z,
                               .backStack = &_back,
                               .title = MESSAGE_TITLE,
                               .titleOnEntrance = false});
    if (_chrome.menu)
        _chrome.menu->setDrawMailMissionNewsButton(false);
    ui::listenToTouches(this, &_touchManager, {.firstFinger = true, .release = ui::Release::Always});
    // Back goes to the store dialog first, and leaving is requested only when that had nothing to
    // close. The null check matters because _shop is created further down.
    _back.sound().closeWith([this] { return _shop && _shop->closeSomething(); }).leave([this] {
        _steps.request(State::Leave);
    });

    _touchproof = Pemo::Touchproof::create();
    addChild(_touchproof, 1000);
    _touchproof->setup();
    _touchproof->activate();
    // _opened is what the WaitOpening step waits for, so the touch cover stays active until the
    // enter transition has finished.
    setOnEnterTransitionFinished(guarded(this, [this] {
        _chrome.playTitle();
        _opened = true;
    }));

    _shop = ui::addDialog<DialogShop>(layout["pq_DialogNode"], nullptr, &_touchManager, getServerAPICall());
    // The rows were filled in _buildList, so this is the count they already show. Starting from 0
    // would make the first Input step refresh every row of an account that holds disks.
    _shownDisks = AccountData::getInstance()->getUserData().disks;
    scheduleUpdate();
    return true;
}

// The big list, as wide as the screen, with its rows.
void ShopPortalLayer::_buildList()
{
    _list = ui::Element(_root).find<ScrollView>("//ScrollView_Big");
    // Without the list there is no clip panel, row root or row; update checks both pointers before
    // it moves the rows.
    if (!_list)
        return;
    _touchpad.setUiParts(_list);
    _touchpad.vertical = true;
    _touchpad.loop = false;
    _touchpad.engineInertia = true;
    // The weak reference lets the closure notice that the list is gone, in which case it reports
    // the touchpad as blocked.
    _touchpad.blocked = [list = Weak<ScrollView>(_list)] { return !list || !Pemo::isVisibleNode(list.get()); };
    _list->setDirection(ScrollView::Direction::Vertical);
    _list->setBarEnabled(true);
    // The list reaches across the whole screen, however wide.
    const Size before = _list->getContentSize();
    const Size visible = GameApp::getVisibleSize();
    _list->setContentSize({visible.width, before.height});
    const Vec2 anchor = _list->getAnchorPoint();
    // Widening a node moves its left edge away from the anchor, and this offset brings the rows
    // back to their old place. With a list 960 wide, a screen 1136 wide and an anchor of 0.5, the
    // left edge moves 88 to the left, so _offsetX is 88. The scroll bar gets the remaining share
    // on the right, 176 * 0.5 = 88.
    _offsetX = (visible.width - before.width) * anchor.x;
    _offsetY = 0;
    Pemo::setupScrollbar(_list, {(visible.width - before.width) * (1 - anchor.x), 0});
    _addRows();
}

// The rows sit beside the list, in a clipping panel of their own that covers it; their root follows the list's
// container every frame, so they scroll with it.
void ShopPortalLayer::_addRows()
{
    auto* clip = Panel::create();
    clip->setName("GeneratedLayout");
    clip->setClippingEnabled(true);
    clip->setPosition(_list->getPosition());
    clip->setAnchorPoint(_list->getAnchorPoint());
    clip->setContentSize(_list->getInnerSize());
    clip->setVisible(true);
    // The panel covers the list, so it must let touches through for the list to be scrolled.
    clip->setSwallowTouches(false);
    _list->getParent()->addChild(clip);
    // Cutting off the rows is the new panel's work, as they are not children of the list.
    _list->setClippingEnabled(false);
    _clip = clip;
    _rowRoot = Node::create();
    _rowRoot->setName("Generated_rootInParentLayout");
    _clip->addChild(_rowRoot);

    // The container is never shorter than the list, so the first row hangs from its top.
    const std::vector<int32_t> types{ARTICLE_MEDAL, ARTICLE_STORE};
    // With an _offsetX of 88 and an _offsetY of 0, the first row gets x = 88 + 10 = 98 and y = 138
    // - 64 = 74. The rows lie one ROW_HEIGHT apart.
    const ui::ListGrid rows{.pitch = {0, ROW_HEIGHT},
                            .first = {_offsetX + ROW_MARGIN, ROW_HEIGHT - FIRST_ROW_RISE - _offsetY},
                            .extra = ROW_MARGIN,
                            .fillView = true};
    ui::ListFiller(_list, rows).fill(std::ssize(types), [&](int32_t n, Vec2 at) { _addArticle(types[n], at); });
    // Sets the same position that update copies every frame, so the rows stand right even before
    // the first update.
    _rowRoot->setPosition(_list->getInnerPosition());
    _touchpad.setSelectedValue(0);
}

// Nests a row as holder, inner, label. The holder carries the place in the list and the drawing
// order, inner is handed to the button animation, and the label is the loaded layout. If the
// layout can't be created, the row is left out and nothing is added to _articles.
void ShopPortalLayer::_addArticle(int32_t type, Vec2 position)
{
    const char* file = type == ARTICLE_MEDAL   ? CSB_FILE_NAME_MEDAL
                       : type == ARTICLE_STORE ? CSB_FILE_NAME_DIAMOND
                                               : CSB_FILE_NAME_EXCHANGE;
    Node* label = LayoutCache::createNode(file);
    if (!label)
        return;
    Node* inner = Node::create();
    inner->setName("namelessNode");
    // The two shifts cancel, so the label still stands at the holder's position. Only the origin
    // of inner moves 280 to the right, and a scale applied to inner works around that point.
    inner->setPosition({LABEL_SHIFT, 0});
    label->setPosition({-LABEL_SHIFT, 0});
    inner->addChild(label);
    Node* holder = Node::create();
    holder->setName("namelessNode");
    holder->setPosition(position);
    holder->addChild(inner);
    _rowRoot->addChild(holder);

    Article article{.type = type, .label = label, .holder = holder};
    if (auto* button = ui::Element(label).find<Widget>("//Button_1")) {
        // The article is captured by value. A reference into _articles would dangle once a later
        // push_back made the vector reallocate.
        Pemo::setCommonDesignButtonScalingAnimationAndAddTouchEvent(
            button, inner, nullptr,
            [this, article](Widget*, TouchPhase phase) { return _onArticleTouch(article, phase); });
    }
    _articles.push_back(article);
    updateInfo(_articles.back(), true);
}

// Handles the touches of a row's button. The beginning of a touch only marks the row, which update
// then brings to the front; the end of it makes the request, provided the touchpad reports that it
// was stilling.
bool ShopPortalLayer::_onArticleTouch(const Article& article, TouchPhase phase)
{
    if (_navigating)
        return false;
    if (phase == TouchPhase::Began)
        _touchedHolder = article.holder;
    if (phase == TouchPhase::Ended && _touchpad.wasStilling()) {
        SoundUtils::playSe(SE_SYS_OK);
        switch (article.type) {
        case ARTICLE_STORE: _steps.request(State::OpenShop); break;
        case ARTICLE_EXCHANGE:
            _steps.request(State::ToExchange);
            // Nothing here clears this flag again, so the rows take no more touches once a scene
            // change is requested. The store leaves it unset because the screen returns to Input
            // after the dialog closes.
            _navigating = true;
            break;
        case ARTICLE_MEDAL:
            _steps.request(State::ToMedals);
            _navigating = true;
            break;
        }
    }
    return true;
}

void ShopPortalLayer::updateInfo(Article& article, bool firstTime)
{
    const ui::Element label(article.label);
    const UserData& user = AccountData::getInstance()->getUserData();
    // Picture, caption and touch settings don't change while the row lives, so a later refresh
    // rewrites only the counts below.
    if (firstTime) {
        if (article.type != ARTICLE_EXCHANGE) {
            for (const char* hidden : {"//pq_itemicon/StrengthenNode", "//pq_itemicon/OptionNode",
                                       "//pq_itemicon/pq_Icon_Exclamation", "//pq_itemicon/pq_UnselectedText"})
                label.optional(hidden).hide();
            label["//pq_itemicon/ItembaseNode/pq_item"].setPicture(article.type == ARTICLE_MEDAL ? MEDAL_PICTURE
                                                                                                 : DISK_PICTURE);
        }
        label["//Node/pq_text"].setMessage(article.type == ARTICLE_MEDAL   ? MESSAGE_MEDAL_ROW
                                           : article.type == ARTICLE_STORE ? MESSAGE_STORE_ROW
                                                                           : MESSAGE_EXCHANGE_ROW);
        Pemo::disableAllSwallowers(article.label);
    }
    // Each kind of row has its own layout file, so the same disk count sits under a different node
    // name in the store row and the exchange row.
    switch (article.type) {
    case ARTICLE_MEDAL:
        label["//GoldNode/pq_num"].setText(countText(user.currency_gold));
        label["//SilverNode/pq_num"].setText(countText(user.currency_silver));
        label["//BronzeNode/pq_num"].setText(countText(user.currency_bronze));
        break;
    case ARTICLE_STORE: label["//DiamondNode_0/pq_num"].setText(countText(user.disks)); break;
    case ARTICLE_EXCHANGE: label["//DiamondNode/pq_num"].setText(countText(user.disks)); break;
    }
}

// Performs one step. The start runs from WaitOpening through WaitFrame and Unblock to Input, where
// the screen rests. The store makes a loop through WaitShop, ShopClosed and Return, while the
// other requests end in Left.
void ShopPortalLayer::_step(State state)
{
    switch (state) {
    case State::WaitOpening:
        if (_opened)
            _steps.go(State::WaitFrame);
        return;
    case State::WaitFrame:
        // Holds the cover until some time has been counted in this step.
        if (_steps.time() > 0)
            _steps.go(State::Unblock);
        return;
    case State::Unblock: _touchproof->deactivate(); return _steps.go(State::Return);
    case State::Return: return _steps.go(State::Input);
    case State::Input: {
        // Leave is asked for first, so going back takes precedence over opening a row.
        for (const State wanted : {State::Leave, State::OpenShop, State::ToMedals, State::ToExchange}) {
            if (_steps.take(wanted))
                return _steps.go(wanted);
        }
        _steps.dropRequest();
        const int32_t disks = AccountData::getInstance()->getUserData().disks;
        // A changed disk count refreshes all rows, so the medal counts are read anew along with
        // it. Comparing first avoids rewriting the texts on every idle frame.
        if (disks != _shownDisks) {
            _shownDisks = disks;
            for (Article& article : _articles)
                updateInfo(article, false);
        }
        return;
    }
    case State::OpenShop:
        _shop->closedFunc = [this] { _shopOpen = false; };
        _shop->closeButtonFunc = [] { SoundUtils::playSe(SE_SYS_CANSEL); };
        // Raised before the dialog opens: if closedFunc ran during openDialog, its false would
        // otherwise be overwritten and WaitShop would never end.
        _shopOpen = true;
        _shop->openDialog();
        return _steps.go(State::WaitShop);
    case State::WaitShop:
        if (!_shopOpen)
            _steps.go(State::ShopClosed);
        return;
    case State::ShopClosed: return _steps.go(State::Return);
    case State::ToExchange: {
        // Names this screen as the one to go back to, so the next scene can lead here again.
        const Intent next = DiamondTradeIntent{.backwardScene = SCENE_SHOP_PORTAL}.toIntent();
        return ui::leaveStep(_steps, State::Left, SCENE_DIAMOND_TRADE, &next);
    }
    case State::ToMedals: {
        const Intent next = MedalTradeIntent{.backScene = SCENE_SHOP_PORTAL}.toIntent();
        return ui::leaveStep(_steps, State::Left, SCENE_MEDAL_TRADE, &next);
    }
    case State::Leave: return ui::leaveStep(_steps, State::Left, static_cast<eSceneID>(_values.backwardScene));
    // The last step: the cover goes back on and no further step is chosen, so requests are no
    // longer taken.
    case State::Left: _touchproof->activate(); return;
    // The machine starts in None, which has no case of its own and enters the sequence here.
    default: return _steps.go(State::WaitOpening);
    }
}

void ShopPortalLayer::update(float dt)
{
    _connecting.update(dt);
    _steps.run(dt, [this](State state) { _step(state); });
    _touchpad.update(dt);
    // Copied after the touchpad's update, so a scroll made there moves the rows in the same frame.
    if (_rowRoot && _list)
        _rowRoot->setPosition(_list->getInnerPosition());
    // The comparison with _frontHolder keeps the order from climbing every frame. The first
    // touched row gets 1, the next different one 2, so the latest lies on top.
    if (_touchedHolder && _touchedHolder != _frontHolder) {
        // The touched row is drawn above the others. Moving it in the tree would take its touch away, so it climbs
        // by its order among its brothers.
        _frontHolder = _touchedHolder;
        _frontHolder->setLocalZOrder(++_frontOrder);
    }
}
