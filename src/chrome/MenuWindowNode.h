/*
 * Declares the window of navigation buttons together with the layout paths and clip names that its
 * building steps look up. Static and pop-up buttons live in two maps keyed by their enums, and the
 * public calls address one button or loop over both maps. setup() has to come first, because it
 * creates the buttons on which the override, touch, badge and unlock calls act. After that,
 * _closed tracks open or closed, while _underControl and _inputEnabled go false once a press
 * starts to leave the scene.
 */
#pragma once

#include "engine/scene/Node.h"
#include "shell/scene/Intent.h"
#include "shell/scene/eSceneID.h"
#include "ui/touch/ButtonGroup.h"

#include <unordered_map>

namespace engine {
// Forward declarations are enough here, since these classes appear only as pointers and as
// arguments of the Weak template.
class Panel;
class Sprite;
class Timeline;
class Widget;
}  // namespace engine

class NumberBalloonParts;
class SceneBaseLayer;
class ServerAPICall;

/// The panel of navigation buttons over every screen out of battle. On the home screen it stays open for good; on the
/// others the menu bar slides it in. Most buttons replace the scene, and a scene may step in before they do.
class MenuWindowNode : public engine::Node {
public:
    /// Replaces the scene, with the given intent.
    using SwitchFunc = std::function<void(Intent*)>;
    /// A button's own press behaviour; it decides when to switch.
    using PressedFunc = std::function<void(SwitchFunc)>;
    /// What a scene installs to step in before a switch.
    using OverrideFunc = std::function<void(eSceneID, PressedFunc, SwitchFunc)>;
    /// Runs after every accepted press.
    using EndFunc = std::function<void()>;
    using TextFunc = std::function<std::string()>;
    using SceneSwitchFunc = std::function<void(eSceneID)>;

    // Keys into _staticButtons. The values overlap with ePopUpButton, where 0 means stage select
    // and not bingo, so an id must never be cast from one enum to the other.
    enum eStaticButton : int32_t {
        STATIC_BUTTON_BINGO = 0,
        STATIC_BUTTON_MISSION = 1,
        STATIC_BUTTON_EQUIPMENT = 2,
        STATIC_BUTTON_SHOP = 3,
        STATIC_BUTTON_OTHER = 4,
        STATIC_BUTTON_CLOSE = 5,
    };
    // Keys into _popUpButtons. The unit button, 4, toggles the layer that holds 5, 6 and 7, and it
    // is built after them in spite of its lower value.
    enum ePopUpButton : int32_t {
        POPUP_BUTTON_STAGE_SELECT = 0,
        POPUP_BUTTON_EVENT = 1,
        POPUP_BUTTON_BATTLE = 2,
        POPUP_BUTTON_GACHA = 3,
        POPUP_BUTTON_UNIT = 4,
        POPUP_BUTTON_UNIT_STRENGTHEN = 5,
        POPUP_BUTTON_UNIT_ORGANIZATION = 6,
        POPUP_BUTTON_UNIT_LIST = 7,
    };
    // Of these six, open and close have an end step in _endCallbacks. The other four just play, or
    // stop on their last frame.
    enum eAnimation : int32_t {
        ANIMATION_OPEN = 0,
        ANIMATION_CLOSE = 1,
        ANIMATION_BEFORE_UNLOCK = 2,
        ANIMATION_UNLOCK_EVENT = 3,
        ANIMATION_UNLOCK_BATTLE = 4,
        ANIMATION_ALL = 5,
    };
    // Key into _layerToggles. The back key and closeButtonLayer() go through the whole map, so
    // another layer is covered as soon as it has an entry.
    enum eLayerToggleButton : int32_t { LAYER_TOGGLE_UNIT = 0 };

    // These classes are only declared here. Code that creates them or releases them through the
    // Ref members works with the full definitions, so the constructor and destructor are defined
    // in the .cpp.
    class TapButton;
    class MenuButton;
    class PopUpMenuButton;
    class Badge;
    class Balloon;
    class LayerToggleAnimation;
    class MultiDiamondBalloon;

    MenuWindowNode();
    ~MenuWindowNode() override;

    /// Without a call object the scene layer's own is looked up whenever it is needed.
    void setup(ServerAPICall* call, TouchManager* lock, bool home, std::function<void()> closeCallback);

    // Touch on the buttons follows when the clip ends, not when this returns. A call while the
    // window is open or a root clip is playing has no effect.
    void open();
    // Closes an open unit layer too. On the home screen it has no effect unless open() was called
    // there, because setup() leaves the window marked as closed.
    void close();
    // Switches when a slide starts, not when it ends. After setup() it is false on the home screen
    // as well, although the buttons are shown there.
    bool isOpened() const { return _closed == 0; }
    // True until a button starts a scene switch. While it is false, an open window still takes the
    // back key but does nothing with it.
    bool isUnderControl() const { return _underControl; }
    bool isOpenedButtonLayer() const;
    void closeButtonLayer();

    /// Null when the button does not exist.
    engine::Widget* getButton(eStaticButton button) const;
    engine::Widget* getButton(ePopUpButton button) const;
    // If the button was never added, onEnd is dropped without being called, so a caller waiting
    // for it would wait forever.
    void playUnlockAnimation(eStaticButton button, std::function<void()> onEnd);
    // The event and battle clips belong to the root timeline, so open() and close() have no effect
    // while one of them plays there.
    void playUnlockAnimation(ePopUpButton button, std::function<void()> onEnd);

