/*
 * Narrows and orders accessories through a dialog whose touch handlers change plain fields and
 * leave the drawing to a later step. _build() copies _input into the working toggles, key and
 * order; the handlers edit those; decide writes them to _output and then calls the owner. On each
 * update _syncView() compares the working fields with what was last drawn and recolours only the
 * differences. _scroll runs the opening and closing and gates all touches, so update() has to keep
 * running for the dialog to move at all.
 */
#include "parts/sort/DialogStrainAndSort.h"

#include "engine/layout/Timeline.h"
#include "ui/Ui.h"
#include "ui/dialogs/DialogAccessoryDetail2.h"
#include "ui/dialogs/GeneratedLayout.h"
#include "ui/dialogs/ScrollDialogSteps.h"
#include "ui/pemo/nodes/NodeHelpers.h"

using namespace engine;

namespace {

constexpr Rgb LIT{255, 255, 255};
constexpr Rgb UNLIT{127, 127, 127};
// For keys that can't be chosen at present; _build() paints them so and they get no handler.
constexpr Rgb DISABLED{63, 63, 63};

// Indexed by Toggle. The order must agree with togglesOf(), since both are read with the same
// index.
constexpr const char* TOGGLE_NODES[DialogStrainAndSort::TOGGLE_COUNT] = {"Rank1Button", "Rank2Button", "Rank3Button",
                                                                         "HaveButton", "NoneButton"};
/// By key, from 1.
constexpr const char* KEY_NODES[] = {"",         "RarelityButton", "EvolutionButton", "StrengthenButton", "GetButton",
                                     "HPButton", "PowerButton",    "HeartButton",     "LuckButton"};
/// By order, from 1.
constexpr const char* ORDER_NODES[] = {"", "DescendingOrderButton", "AscendingOrderButton"};

// Flattens the named flags into an array, so that drawing and the narrowing test can loop over
// them.
std::array<bool, DialogStrainAndSort::TOGGLE_COUNT> togglesOf(const DialogStrainAndSort::Parameters& p)
{
    return {p._isToggledOn_rarity1, p._isToggledOn_rarity2, p._isToggledOn_rarity3, p._isToggledOn_hasAbility,
            p._isToggledOn_vanilla};
}

// Guards every use of a key as an index into KEY_NODES, where a number from outside could point
// past the end.
bool isKeyInRange(int32_t key)
{
    return key >= DialogStrainAndSort::KEY_RARITY && key <= DialogStrainAndSort::KEY_LUCK;
}

}  // namespace

bool DialogStrainAndSort::init()
{
    return DialogBase::init();
}

Node* DialogStrainAndSort::_find(const std::string& name)
{
    return Pemo::findNodeByName(_layout, name, &_nodes);
}

void DialogStrainAndSort::setup()
{
    // Needed even while the dialog is hidden, because _scroll advances only from update().
    scheduleUpdate();
    _dialogRoot = ui::addDialogRoots(*this, _content).root;
    setName("DialogStrainAndSort");
    // The contents are filled in by this callback and not during setup(), so _input can still be
    // set after setup() and before the build.
    _scroll.onBuild([this] { _build(); });
    _scroll.onClosing([this] {
        if (closedFunc)
            closedFunc();
    });

    // A repeated setup() keeps the layout it already has.
    if (!_layout) {
        _layout = LayoutCache::createNodeAndTimeline(CSB_FILE_NAME);
        if (_layout) {
            _dialogRoot->addChild(_layout);
            _layout->setVisible(false);
        }
    }
    if (auto* view = dynamic_cast<ScrollView*>(_find("pq_ScrollView"))) {
        view->setDirection(ScrollView::Direction::Vertical);
        Pemo::setupScrollbar(view, {0, 0});
        view->setBarAutoHide(false);
        view->setBarEnabled(true);
        // The inner width is cut to the visible width, leaving nothing to scroll sideways; the
        // height stays as the layout has it.
        view->setInnerSize({view->getContentSize().width, view->getInnerSize().height});
    }
    ui::moveIntoGeneratedLayout(_layout, _nodes, {"fade", NODE_NAME_FRAME, "Panel"},
                                "/Node/pq_ScrollFrame_L/Panel/Node");
    _dialogRoot->setVisible(false);
}

