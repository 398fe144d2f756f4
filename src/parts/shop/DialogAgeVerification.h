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
    enum State : int32_t {
        STATE_NONE = 0,
        STATE_BEGIN = 1,
        STATE_RESET = 2,
        STATE_APPEAR = 3,
        STATE_SHOWN = 4,
        STATE_RETURN = 5,
        STATE_INPUT = 6,
        STATE_CLOSE = 7,
        STATE_CLOSING = 8,
        STATE_IDLE = 9,
        STATE_DECIDED = 10,
        STATE_WAIT_CONFIRM = 11,
        STATE_CONFIRMED = 12,
        STATE_FAILED = 13,
        STATE_FAILED_WAIT = 14,
        STATE_REFRESH = 15,
        STATE_REFRESHING = 16,
        STATE_REFRESHED = 17,
        STATE_REFRESH_FAILED = 18,
        STATE_REFRESH_FAILED_WAIT = 19,
    };
    /// Requests that the buttons write.
    enum Request : int32_t { REQUEST_NONE = 0, REQUEST_OPEN = 2, REQUEST_CANCEL = 7, REQUEST_DECIDE = 10 };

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

    int32_t getState() const { return _steps.state(); }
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
    bool _stepConfirmWindow(int32_t state);
    bool _stepConfirmSending(int32_t state);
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

    ui::StepMachine<int32_t> _steps{STATE_NONE};
    ui::Element _entry;
    Pemo::NodeMap _entryNodes;
    int32_t _request = REQUEST_NONE;

    ui::Element _confirm;
    Pemo::NodeMap _confirmNodes;
    ui::StepMachine<int32_t> _confirmSteps{STATE_NONE};
    int32_t _confirmRequest = REQUEST_NONE;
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
