#pragma once

#include "ui/dialogs/DialogBase.h"
#include "ui/nodes/TNodeObject.h"
#include "ui/pemo/nodes/NodeLookup.h"
#include "ui/steps/StepMachine.h"

/// Asks whether a stage is played alone or in a co-op room. The owner opens it and hears the choice through the
/// result callback, or reads `result`; the dialog does not close itself on a choice. It is made once and idles
/// between stages.
class DialogSelectSoloOrMulti : public TNodeObject<DialogSelectSoloOrMulti, DialogBase> {
public:
    static constexpr const char* CSB_FILE = "menu/14_multi/ui_14_DialogChoiceSolo_Multi.csb";

    enum Result : int32_t {
        RESULT_NONE = 0,
        RESULT_CHOOSING = 1,
        RESULT_SOLO = 2,
        RESULT_MULTI = 3,
        RESULT_CLOSED = 4
    };
    enum class State : int32_t {
        None = 0,
        Start,
        Open,
        Opening,
        Opened,
        Wait,
        Close,
        Closing,
        Result,
        Idle,
    };

    bool init() override;
    /// The owner closes it through closeSomething; a plain close from outside does nothing.
    void closeDialog(bool force = false) override;
    void update(float dt) override;

    void setup();
    /// Closes the dialog when it shows, with result 4.
    bool closeSomething();

    State getState() const { return _steps.state(); }

    std::function<void()> resultCallback;
    int32_t result = RESULT_NONE;
    bool frameVisibleWanted = false;
    /// Opens without its animation, and restarts at once from the idle state.
    bool instantOpen = false;
    /// Resolves as solo without being seen.
    bool autoSolo = false;
    /// Shows the opening at its last frame, silently.
    bool openAtEnd = false;

private:
    void _run(State state);
    void _tail();
    void _showAtEnd();
    void _choose(int32_t chosen);
    void _cancel();

    engine::Node* _outer = nullptr;
    engine::Node* _inner = nullptr;
    ui::Element _layout;
    Pemo::NodeMap _nodes;
    engine::Node* _contentRoot = nullptr;
    ui::StepMachine<State> _steps{State::None};
    bool _done = false;
    bool _frameVisibleShown = false;
    int32_t _lastStatus = -1;
};
