#pragma once

#include "ui/dialogs/DialogBase.h"
#include "ui/dialogs/ScrollDialogMachine.h"
#include "ui/nodes/TNodeObject.h"
#include "ui/pemo/nodes/NodeLookup.h"

#include <array>

/// Narrows and orders a list of accessories. Its user hands it a value, opens it, and once it has closed reads the
/// chosen value back to filter and sort its own list; the dialog itself filters nothing.
class DialogStrainAndSort : public TNodeObject<DialogStrainAndSort, DialogBase> {
public:
    struct Category {
        int32_t _type = 0;  ///< 1 rarity, 2 evolution, 3 strengthening, 4 acquisition, 5 HP, 6 power, 7 heart, 8 luck

        bool operator==(const Category&) const = default;
    };
    struct Direction {
        int32_t _type = 0;  ///< 1 descending, 2 ascending

        bool operator==(const Direction&) const = default;
    };
    struct Parameters {
        bool _isToggledOn_rarity1 = true;
        bool _isToggledOn_rarity2 = true;
        bool _isToggledOn_rarity3 = true;
        bool _isToggledOn_hasAbility = true;
        bool _isToggledOn_vanilla = true;
        Category _category;
        Direction _direction;

        bool operator==(const Parameters&) const = default;
    };
    /// What the user's sort button says.
    struct IgnitionButtonTextIdentifier {
        enum Enum : int32_t { SORT_KEY = 0, NARROWED = 1, KEY_AFTER_NARROWED = 2 };
    };

    enum Tab : int32_t { TAB_SORT = 1, TAB_NARROW_DOWN = 2 };
    enum Key : int32_t {
        KEY_NONE = 0,
        KEY_RARITY = 1,
        KEY_EVOLUTION = 2,
        KEY_STRENGTHENING = 3,
        KEY_ACQUISITION = 4,
        KEY_HP = 5,
        KEY_POWER = 6,
        KEY_HEART = 7,
        KEY_LUCK = 8,
    };
    enum Order : int32_t { ORDER_NONE = 0, ORDER_DESCENDING = 1, ORDER_ASCENDING = 2 };
    enum Toggle : int32_t { RARITY_1, RARITY_2, RARITY_3, HAS_ABILITY, VANILLA, TOGGLE_COUNT };
    /// The steps of its scroll window.
    using Step = ui::ScrollDialogMachine::Step;

    static constexpr const char* CSB_FILE_NAME = "menu/21_accessory/ui_21_DialogSortAccessory.csb";
    static constexpr const char* NODE_NAME_FRAME = "pq_ScrollFrame_L";
    static constexpr int32_t MESSAGE_TITLE = 150032;
    static constexpr int32_t MESSAGE_SORT_FORMAT = 150040;
    static constexpr int32_t MESSAGE_NARROWED = 150041;

    std::function<void()> decidedFunc;
    std::function<void()> cancelledFunc;
    std::function<void()> closedFunc;

    bool init() override;
    void setup();
    /// Takes effect at the next opening.
    void setArg(const Parameters& parameters) { _input = parameters; }
    const Parameters& getOutput() const { return _output; }
    bool closeSomething();
    bool isSomethingBusy() const { return false; }
    void closeDialog(bool force = false) override;
    void update(float dt) override;

    /// The words of the sort button: the narrowed notice while something is filtered out, else the sort key.
    std::string getTextForIgnitionButton(const Parameters& parameters, IgnitionButtonTextIdentifier::Enum kind,
                                         IgnitionButtonTextIdentifier::Enum* next) const;

    Step getStep() const { return _scroll.step(); }
    int32_t getWorkingKey() const { return _key; }
    int32_t getWorkingOrder() const { return _order; }
    bool getWorkingToggle(Toggle toggle) const { return _toggles[toggle]; }
    engine::Node* getLayout() const { return _layout; }

private:
    void _build();
    engine::Node* _find(const std::string& name);
    void _attachHandlers();
    void _wire(const std::string& name, std::function<bool()> accepts, std::function<void()> action);
    void _syncView();
    bool _isKeyEnabled(int32_t key) const;
    void _flip(Toggle toggle, bool sounds);

    engine::Node* _dialogRoot = nullptr;
    Parameters _input;
    Parameters _output;
    ui::ScrollDialogMachine _scroll{*this};
    engine::Node* _layout = nullptr;
    Pemo::NodeMap _nodes;
    int32_t _requestedTab = TAB_SORT;
    int32_t _currentTab = TAB_SORT;
    int32_t _shownTab = 0;
    int32_t _key = KEY_ACQUISITION;
    int32_t _litKey = KEY_NONE;
    int32_t _order = ORDER_DESCENDING;
    int32_t _litOrder = ORDER_NONE;
    std::array<bool, TOGGLE_COUNT> _toggles{true, true, true, true, true};
    std::array<bool, TOGGLE_COUNT> _drawnToggles{true, true, true, true, true};
};
