// The login: a chain of requests on the scene's call, each answer checked before the next is sent.

#include "screens/title/TitleLayer.h"

#include "base/app/GameApp.h"
#include "base/crypto/VeloManager.h"
#include "base/platform/AppsFlyer.h"
#include "base/platform/UserPreferences.h"
#include "data/account/AccountData.h"
#include "data/saves/OptionSetting.h"
#include "net/call/ServerAPICall.h"
#include "net/connection/HttpContext.h"
#include "net/requests/AccountRequests.h"
#include "parts/title/DateChange.h"

using namespace engine;

namespace {

/// What an answer must pass before its step is done, beyond a success.
struct AnswerChecks {
    // Maintenance ends the chain at this step.
    bool forMaintenance;
    // An answer that calls for newer resources ends the chain at this step, even if it is
    // otherwise complete.
    bool forResourceUpdate;
};

// Indexed by the step's number, so the rows must stay in the order of `eConnectionStep`. A step
// added there without a row here counts as unknown and is dropped from the plan.
constexpr AnswerChecks CHECKS[] = {
    /* STEP_NATIVE_TOKEN */ {true, false},    /* STEP_SESSION_CREATE */ {false, false},
    /* STEP_SESSION_UPDATE */ {false, false}, /* STEP_REGISTER */ {true, false},
    /* STEP_TRANSFER */ {true, true},         /* STEP_USER_DATA */ {true, true},
    /* STEP_LOGIN_INFO */ {true, true},       /* STEP_DEVICE_TOKEN */ {true, true},
};

constexpr int32_t STEP_COUNT = std::ssize(CHECKS);

void forgetTakeOver()
{
    UserPreferences* preferences = UserPreferences::getInstance();
    if (preferences->getIntegerForKey(TitleLayer::KEY_TAKEOVER) == 0)
        return;
    preferences->deleteValueForKey(TitleLayer::KEY_TAKEOVER);
    preferences->flush();
}

}  // namespace

// Decided once, before anything is sent. For steps 5, 6 and 7 on the same game day, with no push
// token, only 5 is left.
std::vector<int32_t> TitleLayer::plannedSteps(const std::vector<int32_t>& steps)
{
    const bool isNewGameDay = checkLoginDateChange() != 0;
    const bool hasPushToken = !GameApp::getDeviceToken().empty();
    std::vector<int32_t> planned;
    for (const int32_t step : steps) {
        // Also keeps the later lookup in `CHECKS` within its bounds.
        const bool isKnown = step >= 0 && step < STEP_COUNT;
        if (isKnown && (step != STEP_LOGIN_INFO || isNewGameDay) && (step != STEP_DEVICE_TOKEN || hasPushToken))
            planned.push_back(step);
    }
    return planned;
}

// Builds the chain from its end: each closure owns the one to run after it, so the first step is
// wrapped last and holds all the others. A step that does not go on simply never calls its
// successor, and then `final` does not run either.
void TitleLayer::startConnection(Completion final, const std::vector<int32_t>& steps)
{
    getServerAPICall()->setPostData("", nullptr);

    // The answers of neighbouring steps take turns in the call's two slots, so that an answer that is being handled
    // can arm the next step in the other one. The last step sent uses slot 1.
    Completion next = [this, final = std::move(final)](HttpClient* client, HttpResponse* response) {
        // A null client means that no request was made, as when the plan is empty; `final` then
        // runs at once.
        if (!client || getServerAPICall()->isCompleted())
            final(client, response);
    };
    const std::vector<int32_t> planned = plannedSteps(steps);
    int32_t position = 0;
    for (auto step = planned.rbegin(); step != planned.rend(); ++step)
        next = _stepClosure(*step, ++position % 2, std::move(next));
    next(nullptr, nullptr);
}

// The returned closure sends the request when it is run; the arguments it gets belong to the
// previous step and are ignored. `next` is copied into the answer's closure, since this closure is
// const and cannot give its own away.
TitleLayer::Completion TitleLayer::_stepClosure(int32_t step, int32_t slot, Completion next)
{
    return [this, step, slot, next = std::move(next)](HttpClient*, HttpResponse*) {
        ServerAPICall* call = getServerAPICall();
        Completion answer = _answerClosure(step, next);
        switch (step) {
        case STEP_NATIVE_TOKEN:
            // A new game begins its chain here without passing `onTouchEnded`, so the identity is
            // prepared again.
            _prepareIdentity();
            return call->request(PostDataKVS_getNativeToken(), std::move(answer), slot);
        case STEP_SESSION_CREATE: {
            PostDataKVS_sessionCreate request;
            // Taken out of the member as it is used, so a token serves one request and cannot leak
            // into a later login.
            request.nativeToken = std::exchange(_nativeToken, {});
            return call->request(request, std::move(answer), slot);
        }
        case STEP_SESSION_UPDATE: {
            PostDataKVS_sessionUpdate request;
            request.native_session_id = std::exchange(_nativeSessionId, {});
            return call->request(request, std::move(answer), slot);
        }
        case STEP_REGISTER: {
            PostDataKVS_register request;
            // The same id that STEP_SESSION_UPDATE would use up. A chain therefore has one or the
            // other after STEP_SESSION_CREATE.
            request.native_session_id = std::exchange(_nativeSessionId, {});
            return call->request(request, std::move(answer), slot);
        }
        case STEP_TRANSFER: return call->request(PostDataKVS_transferUserInfo(), std::move(answer), slot);
        case STEP_USER_DATA: return call->request(PostDataKVS_getAllUserData(), std::move(answer), slot);
        case STEP_LOGIN_INFO:
            // Sent straight after the user data, whose answer it checks again.
            if (checkMaintenance() || !call->isCompleted())
                return;
            return call->request(PostDataKVS_updateLoginInfo(), std::move(answer), slot);
        case STEP_DEVICE_TOKEN:
            // Returning without a request ends the chain here, and its `final` is not called.
            if (!call->isCompleted())
                return;
            OptionSetting::getInstance()->callDeviceTokenAPI(
                call, OptionSetting::getInstance()->getParam().mPushNotification != 0, std::move(answer), slot);
            return;
        default: return;
        }
    };
}