// Tells the caller whether there was anything to close: false when the dialog isn't set up or
// isn't visible.
bool DialogStrainAndSort::closeSomething()
{
    if (!_dialogRoot || !_dialogRoot->isVisible())
        return false;
    // The base's name is spelled out on purpose: this class's closeDialog() calls back into this
    // method, and the two would recurse without end.
    DialogBase::closeDialog(false);
    return true;
}

// The flag is ignored, so a forced closing goes the same way as any other.
void DialogStrainAndSort::closeDialog(bool /*force*/)
{
    closeSomething();
}

// Evolution and strengthening depend on switches shared with the accessory detail dialog. They are
// read while building, so a switch changed later shows only after another build.
bool DialogStrainAndSort::_isKeyEnabled(int32_t key) const
{
    if (key == KEY_EVOLUTION)
        return DialogAccessoryDetail2::evolveEnabled;
    if (key == KEY_STRENGTHENING)
        return DialogAccessoryDetail2::strengthenEnabled;
    return true;
}

// Ties a button to an action. A name that isn't found or isn't a widget is passed over. An empty
// accepts means no condition beyond the dialog being open.
void DialogStrainAndSort::_wire(const std::string& name, std::function<bool()> accepts, std::function<void()> action)
{
    auto* button = dynamic_cast<Widget*>(_find(name));
    if (!button)
        return;
    NodeUtils::setCommonDesignButtonScalingAnimationAndAddTouchEvent3(
        button, button->getParent(), nullptr,
        [this, accepts = std::move(accepts), action = std::move(action)](Widget*, TouchPhase phase) {
            // Checked at every phase, not just at the start, so a touch that began while the
            // dialog was open does nothing if it ends after the closing began.
            if (!_scroll.isOpen() || (accepts && !accepts()))
                return false;
            if (phase == TouchPhase::Ended)
                action();
            return true;
        });
}

void DialogStrainAndSort::_flip(Toggle toggle, bool sounds)
{
    if (sounds)
        SoundUtils::playSe(SE_SYS_TAP_SELECT);
    // Only the field changes; the colour follows at the next _syncView().
    _toggles[toggle] = !_toggles[toggle];
}