    // Call it after setup(): the override goes to the buttons that exist at that moment and isn't
    // kept for later ones. Bingo, close and the unit toggle are set up with overrides barred.
    void setOverrideSceneSwitchButtonPressedCallback(const OverrideFunc& override);
    // Also replaces the scene switch kept for bingo, and an empty override clears it.
    void setOverrideSceneSwitchStaticButtonPressedCallback(const OverrideFunc& override);
    // Leaves the scene switch kept for bingo as it is, unlike the static variant.
    void setOverrideSceneSwitchPopUpButtonPressedCallback(const OverrideFunc& override);

    // Doesn't touch the two tap panels, whose handlers go by _inputEnabled.
    void setButtonTouchEnabled(bool enabled);
    void setBadgeVisible(bool visible);
    // Puts one frame on the buttons' rhythm, the tails and the diamond balloon. They stay in step
    // because the caller sets the frame and the timelines don't run by themselves.
    void setRhythmFrameIndex(int32_t frame);
    void beginRotationAnimation();

    // The bingo entry
    void createBingoDialog();
    void openBingoDialog();
    void executeBingoButtonPressedFunction();

    /// Sets "area" for the world map; leaves every other intent alone.
    static void getValueMap(eSceneID scene, Intent* intent);
    // Appends to timelines and keeps what is already there. Names without a timeline are skipped:
    // three names with the second one missing give two entries, so indexes don't match those of
    // names.
    void getActionTimelineList(const std::vector<std::string>& names, std::vector<engine::Timeline*>& timelines) const;

    // Badge texts
    static std::string getMenuWindowIconBadgeText() { return {}; }
    static std::string getMissionBadgeText();
    static std::string getEquipmentBadgeText();
    static std::string getOtherBadgeText();
    static std::string getGachaBadgeText();
    static std::string getUnitStrengthenBadgeText();
    // Has no text to give, yet it is the text source of the organization badge, so that badge is
    // wired like the others.
    static std::string getUnitOrganizationBadgeText() { return {}; }
    static std::string getUnitListBadgeText();
    static std::string getUnitBadgeText();
    // Used twice while building: as the text of the event balloon and, by being empty or not, to
    // choose the height of the diamond balloon.
    static std::string getEventBalloonText();
    /// Empty for 0 or less; at most 99.
    static std::string convertIntegerToBadgeString(int32_t count);

    /// Only for the bingo dialog, which nothing else runs.
    void update(float dt) override;

    // Building steps. Each does nothing without the layout, with an empty name or for a button not added.
    void addStaticButton(eStaticButton button);
    // Has to come before the other steps for the same button. Adding an id again replaces the
    // object, and whatever was set up on the old one is lost.
    void addPopUpButton(ePopUpButton button);
    // The short form for a button that leads to a scene: it supplies the sound, the scene change
    // and the locking of input after the press.
    void setupButtonToStaticButton(eStaticButton button, const std::string& node, eSceneID scene);
    // Functions that aren't needed may be empty; close, for instance, passes just switchFunc.
    // Leaving end empty keeps the window usable after the press.
    void setupButtonToStaticButton(eStaticButton button, const std::string& node, bool overrideAllowed, eSceneID scene,
                                   PressedFunc pressed, SwitchFunc switchFunc, EndFunc end);
    void setupBadgeToStaticButton(eStaticButton button, const std::string& node, TextFunc text);
    // The clips displayName and unlockName are looked for on the timeline of timelineNode, which
    // may be another node than the one being unlocked.
    void setupUnlockAnimationToStaticButton(eStaticButton button, const std::string& node,
                                            const std::string& timelineNode, const std::string& displayName,
                                            const std::string& unlockName, bool opened);
    // Plays the vanishing clips of disappearNodes first and changes the scene when the last
    // timeline found has ended. With no timelines the change is immediate.
    void setupButtonToPopUpButton(ePopUpButton button, const std::string& node, eSceneID scene,
                                  const std::vector<std::string>& disappearNodes);
    void setupButtonToPopUpButton(ePopUpButton button, const std::string& node, bool overrideAllowed, eSceneID scene,
                                  PressedFunc pressed, SwitchFunc switchFunc, EndFunc end);
    // Makes the button open and close the unit layer. The child widgets have to exist by now, so
    // their buttons must be set up earlier.
    void setupButtonToPopUpButton(ePopUpButton button, const std::string& node,
                                  const std::vector<engine::Widget*>& childButtons);
    void setupBadgeToPopUpButton(ePopUpButton button, const std::string& node, TextFunc text);
    void setupUnlockAnimationToPopUpButton(ePopUpButton button, const std::string& node, const std::string& unlockName,
                                           bool opened);
    void setupBalloonToPopUpButton(ePopUpButton button, const std::string& node, const std::string& text);
    void setupButtonSpriteToPopUpButton(ePopUpButton button, const std::string& node, const std::string& frame);
    void setupRhythmToPopUpButton(ePopUpButton button, const std::vector<std::string>& nodes);
    void setupRotationAnimationToPopUpButton(ePopUpButton button, const std::string& node);
    // Buttons without a widget are left out, so the result can be shorter than the request.
    std::vector<engine::Widget*> getUnitButtonList(const std::vector<ePopUpButton>& buttons) const;
    // With immediate set, it stops on the clip's last frame and runs the stored end step at once.
    // Nothing happens without a root timeline.
    void playAnimation(eAnimation animation, bool immediate);