TitleLayer::Completion TitleLayer::_answerClosure(int32_t step, Completion next)
{
    return [this, step, next = std::move(next)](HttpClient* client, HttpResponse* response) {
        if (_passesChecks(step))
            _takeAnswer(step, next, client, response);
    };
}

// Maintenance and outdated resources are looked at before plain success, since each has its own
// way of telling the player. The resource check here goes by the answer's result code and not by
// the pack versions, and it may open the download dialog.
bool TitleLayer::_passesChecks(int32_t step)
{
    const AnswerChecks& checks = CHECKS[step];
    if (checks.forMaintenance && checkMaintenance())
        return false;
    if (checks.forResourceUpdate && checkResourceUpdate(false, true))
        return false;
    return getServerAPICall()->isCompleted();
}

void TitleLayer::_takeAnswer(int32_t step, const Completion& next, HttpClient* client, HttpResponse* response)
{
    const ResponseDataKVS& answer = getServerAPICall()->getResponseData();
    switch (step) {
    case STEP_NATIVE_TOKEN:
        // A missing token does not stop the chain, whereas a missing session id or result below
        // does.
        if (answer.contains("n_text"))
            _nativeToken = answer.get("n_text");
        break;
    case STEP_SESSION_CREATE:
        if (!answer.contains("nativeSessionId"))
            return;
        _nativeSessionId = answer.get("nativeSessionId");
        break;
    case STEP_SESSION_UPDATE: {
        if (!answer.contains("result"))
            return;
        // The answer is text, so anything other than exactly "true" counts as not registered.
        _isRegistered = answer.get("result") == "true";
        if (_isRegistered) {
            VeloManager::getInstance()->generateKey("");
        } else {
            // A stranger to the account service: nothing saved here belongs to it, but the device keeps its uuid.
            std::string uuid = HttpContext::getInstance()->getUUID();
            resetUUID(false, true, uuid);
        }
        break;
    }
    case STEP_REGISTER:
        VeloManager::getInstance()->generateKey("");
        // Registering and transferring both settle the take-over, so the next login does not plan
        // STEP_TRANSFER again.
        forgetTakeOver();
        break;
    case STEP_TRANSFER: forgetTakeOver(); break;
    case STEP_USER_DATA:
        // Kept in the member and in the preferences, so the number can be shown at the next start
        // before any login.
        _userSaveData.mAuidForDisplay = AccountData::getInstance()->getUserData().auid;
        _userSaveData.save();
        AppsFlyer::sendBoot(_userSaveData.mAuidForDisplay);
        break;
    // Done only once the answer has passed its checks, so a failed request does not move the time.
    case STEP_LOGIN_INFO: updateDateCheckTime(loginCheckTime()); break;
    default: break;
    }
    // The next step may be this closure's last owner.
    const Completion held = next;
    held(client, response);
}

// Runs after the session steps. An unregistered player goes to the terms, and the login resumes
// from there through `_startNewGame` or, after a take-over, with another tap.
void TitleLayer::_afterSession()
{
    if (!_isRegistered) {
        showTermsWindow();
        return;
    }
    std::vector<int32_t> steps;
    if (UserPreferences::getInstance()->getIntegerForKey(KEY_TAKEOVER) != 0)
        steps.push_back(STEP_TRANSFER);
    steps.insert(steps.end(), {STEP_USER_DATA, STEP_LOGIN_INFO, STEP_DEVICE_TOKEN});
    startConnection([this](HttpClient*, HttpResponse*) { transitionSceneStep(); }, steps);
}

// Starts over from the native token because the first chain has already used up its token and
// session id. Registration takes the place of the session update, and no push token is sent on
// this path.
void TitleLayer::_startNewGame()
{
    startConnection([this](HttpClient*, HttpResponse*) { transitionSceneStep(); },
                    {STEP_NATIVE_TOKEN, STEP_SESSION_CREATE, STEP_REGISTER, STEP_USER_DATA, STEP_LOGIN_INFO});
}