void DialogStrainAndSort::_attachHandlers()
{
    _wire("SortButton", {}, [this] {
        // Tapping the tab already in front stays silent.
        if (_requestedTab != TAB_SORT)
            SoundUtils::playSe(SE_SYS_KIRIKAE);
        _requestedTab = TAB_SORT;
    });
    _wire("NarrowDownButton", {}, [this] {
        if (_requestedTab != TAB_NARROW_DOWN)
            SoundUtils::playSe(SE_SYS_KIRIKAE);
        _requestedTab = TAB_NARROW_DOWN;
    });

    // The last rarity that is on, and the last of the two ability choices, stay on.
    const auto keepsOne = [this](Toggle toggle, std::vector<Toggle> others) {
        // Switching on is always accepted. With rarity 1 on and 2 and 3 off, a tap on 1 finds it
        // on and no other on, so it is refused. The returned check owns its copy of the others and
        // so may outlive this function.
        return [this, toggle, others = std::move(others)] {
            return !_toggles[toggle] || std::ranges::any_of(others, [this](Toggle other) { return _toggles[other]; });
        };
    };
    const std::pair<Toggle, std::vector<Toggle>> rarities[] = {
        {RARITY_1, {RARITY_2, RARITY_3}}, {RARITY_2, {RARITY_1, RARITY_3}}, {RARITY_3, {RARITY_1, RARITY_2}}};
    for (const auto& [rarity, others] : rarities)
        _wire(std::string(TOGGLE_NODES[rarity]) + "/Button", keepsOne(rarity, others),
              [this, rarity] { _flip(rarity, true); });
    _wire("HaveButton/Button", keepsOne(HAS_ABILITY, {VANILLA}), [this] { _flip(HAS_ABILITY, true); });
    // The one toggle that flips without a sound.
    _wire("NoneButton/Button", keepsOne(VANILLA, {HAS_ABILITY}), [this] { _flip(VANILLA, false); });

    for (int32_t key = KEY_RARITY; key <= KEY_LUCK; ++key) {
        if (!_isKeyEnabled(key))
            continue;
        // The current key refuses the tap, so it can't be chosen twice and there is no way to have
        // no key.
        _wire(
            std::string(KEY_NODES[key]) + "/Button", [this, key] { return _key != key; },
            [this, key] {
                SoundUtils::playSe(SE_SYS_TAP_SELECT);
                _key = key;
            });
    }
    for (int32_t order = ORDER_DESCENDING; order <= ORDER_ASCENDING; ++order) {
        _wire(
            std::string(ORDER_NODES[order]) + "/Button", [this, order] { return _order != order; },
            [this, order] {
                SoundUtils::playSe(SE_SYS_TAP_SELECT);
                _order = order;
            });
    }
    _wire("ResetButton/BgButton", {}, [this] {
        SoundUtils::playSe(SE_SYS_OK);
        // Only the working choice is reset: _output is left alone until decide, and the tab stays
        // where it is.
        _toggles.fill(true);
        _key = KEY_ACQUISITION;
        _order = ORDER_DESCENDING;
    });
    _wire("DecideButton/BgButton", {}, [this] {
        SoundUtils::playSe(SE_SYS_OK);
        // Filled before decidedFunc runs, so that the owner can read the result from inside the
        // callback.
        _output._isToggledOn_rarity1 = _toggles[RARITY_1];
        _output._isToggledOn_rarity2 = _toggles[RARITY_2];
        _output._isToggledOn_rarity3 = _toggles[RARITY_3];
        _output._isToggledOn_hasAbility = _toggles[HAS_ABILITY];
        _output._isToggledOn_vanilla = _toggles[VANILLA];
        _output._category._type = _key;
        _output._direction._type = _order == ORDER_ASCENDING ? ORDER_ASCENDING : ORDER_DESCENDING;
        if (decidedFunc)
            decidedFunc();
        _scroll.close();
    });
    // Shared by the close button and the shade. It leaves _output as it is, so the edits are
    // simply not handed over.
    const auto cancel = [this] {
        SoundUtils::playSe(SE_SYS_CANSEL);
        if (cancelledFunc)
            cancelledFunc();
        _scroll.close();
    };
    _wire("CloseButton", {}, cancel);
    _wire("fade", {}, cancel);
}

// Each part remembers what it last drew, so a frame without changes touches no node.
void DialogStrainAndSort::_syncView()
{
    _currentTab = _requestedTab;
    if (_currentTab != _shownTab) {
        ui::Element(_find("pq_SortTab")).setVisible(_currentTab == TAB_SORT);
        ui::Element(_find("pq_NarrowDownTab")).setVisible(_currentTab == TAB_NARROW_DOWN);
        ui::Element(_find("SortTabLit")).setVisible(_currentTab == TAB_SORT);
        ui::Element(_find("NarrowTabLit")).setVisible(_currentTab == TAB_NARROW_DOWN);
        _shownTab = _currentTab;
    }
    for (int32_t toggle = 0; toggle < TOGGLE_COUNT; ++toggle) {
        if (_toggles[toggle] == _drawnToggles[toggle])
            continue;
        _drawnToggles[toggle] = _toggles[toggle];
        ui::Element(_find(TOGGLE_NODES[toggle])).setColor(_toggles[toggle] ? LIT : UNLIT);
    }
    // Going from key 4 to 5 dims GetButton, lights HPButton and stores 5, after which the next
    // frame finds nothing to do. The old key is checked as well, since right after a build nothing
    // is lit.
    if (_key != _litKey) {
        if (isKeyInRange(_litKey))
            ui::Element(_find(KEY_NODES[_litKey])).setColor(UNLIT);
        if (isKeyInRange(_key))
            ui::Element(_find(KEY_NODES[_key])).setColor(LIT);
        _litKey = _key;
    }
    if (_order != _litOrder) {
        if (_litOrder == ORDER_DESCENDING || _litOrder == ORDER_ASCENDING)
            ui::Element(_find(ORDER_NODES[_litOrder])).setColor(UNLIT);
        if (_order == ORDER_DESCENDING || _order == ORDER_ASCENDING)
            ui::Element(_find(ORDER_NODES[_order])).setColor(LIT);
        _litOrder = _order;
    }
}

