#pragma once

#include "engine/base/Geometry.h"
#include "ui/nodes/Element.h"

#include <functional>
#include <optional>
#include <string>

class BackButton;
class MenuNode;
class SceneBaseLayer;
class ServerAPICall;
class TitleBand;
class TouchManager;
class UtilDialogManager;

namespace ui {

class BackStack;

/// The z-orders at which most screens put the menu window among its holder's children, or its holder in the layout,
/// and the dialog holder over it.
constexpr int32_t MENU_WINDOW_Z = 100;
constexpr int32_t DIALOG_Z = 101;

/// Where the pieces go. Each that is not given is the layout's node of the usual name: "pq_DialogNode",
/// "pq_MenuNode", "pq_Menuwindow", "pq_MultiInvite", "pq_BackButtonNode" and "pq_TitleBandNode". A null one is
/// taken as it is: the dialog manager and the menu window then hold their layers themselves.
struct ChromeHolders {
    std::optional<engine::Node*> dialogs;
    std::optional<engine::Node*> menu;
    std::optional<engine::Node*> window;
    std::optional<engine::Node*> invite;
    std::optional<engine::Node*> back;
    std::optional<engine::Node*> title;
};

/// What a screen wants around its layout.
struct ChromeOptions {
    TouchManager* lock = nullptr;
    /// The node that is placed at the design area's origin; the screen itself when null.
    engine::Node* placed = nullptr;
    /// False for a screen that is placed already, such as a dialog over one.
    bool place = true;
    /// The call object's overlay and error dialog go on the screen at this z-order.
    int32_t callZ = 0;
    /// The dialog manager sends its requests on the screen's call.
    bool dialogsUseCall = true;
    /// The screen's own manager, in place of a new one.
    UtilDialogManager* dialogs = nullptr;
    ChromeHolders holders;

    bool menu = true;
    /// Without an invitation icon.
    bool invite = true;
    /// The icon is placed before the bar is set up, at its default place.
    bool inviteFirst = false;
    /// Shows the bar's own background, and the status bar's; each is hidden otherwise.
    bool menuBackground = false;
    bool statusBackground = true;
    /// A long press on a reward icon opens its detail.
    bool iconLongPress = true;
    /// The bar pulses to the music.
    bool rhythm = false;
    /// Of the menu window among its holder's children.
    std::optional<int32_t> menuWindowZ;
    /// Of the window holder and of the dialog holder in the layout.
    std::optional<int32_t> windowHolderZ;
    std::optional<int32_t> dialogHolderZ;

    /// The back button and the back key, which plays no sound of its own; neither when empty.
    std::function<void()> back;
    /// The same for a screen whose back press is its stack: the button and the key press it.
    const BackStack* backStack = nullptr;
    /// For a screen that hears the key through its own handler.
    bool backKey = true;
    std::optional<engine::Vec2> backAt;

    /// A system message for the title band, or one of TitleBand's types; no band when 0 and no text.
    int32_t title = 0;
    /// Shown in place of the message.
    std::string titleText;
    /// Where the band stands in its holder; by default the safe area's corner.
    std::optional<engine::Vec2> titleAt;
    /// The band plays when the screen's entrance ends; otherwise after titleDelay, or when the screen plays it.
    bool titleOnEntrance = true;
    /// Seconds from the placing to the band's playing, in place of the entrance's end.
    std::optional<float> titleDelay;
};

/// The pieces that were made; each is null when the options asked for none. They belong to the tree.
struct Chrome {
    UtilDialogManager* dialogs = nullptr;
    MenuNode* menu = nullptr;
    BackButton* back = nullptr;
    TitleBand* title = nullptr;

    /// Plays the title band, if there is one: for a screen that plays it at a moment of its own.
    void playTitle() const;
};

/// Places a screen on the design area and builds its dialog manager, menu bar, back button and back key, title band
/// and the call object's parent, in that order:
///
///     _chrome = ui::placeChrome(this, _layout, {.lock = &_lock, .backStack = &_back, .title = TITLE});
Chrome placeChrome(SceneBaseLayer* layer, const Element& layout, const ChromeOptions& spec);
/// The same for a node that is not a layer, such as a dialog that covers the screen; without a call, nothing moves
/// the call object.
Chrome placeChrome(engine::Node* screen, ServerAPICall* call, const Element& layout, const ChromeOptions& spec);

}  // namespace ui
