/*
 * Builds the menu window from its layout and runs its buttons. Tables of node paths, scenes and
 * badge texts feed the add and setup steps, while bingo, close and the unit toggle get their own
 * wiring. Away from the home screen, button touch comes on when the opening clip ends and goes off
 * as soon as close() starts. A press that leaves the screen clears _underControl, may play a
 * vanishing clip, and then replaces the scene. Nodes are looked up by path, and the setup steps
 * skip a button, badge or balloon whose node isn't found.
 */
#include "chrome/MenuWindowNode.h"

#include "base/logic/ContentsOpen.h"
#include "chrome/MenuScenes.h"
#include "chrome/MenuWindowNode_Kit.h"
#include "data/account/AccountData.h"
#include "shell/guide/DramaTriggers.h"
#include "shell/intents/WorldMapIntent.h"
#include "shell/scene/SceneBaseLayer.h"
#include "ui/Ui.h"

using namespace engine;

namespace {

using Self = MenuWindowNode;

// The answer is read once, while the buttons are built, and passed on as the opened flag of their
// unlock animations.
bool isContentOpened(ContentsOpen::eOPEN_TYPE type)
{
    return ContentsOpen::isOpenedContents(type);
}

// One row for a static button that replaces the scene. Bingo and close have no row, because their
// presses run a function of the window instead.
struct StaticButtonSpec {
    Self::eStaticButton id;
    const char* button;
    const char* badge;
    eSceneID scene;
    Self::TextFunc text;
};

// Rows are filled by position, and POPUP_NODES expands to four neighbouring fields, sprite to
// rotation. Reordering the members therefore means changing the macro and both tables too.
struct PopUpButtonSpec {
    Self::ePopUpButton id;
    const char* button;
    const char* badge;    // null for none
    const char* balloon;  // null for none
    const char* sprite;
    const char* frame;
    std::vector<std::string> rhythm;
    const char* rotation;
    // The last path that has a timeline decides when the scene is replaced, so the order matters.
    std::vector<std::string> disappear;
    eSceneID scene;
    Self::TextFunc text;
};

// Pastes the key into the constant names: POPUP_NODES(EVENT) gives NODE_NAME_SPRITE_EVENT,
// SPRITE_NAME_EVENT, the four EVENT rhythm paths and the EVENT rotation path. A new button needs
// all seven constants under these name patterns.
#define POPUP_NODES(K)                                                                                                 \
    Self::NODE_NAME_SPRITE_##K, Self::SPRITE_NAME_##K,                                                                 \
        {Self::NODE_NAME_NODE_##K##_TEXT_RHYTHM, Self::NODE_NAME_NODE_##K##_BACKGROUND_RHYTHM,                         \
         Self::NODE_NAME_NODE_##K##_SHADOW_RHYTHM, Self::NODE_NAME_NODE_##K##_BALLOON_RHYTHM},                         \
        Self::NODE_NAME_NODE_##K##_BUTTON_ROTATION

// The shadow stands last, so when it has a timeline, the end of its clip is what starts the scene
// change.
#define POPUP_DISAPPEAR(K)                                                                                             \
    {                                                                                                                  \
        Self::NODE_NAME_NODE_##K##_BUTTON, Self::NODE_NAME_NODE_##K##_BUTTON_DISAPPEAR,                                \
            Self::NODE_NAME_NODE_##K##_SHADOW_DISAPPEAR                                                                \
    }

// The seven pop-up buttons that replace the scene. The list is built on the first call and kept,
// so the returned reference stays valid.
const std::vector<PopUpButtonSpec>& switchingPopUpButtons()
{
    static const std::vector<PopUpButtonSpec> specs = {
        {Self::POPUP_BUTTON_STAGE_SELECT,
         Self::NODE_NAME_BUTTON_STAGE_SELECT,
         nullptr,
         Self::NODE_NAME_NODE_STAGE_SELECT_BALLOON,
         POPUP_NODES(STAGE_SELECT),
         POPUP_DISAPPEAR(STAGE_SELECT),
         SCENE_WORLD_MAP,
         {}},
        {Self::POPUP_BUTTON_EVENT,
         Self::NODE_NAME_BUTTON_EVENT,
         nullptr,
         Self::NODE_NAME_NODE_EVENT_BALLOON,
         POPUP_NODES(EVENT),
         POPUP_DISAPPEAR(EVENT),
         SCENE_EVENT,
         {}},
        {Self::POPUP_BUTTON_BATTLE,
         Self::NODE_NAME_BUTTON_BATTLE,
         nullptr,
         Self::NODE_NAME_NODE_BATTLE_BALLOON,
         POPUP_NODES(BATTLE),
         POPUP_DISAPPEAR(BATTLE),
         SCENE_END_CONTENTS_BATTLE,
         {}},
        {Self::POPUP_BUTTON_GACHA, Self::NODE_NAME_BUTTON_GACHA, Self::NODE_NAME_NODE_GACHA_BADGE,
         Self::NODE_NAME_NODE_GACHA_BALLOON, POPUP_NODES(GACHA), POPUP_DISAPPEAR(GACHA), SCENE_GACHA,
         &Self::getGachaBadgeText},
        {Self::POPUP_BUTTON_UNIT_STRENGTHEN, Self::NODE_NAME_BUTTON_UNIT_STRENGTHEN,
         Self::NODE_NAME_NODE_UNIT_STRENGTHEN_BADGE, nullptr, POPUP_NODES(UNIT_STRENGTHEN),
         POPUP_DISAPPEAR(UNIT_STRENGTHEN), SCENE_CHARA_STRENGTHEN, &Self::getUnitStrengthenBadgeText},
        {Self::POPUP_BUTTON_UNIT_ORGANIZATION, Self::NODE_NAME_BUTTON_UNIT_ORGANIZATION,
         Self::NODE_NAME_NODE_UNIT_ORGANIZATION_BADGE, nullptr, POPUP_NODES(UNIT_ORGANIZATION),
         POPUP_DISAPPEAR(UNIT_ORGANIZATION), SCENE_CHARA_ORGANIZATION, &Self::getUnitOrganizationBadgeText},
        {Self::POPUP_BUTTON_UNIT_LIST, Self::NODE_NAME_BUTTON_UNIT_LIST, Self::NODE_NAME_NODE_UNIT_LIST_BADGE, nullptr,
         POPUP_NODES(UNIT_LIST), POPUP_DISAPPEAR(UNIT_LIST), SCENE_CHARACTER_LIST, &Self::getUnitListBadgeText},
    };
    return specs;
}

// Kept out of the table because its press toggles the layer with strengthen, organization and
// list, and it needs their widgets first. Its scene and disappear fields are not read by
// _buildPopUpButtons().
const PopUpButtonSpec& unitToggleButton()
{
    static const PopUpButtonSpec spec = {Self::POPUP_BUTTON_UNIT,
                                         Self::NODE_NAME_BUTTON_UNIT,
                                         Self::NODE_NAME_NODE_UNIT_BADGE,
                                         Self::NODE_NAME_NODE_UNIT_BALLOON,
                                         POPUP_NODES(UNIT),
                                         {},  // it never disappears
                                         SCENE_NONE,
                                         &Self::getUnitBadgeText};
    return spec;
}

#undef POPUP_NODES
#undef POPUP_DISAPPEAR

// These ten nodes follow the rhythm without being in any button's own rhythm list: the diamond
// balloon and three tails for each of the three unit buttons.
const std::vector<std::string>& windowRhythmNodes()
{
    static const std::vector<std::string> names = {
        Self::NODE_NAME_NODE_MULTI_DIAMOND_BALLOON,    Self::NODE_NAME_NODE_UNIT_STRENGTHEN_TAIL_1,
        Self::NODE_NAME_NODE_UNIT_STRENGTHEN_TAIL_2,   Self::NODE_NAME_NODE_UNIT_STRENGTHEN_TAIL_3,
        Self::NODE_NAME_NODE_UNIT_ORGANIZATION_TAIL_1, Self::NODE_NAME_NODE_UNIT_ORGANIZATION_TAIL_2,
        Self::NODE_NAME_NODE_UNIT_ORGANIZATION_TAIL_3, Self::NODE_NAME_NODE_UNIT_LIST_TAIL_1,
        Self::NODE_NAME_NODE_UNIT_LIST_TAIL_2,         Self::NODE_NAME_NODE_UNIT_LIST_TAIL_3,
    };
    return names;
}

}  // namespace

MenuWindowNode::MenuWindowNode() = default;
MenuWindowNode::~MenuWindowNode() = default;

// When the layout can't be loaded, this returns before any button is made, so later loops over the
// button maps have nothing to do. The home flag chooses between the fully shown state with touch
// and badges on, and the closed state with both off.
void MenuWindowNode::setup(ServerAPICall* call, TouchManager* lock, bool home, std::function<void()> closeCallback)
{
    _root = LayoutCache::createNodeAndTimeline(CSB_FILE_NAME);
    if (!_root)
        return;
    addChild(_root);
    _root->setName(NODE_NAME_NODE_ROOT);
    // The lock must be stored before the building steps, which pass it to each button and add the
    // widgets to _buttons.
    _lock = lock;
    _buttons.setTouchManager(lock);
    _serverCall = call;
    _closeCallback = std::move(closeCallback);

    // A tap on the panel closes the window. The _inputEnabled test is needed because
    // setButtonTouchEnabled() reaches the buttons but not this panel.
    _swallowPanel = _root->tryFind<Panel>(NODE_NAME_LAYOUT_TAP_SWALLOW);
    if (_swallowPanel) {
        _swallowPanel->setOnClick(guarded(this, [this] {
            if (_inputEnabled)
                close();
        }));
    }

    // playAnimation() ignores a value without an entry here, so a new eAnimation also needs its
    // clip name in this map.
    _animationNames = {{ANIMATION_OPEN, ANIMATION_NAME_OPEN},
                       {ANIMATION_CLOSE, ANIMATION_NAME_CLOSE},
                       {ANIMATION_BEFORE_UNLOCK, ANIMATION_NAME_BEFORE_UNLOCK},
                       {ANIMATION_UNLOCK_EVENT, ANIMATION_NAME_UNLOCK_EVENT},
                       {ANIMATION_UNLOCK_BATTLE, ANIMATION_NAME_UNLOCK_BATTLE},
                       {ANIMATION_ALL, ANIMATION_NAME_ALL}};
    _rootTimeline = LayoutCache::getTimelineFromNode(_root);
    if (Timeline* timeline = _rootTimeline) {
        // Stored in the map as well as on the timeline, so playAnimation() can run the same step
        // when it jumps to the end of a clip.
        _endCallbacks[ANIMATION_OPEN] = guarded(this, [this] { setButtonTouchEnabled(true); });
        // The panel goes on taking taps until the closing clip is over. They have no effect, since
        // _closed is already 1 and close() returns.
        _endCallbacks[ANIMATION_CLOSE] = guarded(this, [this] {
            if (_swallowPanel)
                _swallowPanel->setTouchEnabled(false);
        });
        timeline->setOnEnd(ANIMATION_NAME_OPEN, _endCallbacks[ANIMATION_OPEN]);
        timeline->setOnEnd(ANIMATION_NAME_CLOSE, _endCallbacks[ANIMATION_CLOSE]);
        // Jumps straight to the starting state. Away from home this also runs the close step,
        // which turns the panel's touch off, so the callbacks have to be stored before this call.
        playAnimation(home ? ANIMATION_ALL : ANIMATION_CLOSE, true);
    }
    // ANIMATION_ALL has no end callback, so on the home screen the panel has to be switched off
    // here.
    if (home && _swallowPanel)
        _swallowPanel->setTouchEnabled(false);

    _buildStaticButtons();
    _buildPopUpButtons();
    _buildRhythmAndDiamonds();

    // Comes after the building steps because both calls loop over the button maps and would miss a
    // button added later.
    setButtonTouchEnabled(home);
    setBadgeVisible(home);
    listenToKeys()->onReleased = [this](KeyEvent& event) { _onBackKey(event); };
}

// Bingo and close use the long overload with overrides barred and no end function, so pressing
// them doesn't lock the window's input. The four table rows use the scene overload, which adds
// that lock unless the scene is missing.
void MenuWindowNode::_buildStaticButtons()
{
    const StaticButtonSpec switching[] = {
        {STATIC_BUTTON_MISSION, NODE_NAME_BUTTON_MISSION, NODE_NAME_NODE_MISSION_BADGE, SCENE_MISSION,
         &getMissionBadgeText},
        {STATIC_BUTTON_EQUIPMENT, NODE_NAME_BUTTON_EQUIPMENT, NODE_NAME_NODE_EQUIPMENT_BADGE, SCENE_ACCESSORY,
         &getEquipmentBadgeText},
        {STATIC_BUTTON_SHOP, NODE_NAME_BUTTON_SHOP, NODE_NAME_NODE_SHOP_BADGE, SCENE_SHOP_PORTAL, {}},
        {STATIC_BUTTON_OTHER, NODE_NAME_BUTTON_OTHER, NODE_NAME_NODE_OTHER_BADGE, SCENE_IROIRO, &getOtherBadgeText},
    };

    addStaticButton(STATIC_BUTTON_BINGO);
    setupButtonToStaticButton(STATIC_BUTTON_BINGO, NODE_NAME_BUTTON_BINGO, false, SCENE_NONE, {},
                              [this](Intent*) { executeBingoButtonPressedFunction(); }, {});
    setupBadgeToStaticButton(STATIC_BUTTON_BINGO, NODE_NAME_NODE_BINGO_BADGE, {});
    // One node serves as the animated part and as the source of the timeline, so both clips belong
    // to bingo itself and not to the root timeline.
    setupUnlockAnimationToStaticButton(STATIC_BUTTON_BINGO, NODE_NAME_NODE_BINGO_PARENT, NODE_NAME_NODE_BINGO_PARENT,
                                       ANIMATION_NAME_BUTTON_DISPLAY, ANIMATION_NAME_BUTTON_UNLOCK,
                                       isContentOpened(ContentsOpen::OPEN_BINGO));

    for (const StaticButtonSpec& spec : switching) {
        addStaticButton(spec.id);
        setupButtonToStaticButton(spec.id, spec.button, spec.scene);
        setupBadgeToStaticButton(spec.id, spec.badge, spec.text);
    }

    addStaticButton(STATIC_BUTTON_CLOSE);
    setupButtonToStaticButton(STATIC_BUTTON_CLOSE, NODE_NAME_BUTTON_CLOSE, false, SCENE_NONE, {},
                              [this](Intent*) { close(); }, {});
}

// The scene buttons come first, then the unlock animations of event and battle, which need those
// buttons in the map. The unit toggle is last because it takes the widgets of three buttons
// already set up.
void MenuWindowNode::_buildPopUpButtons()
{
    // Badge and balloon are tested since the setup steps take std::string, and making one from a
    // null pointer is undefined behaviour. The other paths are set in both tables.
    const auto dress = [this](const PopUpButtonSpec& spec) {
        if (spec.badge)
            setupBadgeToPopUpButton(spec.id, spec.badge, spec.text);
        if (spec.balloon)
            setupBalloonToPopUpButton(spec.id, spec.balloon,
                                      spec.id == POPUP_BUTTON_EVENT ? getEventBalloonText() : std::string());
        setupButtonSpriteToPopUpButton(spec.id, spec.sprite, spec.frame);
        setupRhythmToPopUpButton(spec.id, spec.rhythm);
        setupRotationAnimationToPopUpButton(spec.id, spec.rotation);
    };

    for (const PopUpButtonSpec& spec : switchingPopUpButtons()) {
        addPopUpButton(spec.id);
        setupButtonToPopUpButton(spec.id, spec.button, spec.scene, spec.disappear);
        dress(spec);
    }
    setupUnlockAnimationToPopUpButton(POPUP_BUTTON_EVENT, NODE_NAME_NODE_EVENT_BUTTON, ANIMATION_NAME_UNLOCK_EVENT,
                                      isContentOpened(ContentsOpen::OPEN_EVENT));
    setupUnlockAnimationToPopUpButton(POPUP_BUTTON_BATTLE, NODE_NAME_NODE_BATTLE_BUTTON, ANIMATION_NAME_UNLOCK_BATTLE,
                                      isContentOpened(ContentsOpen::OPEN_RANKED_BATTLE));

    // A button whose widget wasn't found is left out, so the list can hold fewer than three.
    const std::vector<Widget*> unitButtons =
        getUnitButtonList({POPUP_BUTTON_UNIT_STRENGTHEN, POPUP_BUTTON_UNIT_ORGANIZATION, POPUP_BUTTON_UNIT_LIST});
    const PopUpButtonSpec& unit = unitToggleButton();
    addPopUpButton(unit.id);
    setupButtonToPopUpButton(unit.id, unit.button, unitButtons);
    dress(unit);
}

// The rhythm timelines are collected even when the layout has no diamond node; only the diamond
// balloon is skipped then.
void MenuWindowNode::_buildRhythmAndDiamonds()
{
    std::vector<Timeline*> timelines;
    getActionTimelineList(windowRhythmNodes(), timelines);
    _rhythmTimelines.assign(timelines.begin(), timelines.end());

    Node* diamonds = _findNode(NODE_NAME_NODE_MULTI_DIAMOND_BALLOON);
    if (!diamonds)
        return;
    _diamondBalloon = MultiDiamondBalloon::create();
    _diamondBalloon->setup(diamonds);
    // With a count above 0, an empty event text gives height 1 and any other text gives 2. With a
    // count of 0 the height isn't set here.
    if (AccountData::getInstance()->getMultiFirstTimeNum() > 0)
        _diamondBalloon->setHeight(getEventBalloonText().empty() ? 1 : 2);
    diamonds->setVisible(true);
}

// Opening and closing

void MenuWindowNode::open()
{
    // A clip running on the root timeline blocks opening. The call is dropped and not queued, and
    // isOpened() goes on returning false.
    const Timeline* timeline = _rootTimeline;
    if (isOpened() || (timeline && timeline->isPlaying()))
        return;
    // The panel takes touches from the start of the slide, while the buttons wait for the end
    // callback of the opening clip.
    if (_swallowPanel)
        _swallowPanel->setTouchEnabled(true);
    SoundUtils::playSe(SE_SYS_MENU_OPEN);
    playAnimation(ANIMATION_OPEN, false);
    _closed = 0;
}

void MenuWindowNode::close()
{
    const Timeline* timeline = _rootTimeline;
    if (!isOpened() || (timeline && timeline->isPlaying()))
        return;
    setButtonTouchEnabled(false);
    SoundUtils::playSe(SE_SYS_MENU_CLOSE);
    closeButtonLayer();
    playAnimation(ANIMATION_CLOSE, false);
    // Set before the callback, so code called from it already sees isOpened() as false. The
    // callback runs as the slide starts, not when it has finished.
    _closed = 1;
    if (_closeCallback)
        _closeCallback();
}

bool MenuWindowNode::isOpenedButtonLayer() const
{
    return std::ranges::any_of(_layerToggles, [](const auto& toggle) { return toggle.second->isOpened(); });
}

void MenuWindowNode::closeButtonLayer()
{
    // Closes without the sound and the event that _toggleUnitLayer() adds for a tap.
    for (const auto& [key, toggle] : _layerToggles) {
        if (toggle->isOpened())
            toggle->close();
    }
}

// One press closes one level: the unit layer if it is open, and the window itself on the next
// press.
void MenuWindowNode::_onBackKey(KeyEvent& event)
{
    if (event.key != Key::Back || !isOpened())
        return;
    // Stopped before the _underControl test, so during a scene switch the key is used up without
    // effect instead of travelling on.
    event.stopPropagation();
    if (!_underControl)
        return;
    for (const auto& [key, toggle] : _layerToggles) {
        if (toggle->isOpened())
            return toggle->close();
    }
    close();
}

void MenuWindowNode::playAnimation(eAnimation animation, bool immediate)
{
    Timeline* timeline = _rootTimeline;
    const auto name = _animationNames.find(animation);
    if (!timeline || name == _animationNames.end())
        return;
    if (!immediate) {
        timeline->play(name->second);
        return;
    }
    // The clip isn't played in this branch, so its end step has to be run by hand. Away from home,
    // for example, setup() lands on the last frame of "close" and this turns the panel's touch
    // off.
    timeline->pauseAt(timeline->getAnimation(name->second).end);
    if (const auto onEnd = _endCallbacks.find(animation); onEnd != _endCallbacks.end() && onEnd->second)
        onEnd->second();
}

// Buttons as a whole

Widget* MenuWindowNode::getButton(eStaticButton button) const
{
    const MenuButton* found = _staticButton(button);
    return found ? found->getButton() : nullptr;
}

Widget* MenuWindowNode::getButton(ePopUpButton button) const
{
    const PopUpMenuButton* found = _popUpButton(button);
    return found ? found->getButton() : nullptr;
}

void MenuWindowNode::playUnlockAnimation(eStaticButton button, std::function<void()> onEnd)
{
    if (MenuButton* found = _staticButton(button)) {
        found->setUnlockAnimationEndCallback(std::move(onEnd));
        found->playUnlockAnimation();
    }
}

void MenuWindowNode::playUnlockAnimation(ePopUpButton button, std::function<void()> onEnd)
{
    if (PopUpMenuButton* found = _popUpButton(button)) {
        found->setUnlockAnimationEndCallback(std::move(onEnd));
        found->playUnlockAnimation();
    }
}

void MenuWindowNode::setOverrideSceneSwitchButtonPressedCallback(const OverrideFunc& override)
{
    setOverrideSceneSwitchStaticButtonPressedCallback(override);
    setOverrideSceneSwitchPopUpButtonPressedCallback(override);
}

void MenuWindowNode::setOverrideSceneSwitchStaticButtonPressedCallback(const OverrideFunc& override)
{
    for (const auto& [key, button] : _staticButtons)
        button->setOverrideSceneSwitchButtonPressedCallback(override);
    _storeBingoSceneSwitch(override);
}

void MenuWindowNode::setOverrideSceneSwitchPopUpButtonPressedCallback(const OverrideFunc& override)
{
    for (const auto& [key, button] : _popUpButtons)
        button->setOverrideSceneSwitchButtonPressedCallback(override);
}

// Adapts the three-argument override to a function that takes just a scene. The override receives
// an empty PressedFunc, so it must test that before calling it. Without an override the stored
// function is cleared, because a wrapper around an empty one would throw when called.
void MenuWindowNode::_storeBingoSceneSwitch(const OverrideFunc& override)
{
    if (!override) {
        _bingoSceneSwitch = {};
        return;
    }
    _bingoSceneSwitch = [override](eSceneID scene) {
        override(scene, {}, [scene](Intent* intent) { MenuScenes::replaceScene(scene, intent); });
    };
}

void MenuWindowNode::setButtonTouchEnabled(bool enabled)
{
    for (const auto& [key, button] : _staticButtons)
        button->setTouchEnabled(enabled);
    for (const auto& [key, button] : _popUpButtons)
        button->setTouchEnabled(enabled);
}

void MenuWindowNode::setBadgeVisible(bool visible)
{
    for (const auto& [key, button] : _staticButtons)
        button->setBadgeVisible(visible);
    for (const auto& [key, button] : _popUpButtons)
        button->setBadgeVisible(visible);
}

void MenuWindowNode::setRhythmFrameIndex(int32_t frame)
{
    for (const auto& [key, button] : _popUpButtons)
        button->setRhythmFrameIndex(frame);
    // The entries are weak, so a timeline that is gone reads as null and is passed over.
    for (Timeline* timeline : _rhythmTimelines) {
        if (timeline)
            timeline->pauseAt(frame);
    }
}

void MenuWindowNode::beginRotationAnimation()
{
    for (const auto& [key, button] : _popUpButtons)
        button->beginRotation();
}

void MenuWindowNode::getValueMap(eSceneID scene, Intent* intent)
{
    if (intent && scene == SCENE_WORLD_MAP)
        WorldMapIntent{.area = true}.writeTo(*intent);
}

void MenuWindowNode::getActionTimelineList(const std::vector<std::string>& names,
                                           std::vector<Timeline*>& timelines) const
{
    for (const std::string& name : names) {
        if (Timeline* timeline = LayoutCache::getTimelineFromNode(_findNode(name)))
            timelines.push_back(timeline);
    }
}

void MenuWindowNode::update(float)
{
    // The bingo dialog keeps its own per-frame update, from its set-up on.
}

// Building steps

void MenuWindowNode::addStaticButton(eStaticButton button)
{
    _staticButtons[button] = MenuButton::create();
}

void MenuWindowNode::addPopUpButton(ePopUpButton button)
{
    _popUpButtons[button] = PopUpMenuButton::create();
}

void MenuWindowNode::setupButtonToStaticButton(eStaticButton button, const std::string& node, eSceneID scene)
{
    // With no scene to go to, the widget still joins the touch lock, but it gets empty functions
    // and no override.
    if (MenuScenes::isMissing(scene))
        return setupButtonToStaticButton(button, node, false, SCENE_NONE, {}, {}, {});
    // The press function is left empty, so the sound and the change of _underControl sit in the
    // switch function. Pop-up buttons do both in their press function.
    setupButtonToStaticButton(button, node, true, scene, {}, _sceneSwitch(scene), _endOfPress());
}

void MenuWindowNode::setupButtonToStaticButton(eStaticButton button, const std::string& node, bool overrideAllowed,
                                               eSceneID scene, PressedFunc pressed, SwitchFunc switchFunc, EndFunc end)
{
    MenuButton* found = _staticButton(button);
    // A node of another type gives null in the cast and counts as not found; then nothing is
    // registered, neither on the button nor in _buttons.
    auto* widget = dynamic_cast<Widget*>(_findNode(node));
    if (!found || !widget)
        return;
    found->setupButton(widget, _lock, overrideAllowed, scene, std::move(pressed), std::move(switchFunc),
                       std::move(end));
    _buttons.add(widget);
}

void MenuWindowNode::setupBadgeToStaticButton(eStaticButton button, const std::string& node, TextFunc text)
{
    MenuButton* found = _staticButton(button);
    Node* badge = _findNode(node);
    if (found && badge)
        found->setupBadge(badge, std::move(text));
}

void MenuWindowNode::setupUnlockAnimationToStaticButton(eStaticButton button, const std::string& node,
                                                        const std::string& timelineNode, const std::string& displayName,
                                                        const std::string& unlockName, bool opened)
{
    MenuButton* found = _staticButton(button);
    if (found && !node.empty())
        found->setupUnlockAnimation(_findNode(node), LayoutCache::getTimelineFromNode(_findNode(timelineNode)),
                                    displayName, unlockName, opened);
}

void MenuWindowNode::setupButtonToPopUpButton(ePopUpButton button, const std::string& node, eSceneID scene,
                                              const std::vector<std::string>& disappearNodes)
{
    if (MenuScenes::isMissing(scene))
        return setupButtonToPopUpButton(button, node, false, SCENE_NONE, {}, {}, {});

    // The paths are resolved to timelines once, at set-up, and the press handler keeps the result.
    std::vector<Timeline*> disappearing;
    getActionTimelineList(disappearNodes, disappearing);
    // Does nothing but replace the scene. Sound and _underControl are handled in pressed, so
    // calling this afterwards adds no second sound.
    const SwitchFunc switchFunc = [scene](Intent* intent) { MenuScenes::replaceScene(scene, intent); };
    const PressedFunc pressed = [this, scene, disappearing](const SwitchFunc& go) {
        SoundUtils::playSe(SE_SYS_OK);
        // Cleared as the clips start, not when they end, so the back key can't close the window
        // while the button vanishes.
        _underControl = false;
        // Holds its own copy of go, because it may run when the clip ends, long after the handler
        // has returned. An empty go ends the press without a switch.
        const auto leave = [scene, go] {
            if (!go)
                return;
            Intent intent;
            getValueMap(scene, &intent);
            go(&intent);
        };
        // Without a timeline no end callback would ever come, so the switch happens right away.
        if (disappearing.empty())
            return leave();
        // Registered before the clips start, and on one timeline only, so three vanishing nodes
        // still cause a single scene change.
        disappearing.back()->setOnEnd(ANIMATION_NAME_BUTTON_DISSAPPEAR, leave);
        for (Timeline* timeline : disappearing)
            timeline->play(ANIMATION_NAME_BUTTON_DISSAPPEAR);
    };
    setupButtonToPopUpButton(button, node, true, scene, pressed, switchFunc, _endOfPress());
}

void MenuWindowNode::setupButtonToPopUpButton(ePopUpButton button, const std::string& node, bool overrideAllowed,
                                              eSceneID scene, PressedFunc pressed, SwitchFunc switchFunc, EndFunc end)
{
    PopUpMenuButton* found = _popUpButton(button);
    auto* widget = dynamic_cast<Widget*>(_findNode(node));
    if (!found || !widget)
        return;
    found->setupButton(widget, _lock, overrideAllowed, scene, std::move(pressed), std::move(switchFunc),
                       std::move(end));
    _buttons.add(widget);
}

void MenuWindowNode::setupButtonToPopUpButton(ePopUpButton button, const std::string& node,
                                              const std::vector<Widget*>& childButtons)
{
    if (!_popUpButton(button) || !_root)
        return;
    auto* toggle = LayerToggleAnimation::create();
    toggle->setup(LayoutCache::getTimelineFromNode(_findNode(NODE_NAME_NODE_UNIT_ACTION_TIMELINE)),
                  ANIMATION_NAME_UNIT_LAYER_OPEN, ANIMATION_NAME_UNIT_LAYER_CLOSE,
                  dynamic_cast<Widget*>(_findNode(NODE_NAME_LAYOUT_UNIT_TAP_SWALLOW)), childButtons, false);
    // Stored before the handlers below are installed, since _toggleUnitLayer() uses the entry
    // without testing it.
    _layerToggles[LAYER_TOGGLE_UNIT] = toggle;

    // The end function is empty, so input stays on and a second press can close the layer again.
    setupButtonToPopUpButton(button, node, false, SCENE_NONE, {}, [this](Intent*) { _toggleUnitLayer(); }, {});
    if (auto* panel = dynamic_cast<Widget*>(_findNode(NODE_NAME_LAYOUT_UNIT_TAP_SWALLOW))) {
        panel->setOnClick(guarded(this, [this] {
            if (_inputEnabled)
                _toggleUnitLayer();
        }));
    }
}

// Shared by the unit button and the layer's panel. It dispatches EVENT_BUTTON_TAPPED itself,
// because neither route has the end function that does so for scene buttons.
void MenuWindowNode::_toggleUnitLayer()
{
    SoundUtils::playSe(SE_SYS_MENU_OPEN);
    _layerToggles[LAYER_TOGGLE_UNIT]->toggle();
    events().dispatch(nsCharaGeki::EVENT_BUTTON_TAPPED);
}

void MenuWindowNode::setupBadgeToPopUpButton(ePopUpButton button, const std::string& node, TextFunc text)
{
    PopUpMenuButton* found = _popUpButton(button);
    Node* badge = _findNode(node);
    if (found && badge)
        found->setupBadge(badge, std::move(text));
}

void MenuWindowNode::setupUnlockAnimationToPopUpButton(ePopUpButton button, const std::string& node,
                                                       const std::string& unlockName, bool opened)
{
    // The root timeline is passed with an empty display name, so unlockName has to be a clip of
    // the whole window's layout.
    if (PopUpMenuButton* found = _popUpButton(button); found && !node.empty())
        found->setupUnlockAnimation(_findNode(node), _rootTimeline, {}, unlockName, opened);
}

void MenuWindowNode::setupBalloonToPopUpButton(ePopUpButton button, const std::string& node, const std::string& text)
{
    PopUpMenuButton* found = _popUpButton(button);
    Node* balloon = _findNode(node);
    if (found && balloon)
        found->setupBalloon(balloon, text);
}

void MenuWindowNode::setupButtonSpriteToPopUpButton(ePopUpButton button, const std::string& node,
                                                    const std::string& frame)
{
    if (PopUpMenuButton* found = _popUpButton(button))
        found->setupButtonSprite(dynamic_cast<Sprite*>(_findNode(node)), frame);
}

void MenuWindowNode::setupRhythmToPopUpButton(ePopUpButton button, const std::vector<std::string>& nodes)
{
    PopUpMenuButton* found = _popUpButton(button);
    if (!found || !_root)
        return;
    // Paths without a timeline drop out, so setupRhythm() may get fewer than the four in the
    // table.
    std::vector<Timeline*> timelines;
    getActionTimelineList(nodes, timelines);
    found->setupRhythm(timelines);
}

void MenuWindowNode::setupRotationAnimationToPopUpButton(ePopUpButton button, const std::string& node)
{
    if (PopUpMenuButton* found = _popUpButton(button))
        found->setupRotationAnimation(LayoutCache::getTimelineFromNode(_findNode(node)));
}

std::vector<Widget*> MenuWindowNode::getUnitButtonList(const std::vector<ePopUpButton>& buttons) const
{
    std::vector<Widget*> widgets;
    for (ePopUpButton button : buttons) {
        if (Widget* widget = getButton(button))
            widgets.push_back(widget);
    }
    return widgets;
}

// Helpers

MenuWindowNode::SwitchFunc MenuWindowNode::_sceneSwitch(eSceneID scene)
{
    return [this, scene](Intent* intent) {
        SoundUtils::playSe(SE_SYS_OK);
        _underControl = false;
        MenuScenes::replaceScene(scene, intent);
    };
}

MenuWindowNode::EndFunc MenuWindowNode::_endOfPress()
{
    // Button touch and _inputEnabled go off together, which covers the buttons and both tap
    // panels. A second tap then can't start another switch while the vanishing clips still run.
    return [this] {
        setButtonTouchEnabled(false);
        _inputEnabled = false;
        events().dispatch(nsCharaGeki::EVENT_BUTTON_TAPPED);
    };
}

Node* MenuWindowNode::_findNode(const std::string& name) const
{
    return _root && !name.empty() ? _root->find(name) : nullptr;
}

MenuWindowNode::MenuButton* MenuWindowNode::_staticButton(eStaticButton button) const
{
    // Uses find() because operator[] would add an empty entry for an unknown id, and the loops
    // over this map call each entry without a test.
    const auto found = _staticButtons.find(button);
    return found != _staticButtons.end() ? found->second.get() : nullptr;
}

MenuWindowNode::PopUpMenuButton* MenuWindowNode::_popUpButton(ePopUpButton button) const
{
    const auto found = _popUpButtons.find(button);
    return found != _popUpButtons.end() ? found->second.get() : nullptr;
}

SceneBaseLayer* MenuWindowNode::_findSceneLayer() const
{
    const Node* top = getScene();
    if (!top)
        return nullptr;
    SceneBaseLayer* found = nullptr;
    // Each visit overwrites found, so the result depends on the walk stopping at the first node
    // for which this returns true.
    top->enumerate("//.*", [&](Node* node) { return (found = dynamic_cast<SceneBaseLayer*>(node)) != nullptr; });
    return found;
}

ServerAPICall* MenuWindowNode::_getServerAPICall()
{
    if (_serverCall)
        return _serverCall;
    // The layer's object isn't cached, so each call without a stored one searches the scene again.
    // The result may be null.
    SceneBaseLayer* layer = _findSceneLayer();
    return layer ? layer->getServerAPICall() : nullptr;
}
