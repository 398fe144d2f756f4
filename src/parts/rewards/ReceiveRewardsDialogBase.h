#pragma once

#include "data/account/records/MissionData.h"
#include "ui/dialogs/DialogBase.h"
#include "ui/dialogs/ScrollDialogMachine.h"
#include "ui/lists/ListGrid.h"
#include "ui/pemo/beat/Beat.h"
#include "ui/pemo/nodes/DetailDialogs.h"
#include "ui/pemo/nodes/NodeLookup.h"
#include "ui/pemo/touch/Touchpad.h"

class MenuNode;

/// The grid of rewards that the player has just received, in a scroll, with a congratulation and an OK button. A
/// reward is new only the first time that it is shown anywhere. The dialog sends nothing: the caller has already
/// received what it shows. Both dialogs run on this, and differ by their `Grid`.
class ReceiveRewardsDialogBase : public DialogBase {
public:
    enum Mode : int32_t { MODE_CONGRATULATION = 1, MODE_PLAIN = 2 };
    /// The steps of its scroll window.
    using State = ui::ScrollDialogMachine::Step;

    struct Arg {
        bool isSet = false;
        Mode mode = MODE_CONGRATULATION;
        std::vector<MissionRewardData> rewards;
        bool withText = false;
        std::string title, text1, text2;
    };

    /// Where the icons go, as the two dialogs differ.
    struct Grid {
        const char* layout;
        const char* frameName;
        int32_t columns;
        float rowHeight;
        float innerBase;
        float firstX;
        float columnWidth;
        float topOffset;
        float iconScale;  ///< 0: as made
        bool soundsOnOpening;
        bool setsSecondText;
    };

    static constexpr const char* CONDUCTOR_FILE = "menu/00_common/ui_00_New_IconMove.csb";
    static constexpr int32_t MESSAGE_CONGRATULATION_TEXT = 30000;
    static constexpr int32_t MESSAGE_CONGRATULATION_TITLE = 30002;

    std::function<void()> closedFunc;  ///< once per showing, when the dialog closes

    void setup();
    void setArg(Mode mode, const std::vector<MissionRewardData>& rewards, ServerAPICall* call);
    void setArgWithText(Mode mode, const std::vector<MissionRewardData>& rewards, const std::string& title,
                        const std::string& text1, const std::string& text2, ServerAPICall* call);
    void setMenuNode(MenuNode* menu) { _menu = menu; }
    bool closeSomething();
    /// Closes only through its OK button or closeSomething.
    void closeDialog(bool force = false) override;
    bool isSomethingBusy() const { return false; }
    void update(float dt) override;

    /// The height of the icons' container for a number of rewards.
    float innerHeightFor(size_t count) const;
    engine::Vec2 iconPosition(size_t index, float innerHeight) const;

    State getState() const { return _scroll.step(); }
    const Arg& getArg() const { return _arg; }
    engine::Node* getIconContainer() const { return _iconContainer; }
    engine::Node* getLayout() const { return _layout; }

protected:
    explicit ReceiveRewardsDialogBase(Grid grid) : _grid(grid) {}
    /// An icon has been placed; the large dialog hides it until its row shows.
    virtual void onIconPlaced(engine::Node* /*icon*/, int32_t /*row*/, int32_t /*column*/) {}
    /// The icons of the previous showing are gone; nothing may keep pointing at them.
    virtual void onIconsCleared() {}
    virtual void onIconsBuilt() {}
    virtual void onListMoved() {}

    Pemo::Touchpad _touchpad;
    bool _wasAtRest = true;

private:
    ui::ListGrid _listGrid() const;
    void _build();
    void _buildLayout();
    void _buildIcons();
    engine::Node* _find(const std::string& name);

    const Grid _grid;
    Arg _arg;
    engine::Node* _contentNode = nullptr;
    ui::ScrollDialogMachine _scroll{*this};
    engine::Node* _layout = nullptr;
    MenuNode* _menu = nullptr;
    Pemo::NodeMap _nodes;
    engine::Node* _iconContainer = nullptr;
    engine::ScrollView* _list = nullptr;
    Pemo::Conductor _conductor;
    Pemo::DetailDialogs _details;
    TouchManager _detailLock;
};
