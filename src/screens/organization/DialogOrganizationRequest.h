#pragma once

#include "ui/dialogs/DialogBase.h"
#include "ui/nodes/TNodeObject.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

struct UnitData;

/// The automatic organisation: the player picks the attributes that may take part and one thing to order by, and
/// the dialog proposes a leader and three more dancers from the player's own. It only proposes; its owner writes the
/// team.
class DialogOrganizationRequest : public TNodeObject<DialogOrganizationRequest, DialogBase> {
public:
    static constexpr const char* CSB_FILE_NAME = "menu/07_chara/ui_07_DialogOmakase.csb";
    static constexpr int32_t MESSAGE_TITLE = 50432;
    static constexpr uint32_t ALL_ATTRIBUTES = 15;

    enum eREQUEST_CONDITIONS : int32_t {
        REQUEST_TOTAL_POWER = 0,
        REQUEST_RARITY = 1,
        REQUEST_LEVEL = 2,
        REQUEST_HP = 3,  ///< ordered by total power, as its first
        REQUEST_POWER = 4,
        REQUEST_HEART = 5,
        REQUEST_LUCK = 6,
        REQUEST_CONDITION_COUNT = 7,
    };

    using Callback = std::function<void()>;

    DialogOrganizationRequest();
    ~DialogOrganizationRequest() override;

    bool init() override { return engine::Node::init(); }
    void setup();
    void setClosedFunc(Callback function) { _closedFunc = std::move(function); }
    void openDialog() override;
    /// False when the dialog was not showing, so that nothing was closed.
    bool closeRequestDialog(bool immediately);
    void closeDialog(bool immediately = false) override { closeRequestDialog(immediately); }
    bool decidedFunc();
    bool closedFunc();

    void updateNallowBitFlagAttribute(uint32_t bit, bool on, bool withSound);
    void updateCondition(int32_t value, bool withSound);
    void resetRequestSettingParam();

    /// Four master ids, the leader first; 0 where there is nobody to put.
    std::array<int32_t, 4> getRequestOrganization() const;
    static void sortUnitList(int32_t condition, std::vector<const UnitData*>& units);

    int32_t getRequestCondition() const { return requestCondition; }
    uint32_t getNallowBitFlagAttribute() const { return nallowBitFlagAttribute; }

private:
    void setupButtons();

    int32_t requestCondition = REQUEST_TOTAL_POWER;
    uint32_t nallowBitFlagAttribute = ALL_ATTRIBUTES;
    Callback _closedFunc;
    std::vector<engine::Node*> attributeNodes;  // in the layout
    std::vector<engine::Node*> conditionNodes;
    engine::Node* _layout = nullptr;
};
