/*
 * Takes one gacha draw through the server as a chain of states: the draw itself, a refresh of the
 * user data, then a refresh of the gacha list, with one state to send a request and another to
 * await it. start stores the inputs, update drives the chain, and _step picks the next state from
 * the result code of the call. A bad result at any of the three requests leads to Failed, so a
 * draw that went through still ends as failed when a refresh after it does not.
 */
#include "screens/gacha/GachaPurchasing.h"

#include "base/platform/AppsFlyer.h"
#include "net/call/ServerAPICall.h"
#include "net/requests/AccountRequests.h"
#include "net/requests/ShopRequests.h"
#include "shell/guide/TutorialOutGame.h"

namespace Pemo {

namespace {
// Values of gacha_type_id: 1 and 2 both go out as drawGacha, 3 as drawStepUpGacha, and any other
// value fails the purchase before a request is sent.
enum DrawType : int32_t { TYPE_DRAW = 1, TYPE_DRAW_OTHER = 2, TYPE_STEP_UP = 3 };
}

// The button is copied, but call and owner are kept as bare pointers and must outlive the
// purchase.
void GachaPurchasing::start(int32_t kind, const GachaPurchaseButton& button, ServerAPICall* call,
                            const engine::Object* owner)
{
    _button = button;
    _kind = kind;
    _call = call;
    _owner = owner;
    _connecting.setup(call, 3);
    _steps.set(State::Begin);
}

bool GachaPurchasing::_succeeded() const
{
    // A missing call counts as a failure.
    return _call && _call->getResultCode() == CONNECTION_OK;
}

void GachaPurchasing::_send(const std::string& command, bool attributes)
{
    const int32_t groupId = _button.getGroupId();
    const int32_t buttonId = _button.getButtonData().gacha_button_id;
    // The ids are captured by value because the answer comes after _send has returned. The
    // refreshes pass false, so one purchase reports to AppsFlyer for its draw alone.
    auto answered = [attributes, groupId, buttonId](engine::HttpResponse*) {
        if (attributes)
            AppsFlyer::sendGacha(groupId, buttonId);
    };
    if (command == "drawGacha") {
        PostDataKVS_drawGacha draw;
        draw.gacha_button_group_id = groupId;
        draw.gacha_button_id = buttonId;
        draw.is_tutorial = !TutorialOutGame::isFirstTimeTutorialAllEnded();
        _request.send(_owner, _call, draw, answered);
    } else if (command == "drawStepUpGacha") {
        PostDataKVS_drawStepUpGacha draw;
        draw.gacha_button_group_id = groupId;
        draw.gacha_button_id = buttonId;
        _request.send(_owner, _call, draw, answered);
    } else if (command == "getFreqUsedUserData") {
        _request.send(_owner, _call, PostDataKVS_getFreqUsedUserData(), answered);
    } else {
        _request.send(_owner, _call, PostDataKVS_listGachaInfo(), answered);
    }
}

bool GachaPurchasing::update(float dt)
{
    _connecting.update(dt);
    bool running = true;
    _steps.run(dt, [this, &running](State) { running = _step(); });
    return running;
}

bool GachaPurchasing::_step()
{
    switch (_steps.state()) {
    case State::Begin:
        _result = RESULT_RUNNING;
        _steps.go(State::Kind);
        return true;
    // A null call or another kind is turned away here, before anything is sent.
    case State::Kind: _steps.go(_kind == KIND_DRAW && _call ? State::Draw : State::Failed); return true;
    case State::Draw: {
        const int32_t type = _button.getButtonData().gacha_type_id;
        if (type == TYPE_DRAW || type == TYPE_DRAW_OTHER)
            _send("drawGacha", true);
        else if (type == TYPE_STEP_UP)
            _send("drawStepUpGacha", true);
        else {
            _steps.go(State::Failed);
            return true;
        }
        _steps.go(State::AwaitDraw);
        return true;
    }
    case State::AwaitDraw:
        if (!_request.pending())
            _steps.go(_succeeded() ? State::UserData : State::Failed);
        return true;
    case State::UserData:
        _send("getFreqUsedUserData", false);
        _steps.go(State::AwaitUserData);
        return true;
    case State::AwaitUserData:
        if (!_request.pending())
            _steps.go(State::UserDataAnswered);
        return true;
    case State::UserDataAnswered: _steps.go(_succeeded() ? State::GachaList : State::Failed); return true;
    case State::GachaList:
        _send("listGachaInfo", false);
        _steps.go(State::AwaitGachaList);
        return true;
    case State::AwaitGachaList:
        if (!_request.pending())
            _steps.go(State::GachaListAnswered);
        return true;
    case State::GachaListAnswered: _steps.go(_succeeded() ? State::CheckAgain : State::Failed); return true;
    // The group is looked up afresh because the refresh may have changed the list. The index is
    // checked first: index 1 in a group now left with one button fails 1 < 1, and the flag stays
    // false. Either way the purchase counts as succeeded.
    case State::CheckAgain: {
        // The same machine, with a button of the same id at the same place.
        _repurchasable = false;
        const GachaDetailInfoData* gacha = findGachaByGroupId(_button.getGroupId());
        const int32_t index = _button.getButtonIndex();
        if (gacha && index >= 0 && index < std::ssize(gacha->buttons))
            _repurchasable =
                gacha->buttons[static_cast<size_t>(index)].gacha_button_id == _button.getButtonData().gacha_button_id;
        _steps.go(State::Succeeded);
        return true;
    }
    case State::Succeeded: _result = RESULT_SUCCEEDED; return false;
    case State::Failed: _result = RESULT_FAILED; return false;
    default: _steps.go(State::Begin); return true;
    }
}

}  // namespace Pemo
