#pragma once

#include "ui/dialogs/DialogBase.h"
#include "ui/dialogs/ScrollDialogMachine.h"
#include "ui/icons/chara/EffectiveIcon.h"
#include "ui/pemo/nodes/NodeLookup.h"

#include <array>

class CharaIconNode;
struct UnitData;

/// Two characters side by side before one takes the other's place: the icon, the four values, the skill and the
/// leader skill of each, as they are. OK decides, No declines, the close button and the shade close.
class DialogSwapCharaBase : public DialogBase {
public:
    static constexpr const char* CSB_FILE_NAME = "menu/07_chara/ui_07_SwappingCharacters.csb";
    static constexpr const char* NODE_NAME_FRAME = "pq_ScrollFrame_XL";
    static constexpr int32_t MESSAGE_TITLE = 50442;
    static constexpr int32_t MESSAGE_NO_SKILL = 50301;
    static constexpr int32_t MESSAGE_NO_LEADER_SKILL = 50303;

    /// The steps of its scroll window.
    using Step = ui::ScrollDialogMachine::Step;

    bool init() override { return DialogBase::init(); }
    void setup();
    void update(float dt) override;
    void closeDialog(bool /*force*/ = false) override { closeSomething(); }
    bool closeSomething();
    bool isSomethingBusy() const { return false; }

    /// Runs on the close button and the shade; the decided and canceled callbacks run on OK and No.
    Callback _onClose;

    Step getStep() const { return _scroll.step(); }
    engine::Node* getLayout() const { return _layout; }

protected:
    /// The two units to show, looked up afresh at every opening; null leaves its column empty.
    virtual std::array<const UnitData*, 2> units() const = 0;
    virtual const char* dialogName() const = 0;
    /// Called as the dialog appears and as it goes.
    virtual void onOpening() {}
    virtual void onClosing() {}
    virtual bool playsCloseSound() const = 0;

    eEffectiveIconEnableFlag _effectiveFlag = EffectiveIconEnable_None;
    engine::Node* _root = nullptr;  // children of the dialog
    engine::Node* _layout = nullptr;

private:
    struct Column {
        ui::Element power, hp, heart, luck;
        ui::Element skillIcon, skillName, skillCharge, skillText, skillLevel, skillLevelMax;
        ui::Element leaderName, leaderText, leaderLevel, leaderLevelMax;
        ui::Element noSkillText, noLeaderText, noSkill, noLeader, skill, leader;
        CharaIconNode* icon = nullptr;
    };

    void _build();
    void _wireButtons();
    void _findColumn(Column& column, const std::string& path);
    void _fill(Column& column, const UnitData* unit);
    void _onBuild();
    void _close(const Callback& callback, bool sounds);

    Pemo::NodeMap _nodes;
    std::array<Column, 2> _columns;
    ui::ScrollDialogMachine _scroll{*this, ui::ScrollDialogMachine::Step::Closed};
};
