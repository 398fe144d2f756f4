#pragma once

#include "engine/widgets/EditBox.h"
#include "ui/dialogs/DialogBase.h"
#include "ui/nodes/TNodeObject.h"
#include "ui/pemo/nodes/ConnectingLayoutControl.h"
#include "ui/pemo/nodes/NodeLookup.h"
#include "ui/steps/RequestStep.h"
#include "ui/steps/StepMachine.h"

class DialogResult;
class ServerAPICall;

/// Registers the year and month of the player's birth before the first purchase: a page to type them on, and a page
/// that repeats them before they are sent. The account is then read again, so that it knows the date.
class DialogAgeVerification : public TNodeObject<DialogAgeVerification, DialogBase> {
public:
    /// An invisible holder of one edit box, which passes the box's events on.
    class EditableBox : public TNodeObject<EditableBox>, public engine::EditBoxDelegate {
    public:
        std::function<void()> onBegan;
        std::function<void()> onEnded;
        std::function<void(const std::string&)> onChanged;
        std::function<void()> onReturn;

        void editBoxEditingDidBegin(engine::EditBox* box) override;
        void editBoxEditingDidEnd(engine::EditBox* box) override;
        void editBoxTextChanged(engine::EditBox* box, const std::string& text) override;
        void editBoxReturn(engine::EditBox* box) override;
    };

    /// The states of both pages.
    enum class State : int32_t {
        None = 0,
        Begin,
        Reset,
        Appear,
        Shown,
        Return,
        Input,
        Close,
        Closing,
        Idle,
        Decided,
        WaitConfirm,
        Confirmed,
        Failed,
        FailedWait,
        Refresh,
        Refreshing,
        Refreshed,
        RefreshFailed,
        RefreshFailedWait,
    };

    static constexpr const char* CSB_FILE_NAME = "menu/09_shop/ui_09_DialogAgeConfirm.csb";
    static constexpr const char* CSB_FILE_NAME_CONFIRM = "menu/09_shop/ui_09_ConfirmRegistrationInfo.csb";
    static constexpr int32_t EARLIEST_YEAR = 1900;
    static constexpr int32_t LATEST_YEAR = 2100;

    void setup(TouchManager* lock, ServerAPICall* call);
    /// Closes itself through its states.
    void closeDialog(bool force = false) override;
    bool closeSomething();
    bool isSomethingBusy() const { return _sending.pending(); }
    void update(float dt) override;
    void onExit() override;

    /// Whether a birth in that month would lie in the past or in the current month, by the server's clock.
    static bool isPastMonth(int32_t year, int32_t month);
    /// Whether a user record's birth date is missing.
    static bool isUnregistered(const std::string& dob);

    State getState() const { return _steps.state(); }
    bool isRegistered() const { return _registered; }

private:
    /// One of the two boxes.
    struct Field {
        EditableBox* holder = nullptr;  // these belong to the layout
        engine::EditBox* box = nullptr;
        ui::Element shown;
    };

    void _buildField(Field& field, const std::string& textName, int32_t maxLength, bool isYear);
    void _endEditing(Field& field, bool isYear);
    void _updateEntry();
    void _updateConfirm();
    bool _stepConfirmWindow(State state);
    bool _stepConfirmSending(State state);
    void _appear(const ui::Element& page, Pemo::NodeMap& nodes, float stateTime, bool& waits);
    static void _rewind(const ui::Element& page, Pemo::NodeMap& nodes);
    void _send();
    void _refresh();
    bool _isResultShown() const;

    Status _lastStatus = STATUS_INIT;
    ui::Element _root;
    TouchManager* _lock = nullptr;
    ServerAPICall* _call = nullptr;
    ui::RequestStep _sending;  // the birth date, then the refresh

    ui::StepMachine<State> _steps{State::None};
    ui::Element _entry;
    Pemo::NodeMap _entryNodes;
    /// The step that a button of the entry asks for, `Close` or `Decided`, which its input step takes up.
    State _request = State::None;

    ui::Element _confirm;
    Pemo::NodeMap _confirmNodes;
    ui::StepMachine<State> _confirmSteps{State::None};
    /// The same for the confirm page, which the entry also opens by asking for `Reset`.
    State _confirmRequest = State::None;
    bool _hidesAfterClose = false;

    engine::Ref<DialogResult> _result;
    Field _yearField;
    int32_t _year = EARLIEST_YEAR;
    bool _yearAccepted = false;
    Field _monthField;
    int32_t _month = 1;
    bool _monthAccepted = false;
    bool _registered = false;
    Pemo::ConnectingLayoutControl _connecting;
};
