/*
 * Builds the players' panels and the bottom buttons of the result screens and turns touches into
 * callbacks. The set's init picks the solo or multiplayer layout, keeps weak references to its
 * buttons, wires the touch handlers and, in multiplayer, adds the panels and the stamps. The
 * handlers look up the stored callback at the moment of the touch, so callers set theirs after
 * init, whose closing resetParam clears them. A button's colour is its enabled state:
 * setButtonEnabled writes it and the touch handler reads it.
 */
#include "screens/result/UIResultBottomSet.h"

#include "base/app/GameApp.h"
#include "base/sound/SoundUtils.h"
#include "battle/engine/controller/StageController.h"
#include "battle/engine/records/StageUserDataSet.h"
#include "data/account/AccountData.h"
#include "data/master/ConstData.h"
#include "engine/actions/Actions.h"
#include "rooms/Room.h"
#include "session/NetworkLogic.h"
#include "session/PhotonProtocol.h"
#include "ui/Ui.h"
#include "ui/icons/chara/CharaIconNode.h"
#include "ui/stamps/UIStampLayer.h"
#include "ui/stamps/UIStampWindow.h"

using namespace engine;
using namespace engine::act;

namespace {

constexpr const char* USER_NAMES_LAYOUT = "menu/06_result/ui_06_CommunicationSpace.csb";
constexpr int32_t ROOM_PLACES = 4;
constexpr int32_t Z_BUTTON = 2;
constexpr int32_t Z_SKIP_LAYOUT = 1;
constexpr int32_t Z_USER_NAMES = 2500;
constexpr int32_t Z_STAMP_LAYER = 3000;
constexpr int32_t Z_STAMP_WINDOW = 4000;
constexpr int32_t RESULT_STAMP_GROUP = 2;
const Rgb DISABLED_GREY{128, 128, 128};

}  // namespace

// The players' panels

bool UIResultUserNames::init(StageController* controller)
{
    if (!Node::init())
        return false;
    _controller = controller;
    _layout = LayoutCache::createNodeAndTimeline(USER_NAMES_LAYOUT);
    if (_layout) {
        _layout->setPosition(GameApp::getDesignRect().origin);
        addChild(_layout);
    }
    // Without a layout the loop does not run, and the panel entries it would have filled are left
    // as they were.
    for (int32_t index = 0; index < ROOM_PLACES && _layout; ++index) {
        Node* panel = _layout->tryFind(fmt::format("{:02}", index + 1));
        if (!panel)
            continue;
        if (Node* anchor = panel->tryFind("root/stamp"))
            _stampAnchors.push_back(anchor);
        _panels.push_back(panel);
        // Kept by room index besides the plain list, because a missing panel makes the positions
        // in _panels differ from the room's places.
        _panelOfRoomIndex[static_cast<size_t>(index)] = panel;
        const StageUserDataSet* set = controller ? controller->getUserDataSetFromRoomIndex(index) : nullptr;
        if (!set) {
            panel->setVisible(false);
            continue;
        }
        const ui::Element element(panel);
        // The icon comes from the first unit copy, and a player without copies gets none.
        if (Node* holder = element.optional("root/chara_icon"); holder && !set->getUnitCopies().empty()) {
            auto* icon = CharaIconNode::create();
            icon->initSetup();
            icon->setupConstChara(set->getUnitCopies().front().get(), SORT_LEVEL);
            icon->setupNewIconOnly(false);
            holder->addChild(icon);
        }
        // Place 0 shows the full name, the other places a name shortened by NAME_LENGTH.
        if (const StageTeamData* team = set->getTeamData())
            element.optional("root/name")
                .setText(index == 0 ? team->getUserName() : team->getOmitUserName(NAME_LENGTH));
    }
    updateUI();
    addCallbackToNetworkLogic();
    return true;
}