    // Layout names
    static constexpr const char* CSB_FILE_NAME = "menu/00_common/ui_00_MenuButton_1.csb";
    static constexpr const char* CSB_FILE_NAME_BINGO_BUTTON = "menu/00_common/ui_00_BingoIcon.csb";
    // Given to the loaded root node by setup(). The paths below are searched from that root, so
    // they don't contain this name.
    static constexpr const char* NODE_NAME_NODE_ROOT = "ui_00_MenuButton_1";
    static constexpr const char* NODE_NAME_NODE_BINGO_PARENT = "menu_node/pq_BingoNode";
    // Lies below the event button's node. It is looked up twice: for its rhythm timeline and as
    // the node of the diamond balloon.
    static constexpr const char* NODE_NAME_NODE_MULTI_DIAMOND_BALLOON = "pq_EventButtonNode/pq_Node/pq_Diamond";
    // The nine tail paths aren't part of the pasted name patterns, so windowRhythmNodes() has to
    // list each of them by hand.
    static constexpr const char* NODE_NAME_NODE_UNIT_STRENGTHEN_TAIL_1 =
        "pq_BusyoMenuNode/BusyoMenu/strength/tail/ui_00_cloudbtn_tail01";
    static constexpr const char* NODE_NAME_NODE_UNIT_STRENGTHEN_TAIL_2 =
        "pq_BusyoMenuNode/BusyoMenu/strength/tail/ui_00_cloudbtn_tail02";
    static constexpr const char* NODE_NAME_NODE_UNIT_STRENGTHEN_TAIL_3 =
        "pq_BusyoMenuNode/BusyoMenu/strength/tail/ui_00_cloudbtn_tail03";
    static constexpr const char* NODE_NAME_NODE_UNIT_ORGANIZATION_TAIL_1 =
        "pq_BusyoMenuNode/BusyoMenu/organize/tail/ui_00_cloudbtn_tail01";
    static constexpr const char* NODE_NAME_NODE_UNIT_ORGANIZATION_TAIL_2 =
        "pq_BusyoMenuNode/BusyoMenu/organize/tail/ui_00_cloudbtn_tail02";
    static constexpr const char* NODE_NAME_NODE_UNIT_ORGANIZATION_TAIL_3 =
        "pq_BusyoMenuNode/BusyoMenu/organize/tail/ui_00_cloudbtn_tail03";
    static constexpr const char* NODE_NAME_NODE_UNIT_LIST_TAIL_1 =
        "pq_BusyoMenuNode/BusyoMenu/list/tail/ui_00_cloudbtn_tail01";
    static constexpr const char* NODE_NAME_NODE_UNIT_LIST_TAIL_2 =
        "pq_BusyoMenuNode/BusyoMenu/list/tail/ui_00_cloudbtn_tail02";
    static constexpr const char* NODE_NAME_NODE_UNIT_LIST_TAIL_3 =
        "pq_BusyoMenuNode/BusyoMenu/list/tail/ui_00_cloudbtn_tail03";
    static constexpr const char* NODE_NAME_LAYOUT_TAP_SWALLOW = "Panel";
    // A tap here toggles just the unit layer, whereas a tap on the panel above closes the whole
    // window.
    static constexpr const char* NODE_NAME_LAYOUT_UNIT_TAP_SWALLOW = "pq_BusyoMenuNode/FadePanel";
    static constexpr const char* NODE_NAME_NODE_UNIT_ACTION_TIMELINE = "pq_BusyoMenuNode";
    static constexpr const char* NODE_NAME_BUTTON_BINGO = "menu_node/pq_BingoNode/Bingo_button/pq_Bingo_button";
    static constexpr const char* NODE_NAME_NODE_BINGO_BADGE =
        "menu_node/pq_BingoNode/Bingo_button/pq_BingoNumberBalloon";
    static constexpr const char* NODE_NAME_BUTTON_MISSION = "menu_node/mission_button/pq_mission_button";
    static constexpr const char* NODE_NAME_NODE_MISSION_BADGE = "menu_node/mission_button/pq_mission_balloon";
    static constexpr const char* NODE_NAME_BUTTON_EQUIPMENT = "menu_node/acce_button/pq_acce_button";
    static constexpr const char* NODE_NAME_NODE_EQUIPMENT_BADGE = "menu_node/acce_button/pq_acce_balloon";
    static constexpr const char* NODE_NAME_BUTTON_SHOP = "menu_node/shop_button/pq_shop_button";
    static constexpr const char* NODE_NAME_NODE_SHOP_BADGE = "menu_node/shop_button/pq_shop_balloon";
    static constexpr const char* NODE_NAME_BUTTON_OTHER = "menu_node/iroiro_button/pq_iroiro_button";
    // The spelling differs from the button's pq_iroiro_button. Lookups use the exact string, so
    // change it only together with the layout.
    static constexpr const char* NODE_NAME_NODE_OTHER_BADGE = "menu_node/iroiro_button/pq_iroriro_balloon";
    static constexpr const char* NODE_NAME_BUTTON_CLOSE = "pq_HomeCloseButton";
    // From here to "all_display" the names are clips of the root timeline, and setup() pairs them
    // with the eAnimation values.
    static constexpr const char* ANIMATION_NAME_OPEN = "open";
    static constexpr const char* ANIMATION_NAME_CLOSE = "close";
    static constexpr const char* ANIMATION_NAME_BEFORE_UNLOCK = "hide_2button";
    // This clip and the next have two uses: playAnimation() can run them, and the event and battle
    // buttons get them as their unlock clips.
    static constexpr const char* ANIMATION_NAME_UNLOCK_EVENT = "event_open";
    static constexpr const char* ANIMATION_NAME_UNLOCK_BATTLE = "buttle_open";
    static constexpr const char* ANIMATION_NAME_ALL = "all_display";
    // This clip and "Appear" are looked for on the timeline of the bingo node, not on the root
    // timeline.
    static constexpr const char* ANIMATION_NAME_BUTTON_DISPLAY = "display";
    static constexpr const char* ANIMATION_NAME_BUTTON_UNLOCK = "Appear";
    // Same strings as the window's own clips, but these two are played on the timeline of
    // pq_BusyoMenuNode, so the layer moves independently of the window.
    static constexpr const char* ANIMATION_NAME_UNIT_LAYER_OPEN = "open";
    static constexpr const char* ANIMATION_NAME_UNIT_LAYER_CLOSE = "close";
    // The end callback that changes the scene is registered under this name, so a timeline in a
    // disappear list needs a clip called exactly this.
    static constexpr const char* ANIMATION_NAME_BUTTON_DISSAPPEAR = "off";
    static constexpr const char* BADGE_ENABLE_TEXT = "!";

