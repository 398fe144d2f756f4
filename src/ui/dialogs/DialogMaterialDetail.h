#pragma once

#include "ui/dialogs/DetailLayout.h"
#include "ui/dialogs/DialogBase.h"
#include "ui/dialogs/DialogSteps.h"
#include "ui/nodes/TNodeObject.h"
#include "ui/pemo/touch/Touchpad.h"

class DialogResult;

/// A material in a middle scroll: its picture, its name, how many the player holds, and the stages that drop it. A
/// stage the player can play ends the dialog with that stage chosen, and the host goes there; one not yet open shows
/// a notice.
///
/// A host keeps one: `setup` once, then per showing `setArg` and `openDialog`. It reads the chosen stage in the
/// finished callback, or polls it.
class DialogMaterialDetail : public TNodeObject<DialogMaterialDetail, DialogBase> {
public:
    static constexpr const char* CSB_FILE_NAME = "menu/21_accessory/ui_21_MaterialDetails.csb";
    static constexpr const char* CSB_FILE_NAME_ICON = "menu/00_common/ui_00_MaterialIcon.csb";
    static constexpr const char* CSB_FILE_NAME_ROW = "menu/21_accessory/ui_21_StageName_Label.csb";
    static constexpr float ROW_PITCH = 112;

    /// From filling the layout as it opens to rolling the scroll up, with a stage's choice on the way: a stage not
    /// yet open shows a notice, after which the dialog is open again.
    enum class Step : int32_t {
        Idle = 0,
        Build = 1,
        Appear = 2,
        Reopen = 4,
        Open = 5,
        Finish = 6,
        Close = 7,
        Done = 8,
        CheckStage = 9,
        Notice = 10,
        Chosen = 11,
    };

    void setup(TouchManager* lock);
    void setArg(int32_t itemId, bool isNew, bool noStageJump);
    void setCloseTouchedFunc(Callback callback) { _parts.onCloseTouched = std::move(callback); }
    void setFinishedFunc(Callback callback) { _parts.onFinished = std::move(callback); }
    bool isStageChosen() const { return _isStageChosen; }
    int32_t getChosenStageId() const { return _chosenStageId; }
    bool isSomethingBusy() const { return false; }
    bool closeSomething();
    /// Does nothing: the dialog closes by its own buttons, `closeSomething` and its states.
    void closeDialog(bool force = false) override;
    void update(float dt) override;

    Step getState() const { return _steps.state(); }
    const std::vector<int32_t>& getStageList() const { return _stages; }

private:
    void _build();
    engine::Node* _find(const std::string& name) { return _parts.find(name); }

    int32_t _itemId = 0;
    bool _isSet = false;
    bool _isNew = false;
    bool _noStageJump = false;
    bool _isStageChosen = false;
    int32_t _chosenStageId = 0;
    int32_t _candidateStageId = 0;
    ui::DialogSteps<Step> _steps{Step::Idle};
    bool _wasStill = true;

    ui::DetailParts _parts;
    engine::ScrollView* _scrollView = nullptr;
    ui::Element _countText;
    std::vector<int32_t> _stages;
    Pemo::Touchpad _touchpad;
    TouchManager* _lock = nullptr;
    DialogResult* _notice = nullptr;
    bool _noticeClosed = false;
};
