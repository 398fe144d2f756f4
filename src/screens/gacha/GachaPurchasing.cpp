#include "screens/gacha/GachaPurchasing.h"

#include "base/platform/AppsFlyer.h"
#include "net/call/ServerAPICall.h"
#include "net/requests/AccountRequests.h"
#include "net/requests/ShopRequests.h"
#include "shell/guide/TutorialOutGame.h"

namespace Pemo {

namespace {
enum DrawType : int32_t { TYPE_DRAW = 1, TYPE_DRAW_OTHER = 2, TYPE_STEP_UP = 3 };
}

void GachaPurchasing::start(int32_t kind, const GachaPurchaseButton& button, ServerAPICall* call)
{
    _button = button;
    _kind = kind;
    _call = call;
    _connecting.setup(call, 3);
    _setState(STATE_BEGIN);
}

void GachaPurchasing::_setState(int32_t state)
{
    if (_state != state)
        _time = 0;
    _state = state;
}

bool GachaPurchasing::_succeeded() const
{
    return _call && _call->getResultCode() == CONNECTION_OK;
}

void GachaPurchasing::_send(const std::string& command, bool attributes)
{
    const int32_t groupId = _button.getGroupId();
    const int32_t buttonId = _button.getButtonData().gacha_button_id;
    auto completion = [this, attributes, groupId, buttonId](auto*, auto*) {
        if (attributes)
            AppsFlyer::sendGacha(groupId, buttonId);
        _waiting = false;
    };
    _waiting = true;
    if (command == "drawGacha") {
        PostDataKVS_drawGacha draw;
        draw.gacha_button_group_id = groupId;
        draw.gacha_button_id = buttonId;
        draw.is_tutorial = !TutorialOutGame::isFirstTimeTutorialAllEnded();
        _call->request(draw, completion, 0);
    } else if (command == "drawStepUpGacha") {
        PostDataKVS_drawStepUpGacha draw;
        draw.gacha_button_group_id = groupId;
        draw.gacha_button_id = buttonId;
        _call->request(draw, completion, 0);
    } else if (command == "getFreqUsedUserData") {
        _call->request(PostDataKVS_getFreqUsedUserData(), completion, 0);
    } else {
        _call->request(PostDataKVS_listGachaInfo(), completion, 0);
    }
}

bool GachaPurchasing::update(float dt)
{
    _connecting.update(dt);
    _time += dt;
    for (;;) {
        switch (_state) {
        case STATE_BEGIN:
            _result = RESULT_RUNNING;
            _setState(STATE_KIND);
            break;
        case STATE_KIND: _setState(_kind == KIND_DRAW && _call ? STATE_DRAW : STATE_FAILED); break;
        case STATE_DRAW: {
            const int32_t type = _button.getButtonData().gacha_type_id;
            if (type == TYPE_DRAW || type == TYPE_DRAW_OTHER)
                _send("drawGacha", true);
            else if (type == TYPE_STEP_UP)
                _send("drawStepUpGacha", true);
            else {
                _setState(STATE_FAILED);
                break;
            }
            _setState(STATE_AWAIT_DRAW);
            break;
        }
        case STATE_AWAIT_DRAW:
            if (_waiting)
                return true;
            _setState(_succeeded() ? STATE_USER_DATA : STATE_FAILED);
            break;
        case STATE_USER_DATA:
            _send("getFreqUsedUserData", false);
            _setState(STATE_AWAIT_USER_DATA);
            break;
        case STATE_AWAIT_USER_DATA:
            if (_waiting)
                return true;
            _setState(STATE_USER_DATA_ANSWERED);
            break;
        case STATE_USER_DATA_ANSWERED: _setState(_succeeded() ? STATE_GACHA_LIST : STATE_FAILED); break;
        case STATE_GACHA_LIST:
            _send("listGachaInfo", false);
            _setState(STATE_AWAIT_GACHA_LIST);
            break;
        case STATE_AWAIT_GACHA_LIST:
            if (_waiting)
                return true;
            _setState(STATE_GACHA_LIST_ANSWERED);
            break;
        case STATE_GACHA_LIST_ANSWERED: _setState(_succeeded() ? STATE_CHECK_AGAIN : STATE_FAILED); break;
        case STATE_CHECK_AGAIN: {
            // The same machine, with a button of the same id at the same place.
            _repurchasable = false;
            const GachaDetailInfoData* gacha = findGachaByGroupId(_button.getGroupId());
            const int32_t index = _button.getButtonIndex();
            if (gacha && index >= 0 && index < std::ssize(gacha->buttons))
                _repurchasable = gacha->buttons[static_cast<size_t>(index)].gacha_button_id ==
                                 _button.getButtonData().gacha_button_id;
            _setState(STATE_SUCCEEDED);
            break;
        }
        case STATE_SUCCEEDED: _result = RESULT_SUCCEEDED; return false;
        case STATE_FAILED: _result = RESULT_FAILED; return false;
        default: _setState(STATE_BEGIN); break;
        }
    }
}

}  // namespace Pemo
