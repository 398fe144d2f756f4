#pragma once

#include "screens/gacha/GachaPurchaseButton.h"
#include "ui/pemo/nodes/ConnectingLayoutControl.h"
#include "ui/steps/RequestStep.h"
#include "ui/steps/StepMachine.h"

class ServerAPICall;

namespace engine {
class Object;
}

namespace Pemo {

/// One draw against the server, stepped by its owner every frame: the draw command that fits the button, then the
/// user data and the gacha list again, and whether the same button can be drawn once more.
class GachaPurchasing {
public:
    enum Kind : int32_t { KIND_DRAW = 1 };
    enum Result : int32_t { RESULT_NONE = 0, RESULT_RUNNING = 1, RESULT_SUCCEEDED = 2, RESULT_FAILED = 3 };

    /// Sends nothing yet: the next `update` does. The answers are heard only while `owner` lives.
    void start(int32_t kind, const GachaPurchaseButton& button, ServerAPICall* call, const engine::Object* owner);
    /// True while the purchase runs. A failure of the refreshes after a draw is a failure too.
    bool update(float dt);

    int32_t getResult() const { return _result; }
    /// After a success: whether the refreshed list still offers the same button at the same place.
    bool isRepurchasable() const { return _repurchasable; }

private:
    enum class State : int32_t {
        None = 0,
        Begin = 1,
        Kind = 2,
        Draw = 3,
        AwaitDraw = 4,
        UserData = 5,
        AwaitUserData = 6,
        UserDataAnswered = 7,
        GachaList = 8,
        AwaitGachaList = 9,
        GachaListAnswered = 10,
        CheckAgain = 11,
        Succeeded = 12,
        Failed = 13,
    };

    void _send(const std::string& command, bool attributes);
    bool _succeeded() const;
    /// Runs the step of the moment: true while the purchase runs, false once it is over.
    bool _step();

    int32_t _kind = 0;
    GachaPurchaseButton _button;
    ServerAPICall* _call = nullptr;
    int32_t _result = RESULT_NONE;
    bool _repurchasable = false;
    ui::StepMachine<State> _steps{State::None};
    ui::RequestStep _request;
    const engine::Object* _owner = nullptr;
    ConnectingLayoutControl _connecting;
};

}  // namespace Pemo