    // The eight large buttons
    // stage select
    static constexpr const char* NODE_NAME_NODE_STAGE_SELECT_BUTTON = "TransNode/pq_SyutuzinButtonNode";
    // The tables in the .cpp paste most of these names together from the button's key. A constant
    // that departs from the pattern of its block breaks the build there.
    static constexpr const char* NODE_NAME_BUTTON_STAGE_SELECT = "TransNode/pq_SyutuzinButtonNode/pq_Button";
    static constexpr const char* NODE_NAME_NODE_STAGE_SELECT_BALLOON =
        "TransNode/pq_SyutuzinButtonNode/pq_Node/pq_window_sell";
    // The sprite is a child of the text rhythm node, so it moves along when the rhythm moves that
    // node.
    static constexpr const char* NODE_NAME_SPRITE_STAGE_SELECT =
        "TransNode/pq_SyutuzinButtonNode/pq_Node/pq_ui_03_text_h04/RhythmImage";
    static constexpr const char* SPRITE_NAME_STAGE_SELECT = "menu/03_home/03_home_2/ui_03_text_h04.png";
    static constexpr const char* NODE_NAME_NODE_STAGE_SELECT_TEXT_RHYTHM =
        "TransNode/pq_SyutuzinButtonNode/pq_Node/pq_ui_03_text_h04";
    static constexpr const char* NODE_NAME_NODE_STAGE_SELECT_BACKGROUND_RHYTHM =
        "TransNode/pq_SyutuzinButtonNode/buttonanim/button_thorns_b";
    static constexpr const char* NODE_NAME_NODE_STAGE_SELECT_SHADOW_RHYTHM =
        "TransNode/pq_SyutuzinButtonNode/buttonanim/button_thorns_s";
    // The same path as the balloon itself: one node both shows the balloon and supplies a rhythm
    // timeline. The other seven buttons repeat this.
    static constexpr const char* NODE_NAME_NODE_STAGE_SELECT_BALLOON_RHYTHM =
        "TransNode/pq_SyutuzinButtonNode/pq_Node/pq_window_sell";
    // Parent of the thorns and of their shadow, so a rotation of this node carries both with it.
    static constexpr const char* NODE_NAME_NODE_STAGE_SELECT_BUTTON_ROTATION =
        "TransNode/pq_SyutuzinButtonNode/buttonanim";
    // A child of the background rhythm node, so the vanishing clip and the rhythm run on the
    // timelines of two separate nodes.
    static constexpr const char* NODE_NAME_NODE_STAGE_SELECT_BUTTON_DISAPPEAR =
        "TransNode/pq_SyutuzinButtonNode/buttonanim/button_thorns_b/pq_button_thorns";
    static constexpr const char* NODE_NAME_NODE_STAGE_SELECT_SHADOW_DISAPPEAR =
        "TransNode/pq_SyutuzinButtonNode/buttonanim/button_thorns_s/ui_00_button_thorns_s";
    // event
    static constexpr const char* NODE_NAME_NODE_EVENT_BUTTON = "pq_EventButtonNode";
    // The node above this button is used twice: it is the part shown by the unlock animation and
    // the first entry of the disappear list. The battle button works the same way.
    static constexpr const char* NODE_NAME_BUTTON_EVENT = "pq_EventButtonNode/pq_Button";
    static constexpr const char* NODE_NAME_NODE_EVENT_BALLOON = "pq_EventButtonNode/pq_Node/pq_window_sell";
    static constexpr const char* NODE_NAME_SPRITE_EVENT = "pq_EventButtonNode/pq_Node/pq_ui_03_text_h02/RhythmImage";
    static constexpr const char* SPRITE_NAME_EVENT = "menu/03_home/03_home_2/ui_03_text_h02n.png";
    static constexpr const char* NODE_NAME_NODE_EVENT_TEXT_RHYTHM = "pq_EventButtonNode/pq_Node/pq_ui_03_text_h02";
    static constexpr const char* NODE_NAME_NODE_EVENT_BACKGROUND_RHYTHM =
        "pq_EventButtonNode/buttonanim/button_thorns_b";
    static constexpr const char* NODE_NAME_NODE_EVENT_SHADOW_RHYTHM = "pq_EventButtonNode/buttonanim/button_thorns_s";
    static constexpr const char* NODE_NAME_NODE_EVENT_BALLOON_RHYTHM = "pq_EventButtonNode/pq_Node/pq_window_sell";
    static constexpr const char* NODE_NAME_NODE_EVENT_BUTTON_ROTATION = "pq_EventButtonNode/buttonanim";
    static constexpr const char* NODE_NAME_NODE_EVENT_BUTTON_DISAPPEAR =
        "pq_EventButtonNode/buttonanim/button_thorns_b/pq_button_thorns";
    static constexpr const char* NODE_NAME_NODE_EVENT_SHADOW_DISAPPEAR =
        "pq_EventButtonNode/buttonanim/button_thorns_s/ui_00_button_thorns_s";
    // battle
    static constexpr const char* NODE_NAME_NODE_BATTLE_BUTTON = "pq_ButtleButtonNode";
    // The layout writes "Buttle" where the constants say BATTLE; the string has to follow the
    // layout.
    static constexpr const char* NODE_NAME_BUTTON_BATTLE = "pq_ButtleButtonNode/pq_Button";
    static constexpr const char* NODE_NAME_NODE_BATTLE_BALLOON = "pq_ButtleButtonNode/pq_Node/pq_window_sell";
    static constexpr const char* NODE_NAME_SPRITE_BATTLE = "pq_ButtleButtonNode/pq_Node/pq_ui_03_text_h01/RhythmImage";
    static constexpr const char* SPRITE_NAME_BATTLE = "menu/03_home/03_home_2/ui_03_text_h01.png";
    static constexpr const char* NODE_NAME_NODE_BATTLE_TEXT_RHYTHM = "pq_ButtleButtonNode/pq_Node/pq_ui_03_text_h01";
    static constexpr const char* NODE_NAME_NODE_BATTLE_BACKGROUND_RHYTHM =
        "pq_ButtleButtonNode/buttonanim/button_thorns_b";
    static constexpr const char* NODE_NAME_NODE_BATTLE_SHADOW_RHYTHM = "pq_ButtleButtonNode/buttonanim/button_thorns_s";
    static constexpr const char* NODE_NAME_NODE_BATTLE_BALLOON_RHYTHM = "pq_ButtleButtonNode/pq_Node/pq_window_sell";
    static constexpr const char* NODE_NAME_NODE_BATTLE_BUTTON_ROTATION = "pq_ButtleButtonNode/buttonanim";
    static constexpr const char* NODE_NAME_NODE_BATTLE_BUTTON_DISAPPEAR =
        "pq_ButtleButtonNode/buttonanim/button_thorns_b/pq_button_thorns";
    static constexpr const char* NODE_NAME_NODE_BATTLE_SHADOW_DISAPPEAR =
        "pq_ButtleButtonNode/buttonanim/button_thorns_s/ui_00_button_thorns_s";
    // gacha
    static constexpr const char* NODE_NAME_NODE_GACHA_BUTTON = "pq_GachaButtonNode";
    static constexpr const char* NODE_NAME_BUTTON_GACHA = "pq_GachaButtonNode/pq_Button";
    // Gacha is the one scene-switching pop-up button that has both a badge and a balloon.
    static constexpr const char* NODE_NAME_NODE_GACHA_BADGE = "pq_GachaButtonNode/pq_Node/pq_num";
    static constexpr const char* NODE_NAME_NODE_GACHA_BALLOON = "pq_GachaButtonNode/pq_Node/pq_window_sell";
    static constexpr const char* NODE_NAME_SPRITE_GACHA = "pq_GachaButtonNode/pq_Node/pq_ui_03_text_m06/RhythmImage";
    // The frame is numbered h05a while the node showing it is numbered m06, so neither name can be
    // worked out from the other.
    static constexpr const char* SPRITE_NAME_GACHA = "menu/03_home/03_home_2/ui_03_text_h05a.png";
    static constexpr const char* NODE_NAME_NODE_GACHA_TEXT_RHYTHM = "pq_GachaButtonNode/pq_Node/pq_ui_03_text_m06";
    static constexpr const char* NODE_NAME_NODE_GACHA_BACKGROUND_RHYTHM =
        "pq_GachaButtonNode/buttonanim/button_thorns_b";
    static constexpr const char* NODE_NAME_NODE_GACHA_SHADOW_RHYTHM = "pq_GachaButtonNode/buttonanim/button_thorns_s";
    static constexpr const char* NODE_NAME_NODE_GACHA_BALLOON_RHYTHM = "pq_GachaButtonNode/pq_Node/pq_window_sell";
    static constexpr const char* NODE_NAME_NODE_GACHA_BUTTON_ROTATION = "pq_GachaButtonNode/buttonanim";
    static constexpr const char* NODE_NAME_NODE_GACHA_BUTTON_DISAPPEAR =
        "pq_GachaButtonNode/buttonanim/button_thorns_b/pq_button_thorns";
    static constexpr const char* NODE_NAME_NODE_GACHA_SHADOW_DISAPPEAR =
        "pq_GachaButtonNode/buttonanim/button_thorns_s/ui_00_button_thorns_s";
    // unit
    static constexpr const char* NODE_NAME_NODE_UNIT_BUTTON = "pq_BusyoMenuNode/BusyoMenu/pq_BusyoImage";
    // Sits below pq_BusyoMenuNode, as do the three unit buttons that follow. That node's timeline
    // opens and closes the layer.
    static constexpr const char* NODE_NAME_BUTTON_UNIT = "pq_BusyoMenuNode/BusyoMenu/pq_BusyoImage/pq_Button";
    static constexpr const char* NODE_NAME_NODE_UNIT_BADGE = "pq_BusyoMenuNode/BusyoMenu/pq_BusyoImage/pq_Node/pq_num";
    static constexpr const char* NODE_NAME_NODE_UNIT_BALLOON =
        "pq_BusyoMenuNode/BusyoMenu/pq_BusyoImage/pq_Node/pq_window_sell";
    static constexpr const char* NODE_NAME_SPRITE_UNIT =
        "pq_BusyoMenuNode/BusyoMenu/pq_BusyoImage/pq_Node/pq_ui_03_text_h03n/RhythmImage";
    static constexpr const char* SPRITE_NAME_UNIT = "menu/03_home/03_home_2/ui_03_text_h03n.png";
    static constexpr const char* NODE_NAME_NODE_UNIT_TEXT_RHYTHM =
        "pq_BusyoMenuNode/BusyoMenu/pq_BusyoImage/pq_Node/pq_ui_03_text_h03n";
    static constexpr const char* NODE_NAME_NODE_UNIT_BACKGROUND_RHYTHM =
        "pq_BusyoMenuNode/BusyoMenu/pq_BusyoImage/buttonanim/button_thorns_b";
    static constexpr const char* NODE_NAME_NODE_UNIT_SHADOW_RHYTHM =
        "pq_BusyoMenuNode/BusyoMenu/pq_BusyoImage/buttonanim/button_thorns_s";
    static constexpr const char* NODE_NAME_NODE_UNIT_BALLOON_RHYTHM =
        "pq_BusyoMenuNode/BusyoMenu/pq_BusyoImage/pq_Node/pq_window_sell";
    // This block ends without the two DISAPPEAR paths the other buttons have, so
    // POPUP_DISAPPEAR(UNIT) wouldn't compile and the unit row passes an empty list.
    static constexpr const char* NODE_NAME_NODE_UNIT_BUTTON_ROTATION =
        "pq_BusyoMenuNode/BusyoMenu/pq_BusyoImage/buttonanim";
    // unit strengthen
    static constexpr const char* NODE_NAME_NODE_UNIT_STRENGTHEN_BUTTON =
        "pq_BusyoMenuNode/BusyoMenu/organize/pq_StrenghtImage";
    // The layout folders are crossed: the strengthen button lies under "organize" and the
    // organization button under "strength". The paths have to follow the layout and not the names
    // of the constants.
    static constexpr const char* NODE_NAME_BUTTON_UNIT_STRENGTHEN =
        "pq_BusyoMenuNode/BusyoMenu/organize/pq_StrenghtImage/pq_Button";
    static constexpr const char* NODE_NAME_NODE_UNIT_STRENGTHEN_BADGE =
        "pq_BusyoMenuNode/BusyoMenu/organize/pq_StrenghtImage/pq_Node/pq_num";
    // The tables set up no balloon for strengthen, organization or list. The same node still takes
    // part in the rhythm through the BALLOON_RHYTHM path.
    static constexpr const char* NODE_NAME_NODE_UNIT_STRENGTHEN_BALLOON =
        "pq_BusyoMenuNode/BusyoMenu/organize/pq_StrenghtImage/pq_Node/pq_window_sell";
    static constexpr const char* NODE_NAME_SPRITE_UNIT_STRENGTHEN =
        "pq_BusyoMenuNode/BusyoMenu/organize/pq_StrenghtImage/pq_Node/pq_ui_03_text_h06/RhythmImage";
    static constexpr const char* SPRITE_NAME_UNIT_STRENGTHEN = "menu/03_home/03_home_2/ui_03_text_h06.png";
    static constexpr const char* NODE_NAME_NODE_UNIT_STRENGTHEN_TEXT_RHYTHM =
        "pq_BusyoMenuNode/BusyoMenu/organize/pq_StrenghtImage/pq_Node/pq_ui_03_text_h06";
    static constexpr const char* NODE_NAME_NODE_UNIT_STRENGTHEN_BACKGROUND_RHYTHM =
        "pq_BusyoMenuNode/BusyoMenu/organize/pq_StrenghtImage/buttonanim/button_thorns_b";
    static constexpr const char* NODE_NAME_NODE_UNIT_STRENGTHEN_SHADOW_RHYTHM =
        "pq_BusyoMenuNode/BusyoMenu/organize/pq_StrenghtImage/buttonanim/button_thorns_s";
    static constexpr const char* NODE_NAME_NODE_UNIT_STRENGTHEN_BALLOON_RHYTHM =
        "pq_BusyoMenuNode/BusyoMenu/organize/pq_StrenghtImage/pq_Node/pq_window_sell";
    static constexpr const char* NODE_NAME_NODE_UNIT_STRENGTHEN_BUTTON_ROTATION =
        "pq_BusyoMenuNode/BusyoMenu/organize/pq_StrenghtImage/buttonanim";
    static constexpr const char* NODE_NAME_NODE_UNIT_STRENGTHEN_BUTTON_DISAPPEAR =
        "pq_BusyoMenuNode/BusyoMenu/organize/pq_StrenghtImage/buttonanim/button_thorns_b/pq_button_thorns";
    static constexpr const char* NODE_NAME_NODE_UNIT_STRENGTHEN_SHADOW_DISAPPEAR =
        "pq_BusyoMenuNode/BusyoMenu/organize/pq_StrenghtImage/buttonanim/button_thorns_s/ui_00_button_thorns_s";
    // unit organization
    static constexpr const char* NODE_NAME_NODE_UNIT_ORGANIZATION_BUTTON =
        "pq_BusyoMenuNode/BusyoMenu/strength/pq_OrganizeImage";
    static constexpr const char* NODE_NAME_BUTTON_UNIT_ORGANIZATION =
        "pq_BusyoMenuNode/BusyoMenu/strength/pq_OrganizeImage/pq_Button";
    static constexpr const char* NODE_NAME_NODE_UNIT_ORGANIZATION_BADGE =
        "pq_BusyoMenuNode/BusyoMenu/strength/pq_OrganizeImage/pq_Node/pq_num";
    static constexpr const char* NODE_NAME_NODE_UNIT_ORGANIZATION_BALLOON =
        "pq_BusyoMenuNode/BusyoMenu/strength/pq_OrganizeImage/pq_Node/pq_window_sell";
    static constexpr const char* NODE_NAME_SPRITE_UNIT_ORGANIZATION =
        "pq_BusyoMenuNode/BusyoMenu/strength/pq_OrganizeImage/pq_Node/pq_ui_03_text_h07/RhythmImage";
    static constexpr const char* SPRITE_NAME_UNIT_ORGANIZATION = "menu/03_home/03_home_2/ui_03_text_h07.png";
    static constexpr const char* NODE_NAME_NODE_UNIT_ORGANIZATION_TEXT_RHYTHM =
        "pq_BusyoMenuNode/BusyoMenu/strength/pq_OrganizeImage/pq_Node/pq_ui_03_text_h07";
    static constexpr const char* NODE_NAME_NODE_UNIT_ORGANIZATION_BACKGROUND_RHYTHM =
        "pq_BusyoMenuNode/BusyoMenu/strength/pq_OrganizeImage/buttonanim/button_thorns_b";
    static constexpr const char* NODE_NAME_NODE_UNIT_ORGANIZATION_SHADOW_RHYTHM =
        "pq_BusyoMenuNode/BusyoMenu/strength/pq_OrganizeImage/buttonanim/button_thorns_s";
    static constexpr const char* NODE_NAME_NODE_UNIT_ORGANIZATION_BALLOON_RHYTHM =
        "pq_BusyoMenuNode/BusyoMenu/strength/pq_OrganizeImage/pq_Node/pq_window_sell";
    static constexpr const char* NODE_NAME_NODE_UNIT_ORGANIZATION_BUTTON_ROTATION =
        "pq_BusyoMenuNode/BusyoMenu/strength/pq_OrganizeImage/buttonanim";
    static constexpr const char* NODE_NAME_NODE_UNIT_ORGANIZATION_BUTTON_DISAPPEAR =
        "pq_BusyoMenuNode/BusyoMenu/strength/pq_OrganizeImage/buttonanim/button_thorns_b/pq_button_thorns";
    static constexpr const char* NODE_NAME_NODE_UNIT_ORGANIZATION_SHADOW_DISAPPEAR =
        "pq_BusyoMenuNode/BusyoMenu/strength/pq_OrganizeImage/buttonanim/button_thorns_s/ui_00_button_thorns_s";
    // unit list
    static constexpr const char* NODE_NAME_NODE_UNIT_LIST_BUTTON = "pq_BusyoMenuNode/BusyoMenu/list/ListImage";
    // The button node is plain ListImage, without the pq_ prefix that the other seven button nodes
    // carry.
    static constexpr const char* NODE_NAME_BUTTON_UNIT_LIST = "pq_BusyoMenuNode/BusyoMenu/list/ListImage/pq_Button";
    static constexpr const char* NODE_NAME_NODE_UNIT_LIST_BADGE =
        "pq_BusyoMenuNode/BusyoMenu/list/ListImage/pq_Node/pq_num";
    static constexpr const char* NODE_NAME_NODE_UNIT_LIST_BALLOON =
        "pq_BusyoMenuNode/BusyoMenu/list/ListImage/pq_Node/pq_window_sell";
    static constexpr const char* NODE_NAME_SPRITE_UNIT_LIST =
        "pq_BusyoMenuNode/BusyoMenu/list/ListImage/pq_Node/pq_ui_03_text_h08/RhythmImage";
    static constexpr const char* SPRITE_NAME_UNIT_LIST = "menu/03_home/03_home_2/ui_03_text_h08.png";
    static constexpr const char* NODE_NAME_NODE_UNIT_LIST_TEXT_RHYTHM =
        "pq_BusyoMenuNode/BusyoMenu/list/ListImage/pq_Node/pq_ui_03_text_h08";
    static constexpr const char* NODE_NAME_NODE_UNIT_LIST_BACKGROUND_RHYTHM =
        "pq_BusyoMenuNode/BusyoMenu/list/ListImage/buttonanim/button_thorns_b";
    static constexpr const char* NODE_NAME_NODE_UNIT_LIST_SHADOW_RHYTHM =
        "pq_BusyoMenuNode/BusyoMenu/list/ListImage/buttonanim/button_thorns_s";
    static constexpr const char* NODE_NAME_NODE_UNIT_LIST_BALLOON_RHYTHM =
        "pq_BusyoMenuNode/BusyoMenu/list/ListImage/pq_Node/pq_window_sell";
    static constexpr const char* NODE_NAME_NODE_UNIT_LIST_BUTTON_ROTATION =
        "pq_BusyoMenuNode/BusyoMenu/list/ListImage/buttonanim";
    static constexpr const char* NODE_NAME_NODE_UNIT_LIST_BUTTON_DISAPPEAR =
        "pq_BusyoMenuNode/BusyoMenu/list/ListImage/buttonanim/button_thorns_b/pq_button_thorns";
    static constexpr const char* NODE_NAME_NODE_UNIT_LIST_SHADOW_DISAPPEAR =
        "pq_BusyoMenuNode/BusyoMenu/list/ListImage/buttonanim/button_thorns_s/ui_00_button_thorns_s";

private:
    using ButtonList = std::vector<engine::Widget*>;