void UIResultUserNames::updateUI()
{
    if (!_controller)
        return;
    const NetworkLogic* session = NetworkLogic::getInstance();
    const bool isInRoom = NetworkLogic::getIsInRoom();
    for (int32_t index = 0; index < ROOM_PLACES; ++index) {
        const StageUserDataSet* set = _controller->getUserDataSetFromRoomIndex(index);
        Node* panel = _panelOfRoomIndex[static_cast<size_t>(index)];
        if (!set || !panel)
            continue;
        const rooms::Player* player = session ? session->getPlayerPtr(set->playerNr) : nullptr;
        // White needs all three: this client is in the room, the session knows the player's
        // number, and that player is not inactive. Without a session all the panels drawn here
        // turn grey.
        const bool isPresent = isInRoom && player && !player->isInactive;
        panel->setColor(isPresent ? colors::white : DISABLED_GREY);
    }
}

// The buttons

bool UIResultBottomSet::init(StageController* controller)
{
    if (!Node::init())
        return false;
    // A missing controller counts as solo play, so _addStamps can rely on having one.
    const bool isMultiPlay = controller && controller->isMultiPlayMode();
    _layout = LayoutCache::createNodeAndTimeline(isMultiPlay ? CSB_MULTI : CSB_SOLO);
    if (_layout) {
        _layout->setPosition(GameApp::getDesignRect().origin);
        addChild(_layout);
        _buttons[BUTTON_OK] = _layout->tryFind<Widget>("//btn_ok");
        if (Widget* stamp = _layout->tryFind<Widget>("//btn_stamp")) {
            // Order 2 puts the stamp button above the skip layout's 1. That layout spans the
            // visible screen and swallows touches, so it would otherwise take the taps meant for
            // the button.
            stamp->setLocalZOrder(Z_BUTTON);
            _buttons[BUTTON_STAMP] = stamp;
        }
        if (Widget* skip = _layout->tryFind<Widget>("pq_skip_layout")) {
            skip->setLocalZOrder(Z_SKIP_LAYOUT);
            _skipLayout = skip;
        }
    }
    // Wires just the OK button; the stamp button is handed to the stamp window in _addStamps. It
    // has to follow the lookup above, as a button not found is skipped.
    registerButtonCallback(BUTTON_OK, SE_SYS_OK);

    if (isMultiPlay) {
        auto* names = make<UIResultUserNames>();
        if (names->init(controller)) {
            addChild(names, Z_USER_NAMES);
            _userNames = names;
        }
        // Runs after the panels are made, because the stamps appear at the anchors found in them.
        _addStamps(controller);
    }
    registerScreenTapCallback();
    resetParam();
    return true;
}

void UIResultBottomSet::_addStamps(StageController* controller)
{
    auto* window = engine::create<UIStampWindow>();
    const ConstData* tables = ConstData::getInstance();
    // Without the tables or the group, the window is set up with an empty list.
    const std::vector<int32_t>* list = tables ? tables->getStampDefaultList(RESULT_STAMP_GROUP) : nullptr;
    window->setup(list ? *list : std::vector<int32_t>());
    window->setPosition(GameApp::getDesignRect().origin);
    window->setOpenButtonAction(getButton(BUTTON_STAMP));
    addChild(window, Z_STAMP_WINDOW);

    auto* stamps = engine::create<UIStampLayer>();
    stamps->setup(1);
    addChild(stamps, Z_STAMP_LAYER, "StampLayer");
    const std::vector<Node*>& anchors = _userNames ? _userNames->getStampAnchors() : std::vector<Node*>();
    for (int32_t index = 0; index < ROOM_PLACES; ++index) {
        const StageUserDataSet* set = controller->getUserDataSetFromRoomIndex(index);
        // Positions are filed under the player number, the same key a stamp event carries, after
        // conversion from the anchor's space to the layer's.
        if (set && static_cast<size_t>(index) < anchors.size())
            stamps->pushStampPosition(set->playerNr, stamps->toLocal(anchors[static_cast<size_t>(index)]->toWorld({})),
                                      1.0f);
    }
    listenTo(PHOTON_EVENT_CUSTOM_EVENT_RECEIVE, [stamps](CustomEvent& event) {
        const auto* data = event.get<PhotonCustomEventData>();
        if (!data || !data->data || data->code != PHOTON_EVENT_CODE_STAMP)
            return;
        // The stamp's id is under the byte key 1. An id that is absent, not an integer or below 1
        // shows nothing.
        const rooms::Value* id = data->data->find(rooms::Value::byte(1));
        const int32_t* stampId = id ? id->asInt() : nullptr;
        if (stampId && *stampId >= 1)
            stamps->showStamp(data->playerNr, *stampId, true);
    });
}