// Paints a known state and sets the remembered values to match it, leaving the actual choice for
// _syncView() to draw.
void DialogStrainAndSort::_build()
{
    ui::Element(_find("TitleText")).setMessage(MESSAGE_TITLE);
    _attachHandlers();
    for (int32_t toggle = 0; toggle < TOGGLE_COUNT; ++toggle)
        ui::Element(_find(TOGGLE_NODES[toggle])).setColor(LIT);
    // Must agree with the colour just painted. If rarity 2 comes in switched off, the next
    // _syncView() sees true against false and dims that button alone; a mismatch here would leave
    // a wrong colour standing.
    _drawnToggles.fill(true);
    for (int32_t key = KEY_RARITY; key <= KEY_LUCK; ++key)
        ui::Element(_find(KEY_NODES[key])).setColor(_isKeyEnabled(key) ? UNLIT : DISABLED);
    for (int32_t order = ORDER_DESCENDING; order <= ORDER_ASCENDING; ++order)
        ui::Element(_find(ORDER_NODES[order])).setColor(UNLIT);
    // No key or order is lit yet, so the first comparison lights the chosen ones.
    _litKey = KEY_NONE;
    _litOrder = ORDER_NONE;
    _output = _input;
    _toggles = togglesOf(_input);
    // An unknown key falls back to the same default that the reset button uses, and any direction
    // but ascending counts as descending.
    _key = isKeyInRange(_input._category._type) ? _input._category._type : KEY_ACQUISITION;
    _order = _input._direction._type == ORDER_ASCENDING ? ORDER_ASCENDING : ORDER_DESCENDING;
    _requestedTab = TAB_SORT;
}

void DialogStrainAndSort::update(float dt)
{
    Timeline* frame = _layout ? LayoutCache::getTimelineFromNode(_find(NODE_NAME_FRAME)) : nullptr;
    // Runs before _syncView(), so a build made during this call gets its choice drawn in the same
    // frame.
    _scroll.update(dt, _dialogRoot, _layout, frame);
    if (_layout)
        _syncView();
}

// Gives one of two alternating captions and, through next, the kind to ask for on the following
// call. With a toggle off, NARROWED returns the narrowed message and KEY_AFTER_NARROWED then
// returns the sort caption. With all toggles on, both kinds return the sort caption. It reads the
// parameters passed in, not the dialog's working choice, and next may be null.
std::string DialogStrainAndSort::getTextForIgnitionButton(const Parameters& parameters,
                                                          IgnitionButtonTextIdentifier::Enum kind,
                                                          IgnitionButtonTextIdentifier::Enum* next) const
{
    const auto toggles = togglesOf(parameters);
    const bool isNarrowed = std::ranges::any_of(toggles, [](bool on) { return !on; });
    if (kind == IgnitionButtonTextIdentifier::NARROWED && isNarrowed) {
        if (next)
            *next = IgnitionButtonTextIdentifier::KEY_AFTER_NARROWED;
        return messageText(MESSAGE_NARROWED);
    }
    if (next) {
        *next = kind == IgnitionButtonTextIdentifier::NARROWED ? IgnitionButtonTextIdentifier::KEY_AFTER_NARROWED
                                                               : IgnitionButtonTextIdentifier::NARROWED;
    }
    // The key's name comes from the layout, so there is no sort caption without one; next has been
    // set all the same.
    if (!_layout)
        return {};
    const int32_t key = parameters._category._type;
    std::string name;
    if (isKeyInRange(key)) {
        // Takes the name from the label of the key's own button, so the caption and the dialog
        // agree. If the label is missing, the name stays empty and the message stands alone.
        if (auto* text = dynamic_cast<Text*>(Pemo::tryFindNodeByName(_layout, std::string(KEY_NODES[key]) + "/Text")))
            name = text->getString();
    }
    // The key's name goes before the message, which is no format of its own.
    return name + messageText(MESSAGE_SORT_FORMAT);
}