    SceneBaseLayer* _findSceneLayer() const;
    // Returns the object given to setup() if there was one, otherwise the scene layer's. Null is
    // possible when there is no scene or no such layer in it.
    ServerAPICall* _getServerAPICall();
    // Takes a path below _root and gives null for an empty name or without a layout, so callers
    // have to test the result.
    engine::Node* _findNode(const std::string& name) const;
    MenuButton* _staticButton(eStaticButton button) const;
    PopUpMenuButton* _popUpButton(ePopUpButton button) const;
    // Used for static buttons only. Pop-up buttons build their own switch, because their vanishing
    // clips have to run before it.
    SwitchFunc _sceneSwitch(eSceneID scene);
    // Handed only to buttons that lead to a scene. Bingo, close and the unit toggle go without it,
    // as the window must stay usable after them.
    EndFunc _endOfPress();
    void _toggleUnitLayer();
    void _buildStaticButtons();
    void _buildPopUpButtons();
    void _buildRhythmAndDiamonds();
    void _onBackKey(engine::KeyEvent& event);
    // Needed because the bingo button itself bars overrides, so a scene's override has to be kept
    // apart for bingo.
    void _storeBingoSceneSwitch(const OverrideFunc& override);

    engine::Node* _root = nullptr;  // owned by the tree, like every node here
    // Null when the layout has no such panel, so test it before use. After setup() its touch is
    // off; it is on from open() until the closing clip ends.
    engine::Panel* _swallowPanel = nullptr;
    // Weak, so read it into a pointer and test that before use. Both slides and the event and
    // battle unlocks share this timeline.
    engine::Weak<engine::Timeline> _rootTimeline;
    std::unordered_map<int32_t, std::string> _animationNames;
    std::unordered_map<int32_t, std::function<void()>> _endCallbacks;
    ServerAPICall* _serverCall = nullptr;
    // Not owned. It goes to each button and to _buttons, so it has to outlive them.
    TouchManager* _lock = nullptr;
    // Tested by the handlers of both tap panels. It goes false after a press that leads to a
    // scene, along with the buttons' touch.
    bool _inputEnabled = true;
    // Stops the back key during a scene change, whereas _inputEnabled stops taps on the panels.
    bool _underControl = true;
    // Entries are called without a null test, so put only created objects in here.
    std::unordered_map<int32_t, engine::Ref<LayerToggleAnimation>> _layerToggles;
    // 0 means open and 1 closed.
    int32_t _closed = 1;
    // May be empty. close() runs it once per accepted call, right after starting the slide.
    std::function<void()> _closeCallback;
    std::unordered_map<int32_t, engine::Ref<MenuButton>> _staticButtons;
    std::unordered_map<int32_t, engine::Ref<PopUpMenuButton>> _popUpButtons;
    // Holds only the timelines of windowRhythmNodes(); those of the buttons are kept by the
    // buttons themselves.
    std::vector<engine::Weak<engine::Timeline>> _rhythmTimelines;
    // Stays null when the layout has no diamond node.
    engine::Ref<MultiDiamondBalloon> _diamondBalloon;
    // Empty while no override is installed, so test it before calling.
    SceneSwitchFunc _bingoSceneSwitch;
    engine::Ref<engine::Node> _bingoDialog;  // the bingo dialog, made once and kept
    ButtonGroup _buttons;                    // takes the window's buttons into the scene's lock
};