Widget* UIResultBottomSet::getButton(int32_t id) const
{
    // Null for an id out of range as well as for a button that was not found or no longer exists,
    // so callers test the result.
    return id >= 0 && id < BUTTON_COUNT ? _buttons[static_cast<size_t>(id)].get() : nullptr;
}

bool UIResultBottomSet::isExist(int32_t index) const
{
    const Widget* button = getButton(index);
    // Reads the enabled state from the colour, so tinting a button in any other way also disables
    // it.
    return button && button->getColor() == colors::white;
}

void UIResultBottomSet::registerButtonCallback(int32_t index, eSE_INDEX sound)
{
    Widget* button = getButton(index);
    if (!button)
        return;
    NodeUtils::setCommonDesignButtonScalingAnimationAndAddTouchEvent3(
        button, button, nullptr, [this, index, sound](Widget*, TouchPhase phase) {
            // Checked again in every phase, so a button disabled between press and release does
            // not fire.
            if (!isExist(index))
                return false;
            switch (phase) {
            case TouchPhase::Began:
            case TouchPhase::Moved: return true;
            case TouchPhase::Ended:
                // Works on a copy, because the callback may replace or clear the stored function
                // while it is running. The sound plays only if the callback returns true.
                if (const TapFunction onTap = _onTap[static_cast<size_t>(index)]; onTap && onTap())
                    SoundUtils::playSe(sound);
                return true;
            case TouchPhase::Cancelled: return false;
            }
            return false;
        });
}

void UIResultBottomSet::registerScreenTapCallback()
{
    if (Widget* skip = _skipLayout.get())
        skip->setOnClick([this] {
            // Copied for the same reason as the button callbacks.
            if (const TapFunction onSkip = _onDirectionSkip)
                onSkip();
        });
}

void UIResultBottomSet::setButtonEnabled(int32_t id, bool enabled, float delay)
{
    Widget* button = getButton(id);
    if (!button)
        return;
    // Cancels a delayed change still waiting, which would otherwise overrule this newer one:
    // enabling after 1 second and then disabling at once must end disabled.
    button->stopAllActions();
    const Rgb color = enabled ? colors::white : DISABLED_GREY;
    // The old colour stays during the delay, and with it the old state: a button enabled with a
    // delay of 0.5 ignores taps until that time is over.
    if (delay > 0)
        button->runAction(sequence(act::delay(delay), tintTo(0, color)));
    else
        button->setColor(color);
}

void UIResultBottomSet::setSkipLayoutEnable(bool enabled)
{
    Widget* skip = _skipLayout.get();
    if (!skip || skip->isVisible() == enabled)
        return;
    if (enabled)
        skip->setVisible(true);
    else
        skip->runAction(hide());
}

void UIResultBottomSet::setCallbackButtonTap(int32_t id, TapFunction function)
{
    // An id outside the range is ignored, and the function passed with it is dropped.
    if (id >= 0 && id < BUTTON_COUNT)
        _onTap[static_cast<size_t>(id)] = std::move(function);
}

void UIResultBottomSet::resetParam()
{
    for (const Weak<Widget>& button : _buttons)
        if (Widget* widget = button.get())
            widget->setSwallowTouches(true);
    // The starting state is OK disabled and stamps available.
    setButtonEnabled(BUTTON_OK, false, 0);
    setButtonEnabled(BUTTON_STAMP, true, 0);
    if (Widget* skip = _skipLayout.get()) {
        skip->setContentSize(GameApp::getVisibleSize());
        skip->setSwallowTouches(true);
        skip->setTouchEnabled(true);
        // Stops a hide action that setSkipLayoutEnable may have started, so that it cannot undo
        // the line below.
        skip->stopAllActions();
        skip->setVisible(true);
    }
    // Drops the callbacks of the previous use, so they have to be set again after each reset.
    _onTap = {};
    _onDirectionSkip = {};
}
