#include "net/responses/ServerAPICallbacks.h"

#include "data/account/AccountData.h"
#include "net/connection/HttpContext.h"
#include "net/crypto/VeloManager.h"
#include "net/requests/TutorialRequests.h"
#include "net/responses/Answer.h"
#include "shell/resources/PackFileController.h"

namespace {

struct ResponseGetGameParamConfig {
    std::string resource_url, decryption_key, decryption_iv;
    std::string ios_store_url, android_store_url, official_page;
    std::string help_top, help_option, help_medal, help_battle, help_multi;

    void serialize(json::Archive& ar)
    {
        JSON_FIELDS(ar, resource_url, decryption_key, decryption_iv, ios_store_url, android_store_url, official_page,
                    help_top, help_option, help_medal, help_battle, help_multi);
    }
};

}  // namespace

void ServerAPICallbacks::responseCallback_gameStart(Answer& answer)
{
    if (std::string base; answer.root().optional("data", base))
        HttpContext::getInstance()->setURLOverride(URL_API, base == "default" ? "" : base);
    answer.markRead();
}

void ServerAPICallbacks::responseCallback_GetGameParam(Answer& answer)
{
    const auto config = answer.root().get<ResponseGetGameParamConfig>("config");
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

void ServerAPICallbacks::responseCallback_getNativeToken(Answer& answer)
{
    if (const auto token = answer.root()["result"].get<std::string>("nativeToken"); !token.empty())
        answer.put("n_text", token);
    answer.markRead();
}

void ServerAPICallbacks::_responseCallback_SessionCreate(Answer& answer)
{
    if (const json::Value id = answer.root().find("nativeSessionId"); id.isString())
        answer.put("nativeSessionId", id.as<std::string>());
    if (const json::Value key = answer.root().find("sharedSecurityKey"); key.isString())
        VeloManager::getInstance()->setSharedSecurityKey(key.as<std::string>());
}

void ServerAPICallbacks::_responseCallback_SessionUpdate(Answer& answer)
{
    bool isRegistered = false;
    json::attempt([&] {
        const json::Value flag = answer.root().find("is_registered");
        isRegistered = flag.isBool() ? flag.as<bool>() : flag.isInteger() && flag.as<int64_t>() != 0;
    });
    answer.putFlag("result", isRegistered);
    answer.markRead();
}

void ServerAPICallbacks::responseCallback_GetAccessToken(Answer& answer)
{
    answer.put("n_text", answer.root().get<std::string>("n_text"));
    answer.markRead();
}

void ServerAPICallbacks::responseCallback_UpdateLoginInfo(Answer& answer)
{
    AccountData::getInstance()->setUpdateLoginDataList(answer.body());
    AccountData::getInstance()->setTagName(answer.root().get<std::string>("tag_name"));
    answer.markRead();
}

void ServerAPICallbacks::_responseCallback_transferUserInfo(Answer& answer)
{
    PostDataKVS_setTutorialProgress::dispatchHash(answer.root().get<std::string>("tutorial_data"));
    answer.markRead();
}
