/*
 * Builds the common surroundings of a screen from one set of options: dialog manager, menu bar,
 * back button and title band. placeChrome() runs the steps in a fixed order and collects the
 * pieces in a Chrome, which later steps read: the menu bar needs the dialog manager, and the
 * delayed title needs the band. Each piece goes under a holder node that comes from the options
 * or, failing that, from the layout by name. Two further functions name or preload the layout
 * files that these pieces use.
 */
#include "chrome/ScreenChrome.h"

#include "engine/layout/LayoutPreload.h"

#include "base/app/GameApp.h"
#include "chrome/MenuNode.h"
#include "chrome/MenuWindowNode.h"
#include "chrome/StatusBarNode.h"
#include "net/call/ServerAPICall.h"
#include "shell/scene/SceneBaseLayer.h"
#include "ui/chrome/BackButton.h"
#include "ui/chrome/ChromePreload.h"
#include "ui/chrome/TitleBand.h"
#include "ui/dialogs/BackStack.h"
#include "ui/dialogs/UtilDialogManager.h"
#include "ui/nodes/NodeUtils.h"

namespace ui {

namespace {

// Tests the optional, not the pointer inside it: a holder given as nullptr yields an Element
// around null, and only an absent one falls back to layout[name].
Element holder(const std::optional<engine::Node*>& given, const Element& layout, const char* name)
{
    return given ? Element(*given) : layout[name];
}

// Reads chrome.dialogs, so the dialog manager must be in place first. If the bar cannot be
// created, chrome.menu stays null and the rest of the screen is still built.
void placeMenu(Chrome& chrome, const Element& layout, const ChromeOptions& spec)
{
    MenuNode* menu = MenuNode::create();
    if (!menu)
        return;
    const ChromeHolders& holders = spec.holders;
    menu->setTouchManager(spec.lock);
    menu->setUtilDialog(chrome.dialogs);
    menu->windowParentNode = holder(holders.window, layout, "pq_Menuwindow");
    menu->isIconLongPress = spec.iconLongPress;
    // With an invitation wanted, inviteFirst picks either this call or the one after addChild(),
    // so the icon is set up once.
    if (spec.invite && spec.inviteFirst)
        menu->setupMultiInviteIcon(holder(holders.invite, layout, "pq_MultiInvite"));
    menu->setup();
    // Both are hidden until shown here.
    if (spec.menuBackground && menu->backgroundNode)
        menu->backgroundNode->setVisible(true);
    if (spec.statusBackground && menu->statusBarNode) {
        // StatusBarNode::setup() hides this node while the bar is being created, so it can be
        // shown only afterwards.
        if (engine::Node* background = static_cast<engine::Node*>(menu->statusBarNode)->tryFind("//status_bg_01"))
            background->setVisible(true);
    }
    holder(holders.menu, layout, "pq_MenuNode").addChild(menu);
    // The option is tested for presence, not for its value, so a z-order of 0 is applied too.
    if (MenuWindowNode* window = menu->getMenuWindowNode(); window && spec.menuWindowZ)
        window->setLocalZOrder(*spec.menuWindowZ);
    if (spec.invite && !spec.inviteFirst)
        menu->setupMultiInviteIcon(holder(holders.invite, layout, "pq_MultiInvite"));
    if (spec.rhythm)
        menu->playRhythmAnimation();
    chrome.menu = menu;
}

void placeBack(Chrome& chrome, engine::Node* screen, const Element& layout, const ChromeOptions& spec,
               const std::function<void()>& action)
{
    auto* back = BackButton::create();
    back->setup();
    back->setTouchManager(spec.lock);
    back->setTouchFunc(action);
    if (spec.backAt)
        back->setPosition(*spec.backAt);
    holder(spec.holders.back, layout, "pq_BackButtonNode").addChild(back);
    // The listener keeps its own copy of the action, because the reference parameter is gone by
    // the time a key is pressed. The comma runs the action and then returns true, whatever the
    // action did.
    if (spec.backKey)
        NodeUtils::addEventListenerBackKey(
            screen, [action] { return action(), true; }, SE_NONE);
    chrome.back = back;
}

void placeTitle(Chrome& chrome, const Element& layout, const ChromeOptions& spec)
{
    TitleBand* band = TitleBand::create();
    if (spec.title)
        band->setup(spec.title);
    else
        band->setup();
    // Must follow setup(), so that the given text replaces what setup() put there.
    if (!spec.titleText.empty())
        band->setTitleText(spec.titleText);
    const engine::Size safe = GameApp::getSafeAdjustSize();
    band->setPosition(spec.titleAt.value_or(engine::Vec2(safe.width, safe.height)));
    holder(spec.holders.title, layout, "pq_TitleBandNode").addChild(band);
    // A delay takes precedence over the entrance, which keeps the band from playing twice. Even a
    // delay of 0 seconds counts as given.
    if (spec.titleOnEntrance && !spec.titleDelay)
        band->setOnEnterTransitionFinished([band] { band->playAnim(); });
    chrome.title = band;
}

}  // namespace

Chrome placeChrome(engine::Node* screen, ServerAPICall* call, const Element& layout, const ChromeOptions& spec)
{
    Chrome chrome;
    if (spec.place)
        placeAtDesignOrigin(spec.placed ? spec.placed : screen);
    chrome.dialogs = spec.dialogs ? spec.dialogs
                                  : UtilDialogManager::createOn(holder(spec.holders.dialogs, layout, "pq_DialogNode"),
                                                                spec.lock, spec.dialogsUseCall ? call : nullptr);
    if (spec.menu)
        placeMenu(chrome, layout, spec);
    // The stack wins when both it and spec.back are set. The lambda copies just the pointer, so
    // the stack has to live as long as the button and the key listener.
    if (spec.backStack)
        placeBack(chrome, screen, layout, spec, [stack = spec.backStack] { stack->press(); });
    else if (spec.back)
        placeBack(chrome, screen, layout, spec, spec.back);
    if (spec.title || !spec.titleText.empty())
        placeTitle(chrome, layout, spec);
    if (spec.windowHolderZ)
        holder(spec.holders.window, layout, "pq_Menuwindow").setZOrder(*spec.windowHolderZ);
    if (spec.dialogHolderZ)
        holder(spec.holders.dialogs, layout, "pq_DialogNode").setZOrder(*spec.dialogHolderZ);
    if (call)
        call->setParentNode(screen, spec.callZ);
    // The timer runs on the screen and holds a bare pointer, so the band must stay in the tree
    // until it has fired.
    if (TitleBand* band = chrome.title; band && spec.titleDelay)
        screen->scheduleOnce("title band", *spec.titleDelay, [band](float) { band->playAnim(); });
    return chrome;
}

void Chrome::playTitle() const
{
    if (title)
        title->playAnim();
}

// Menu files come first, then those of the dialogs. A name that both lists contain appears twice,
// as nothing here removes duplicates.
std::vector<std::string> chromeLayouts()
{
    std::vector<std::string> files = MenuNode::precreateCsbFilename();
    std::ranges::copy(UtilDialogManager::precreateCsbFilename(), std::back_inserter(files));
    return files;
}

// Works from a fixed list and does not ask chromeLayouts(), so a layout that the chrome starts to
// use must be added here by hand.
void preloadChrome()
{
    for (const char* file :
         {MenuNode::CSB_FILE_NAME, MenuNode::CSB_FILE_NAME_MULTI_INVITE, MenuWindowNode::CSB_FILE_NAME,
          StatusBarNode::CSB_FILE_NAME, "menu/00_common/ui_00_TitleBand_1.csb"})
        engine::preloadLayout(file);
}

Chrome placeChrome(SceneBaseLayer* layer, const Element& layout, const ChromeOptions& spec)
{
    return placeChrome(layer, layer->getServerAPICall(), layout, spec);
}

}  // namespace ui
