/*
 * Applies the answers that start a session: addresses, keys, tokens and login data. The settings
 * go straight into shared objects such as HttpContext, PackFileController, VeloManager and
 * AccountData, while tokens and flags are put on the answer for the code that sent the request.
 * The table at the end chooses the handler by API name, and names that need no work of their own
 * here go to the common ResponseHandler functions.
 */
#include "base/crypto/VeloManager.h"
#include "base/resources/PackFileController.h"
#include "data/account/AccountData.h"
#include "data/master/SampleCalendar.h"
#include "net/connection/API_NAME.h"
#include "net/connection/HttpContext.h"
#include "net/requests/TutorialRequests.h"
#include "net/responses/Answer.h"
#include "net/responses/ResponseHandler.h"

#include <algorithm>

namespace {

struct ResponseGetGameParamConfig {
    std::string resource_url, decryption_key, decryption_iv;
    std::string ios_store_url, android_store_url, official_page;
    std::string help_top, help_option, help_medal, help_battle, help_multi;

    // A new member has to be listed here as well, or it stays an empty string after reading.
    void serialize(json::Archive& ar)
    {
        JSON_FIELDS(ar, resource_url, decryption_key, decryption_iv, ios_store_url, android_store_url, official_page,
                    help_top, help_option, help_medal, help_battle, help_multi);
    }
};

// Both fields are optional, and a missing one leaves the present setting untouched. The word
// "default" is passed on as an empty override, any other text as it stands. The shift is limited
// at both ends: 250000 days become 100000, while -3 stays -3.
void gameStart(Answer& answer)
{
    if (std::string base; answer.root().optional("data", base))
        HttpContext::getInstance()->setURLOverride(URL_API, base == "default" ? "" : base);
    // The tables load after this answer: they are moved by the same days as the server's.
    if (int32_t days = 0; answer.root().optional("calendar_shift_days", days))
        sample_calendar::setShiftDays(std::clamp(days, -100'000, 100'000));
    answer.markRead();
}

void getGameParam(Answer& answer)
{
    const auto config = answer.root().get<ResponseGetGameParamConfig>("config");
    // Several types may share one address: the top, advent and unused help pages all take
    // help_top.
    const std::pair<eURL_TYPE, std::string> urls[] = {
        {URL_RESOURCE, config.resource_url},   {URL_STORE, config.android_store_url},
        {URL_OFFICIAL, config.official_page},  {URL_HELP_TOP, config.help_top},
        {URL_HELP_OPTION, config.help_option}, {URL_HELP_ADVENT, config.help_top},
        {URL_HELP_BATTLE, config.help_battle}, {URL_HELP_MEDAL, config.help_medal},
        {URL_HELP_MULTI, config.help_multi},   {URL_HELP_UNUSED, config.help_top},
    };
    for (const auto& [type, url] : urls)
        HttpContext::getInstance()->setURLOverride(type, url);
    PackFileController::getInstance()->setDecodeKey(config.decryption_key, config.decryption_iv);
    answer.markRead();
}

// An empty token is not put on the answer, yet the answer still counts as read, so the receiver
// must cope with "n_text" being absent.
void getNativeToken(Answer& answer)
{
    if (const auto token = answer.root()["result"].get<std::string>("nativeToken"); !token.empty())
        answer.put("n_text", token);
    answer.markRead();
}

// The two fields are independent, and one that is missing or not a string is skipped without
// disturbing the other.
void sessionCreate(Answer& answer)
{
    if (const json::Value id = answer.root().find("nativeSessionId"); id.isString())
        answer.put("nativeSessionId", id.as<std::string>());
    if (const json::Value key = answer.root().find("sharedSecurityKey"); key.isString())
        VeloManager::getInstance()->setSharedSecurityKey(key.as<std::string>());
}

void sessionUpdate(Answer& answer)
{
    // Starts as false so that a read that breaks off inside the attempt still sends out a definite
    // flag.
    bool isRegistered = false;
    json::attempt([&] {
        const json::Value flag = answer.root().find("is_registered");
        // Accepts a boolean or a number: true and 1 give true, 0 gives false, and so does the
        // string "1".
        isRegistered = flag.isBool() ? flag.as<bool>() : flag.isInteger() && flag.as<int64_t>() != 0;
    });
    answer.putFlag("result", isRegistered);
    answer.markRead();
}

void getAccessToken(Answer& answer)
{
    answer.put("n_text", answer.root().get<std::string>("n_text"));
    answer.markRead();
}

void updateLoginInfo(Answer& answer)
{
    // The account gets the undivided body here; only the tag name is picked out of the parsed
    // root.
    AccountData::getInstance()->setUpdateLoginDataList(answer.body());
    AccountData::getInstance()->setTagName(answer.root().get<std::string>("tag_name"));
    answer.markRead();
}

void transferUserInfo(Answer& answer)
{
    PostDataKVS_setTutorialProgress::dispatchHash(answer.root().get<std::string>("tutorial_data"));
    answer.markRead();
}

const ResponseHandler handlers[] = {
    {{&API_NAME::PEOPLE_LOGIN_CREATE, &API_NAME::DEVICE_TOKEN_SET, &API_NAME::DEVICE_TOKEN_DELETE,
      &API_NAME::SET_TUTORIAL_PROGRESS},
     ResponseHandler::resultOnly},
    {{&API_NAME::GAME_START}, gameStart},
    {{&API_NAME::GET_GAME_PARAM}, getGameParam},
    {{&API_NAME::GET_NATIVE_TOKEN}, getNativeToken},
    {{&API_NAME::TOLVA_SESSION_CREATE}, sessionCreate},
    {{&API_NAME::TOLVA_SESSION_UPDATE}, sessionUpdate},
    {{&API_NAME::REGISTER_USER, &API_NAME::SET_TUTORIAL_STEP}, ResponseHandler::parseOnly},
    {{&API_NAME::GET_ACCESS_TOKEN}, getAccessToken},
    {{&API_NAME::GET_USER_INFO}, ResponseHandler::passBodyOn},
    {{&API_NAME::UPDATE_LOGIN_INFO, &API_NAME::DEBUG_SET_USER_LOGIN_DAY_COUNT}, updateLoginInfo},
    {{&API_NAME::TRANSFER_USER_INFO}, transferUserInfo},
};

}  // namespace
