/*
 * Keeps the player's identity, the server's clock and the table of addresses, and passes requests
 * to the HTTP client. init has to run first: it sets the clock, marks the context ready and loads
 * the saved identity. The setters for identity change the copy in memory and the saved preference
 * together, except where setUUID is told not to save. Addresses are built from the configuration
 * at each call unless an override is stored.
 */
#include "net/connection/HttpContext.h"

#include "base/app/SingletonSlot.h"
#include "base/platform/UserPreferences.h"
#include "engine/services/Clock.h"
#include "engine/services/Config.h"

#include <fmt/format.h>

using engine::Clock;
using engine::Config;
using namespace std::chrono_literals;

namespace {

// These keys name values already saved on players' devices; renaming one makes the saved value
// unreachable.
constexpr const char* GAME_UUID_KEY = "uuid_game";
constexpr const char* ACCOUNT_UUID_KEY = "uuid";
constexpr const char* SHARD_KEY = "dbid";
constexpr const char* DEFAULT_SHARD = "s1";

constexpr auto CONNECT_TIMEOUT = 5s;
constexpr auto READ_TIMEOUT = 30s;
constexpr int64_t NONCE_SPREAD_MILLISECONDS = 2000;

std::string accountPage(const char* page)
{
    return fmt::format("{}/ntv/{}/{}/top?type=2", Config::text("link.accountHost"), Config::text("link.gameNumber"),
                       page);
}

std::string builtInUrl(eURL_TYPE type)
{
    switch (type) {
    case URL_SESSION: return Config::text("link.accountHost") + "/native/session";
    // The API and resource addresses end in a slash, the session address does not; code that
    // appends to them depends on this.
    case URL_API: return Config::text("link.gameHost") + "/orvapi/";
    case URL_RESOURCE: return Config::text("link.resourceHost") + "/";
    case URL_SUPPORT:
        return fmt::format("{}/main.php?id={}&la=0", Config::text("link.supportHost"),
                           Config::text("link.supportProductNumber"));
    case URL_ACCOUNT_BACKUP: return accountPage("reg");
    case URL_ACCOUNT_TAKE_OVER: return accountPage("update");
    // Types without a built-in page give an empty string, which getURL passes on unless an
    // override exists.
    default: return {};
    }
}

}  // namespace

HttpContext* HttpContext::getInstance()
{
    return SingletonSlot<HttpContext>::current();
}

bool HttpContext::init()
{
    // The device's time serves until setServerTime is called with another.
    setServerTime(Clock::unixSeconds());
    _state = Ready;
    _lastNonceSteady = Clock::steady();

    auto* preferences = UserPreferences::getInstance();
    _accountUuid = preferences->getStringForKey(ACCOUNT_UUID_KEY);
    // The account id decides whether the rest counts. The default shard applies to a saved account
    // without a saved shard; on a fresh device the shard stays empty.
    if (!_accountUuid.empty()) {
        _gameUuid = preferences->getStringForKey(GAME_UUID_KEY);
        _shard = preferences->getStringForKey(SHARD_KEY, DEFAULT_SHARD);
        return true;
    }

    _gameUuid.clear();
    _shard.clear();
    _tokenHash.clear();
    // Without an account id, a leftover game id or shard would belong to nobody, so all three keys
    // are deleted along with the values in memory.
    for (const char* key : {GAME_UUID_KEY, ACCOUNT_UUID_KEY, SHARD_KEY})
        preferences->deleteValueForKey(key);
    return true;
}

void HttpContext::setUUID(const std::string& uuid, bool save)
{
    _accountUuid = uuid;
    if (save)
        UserPreferences::getInstance()->setStringForKey(ACCOUNT_UUID_KEY, uuid);
}

void HttpContext::_saveShard(const std::string& shard)
{
    _shard = shard;
    UserPreferences::getInstance()->setStringForKey(SHARD_KEY, shard);
}

void HttpContext::_saveGameUuid(const std::string& uuid)
{
    _gameUuid = uuid;
    UserPreferences::getInstance()->setStringForKey(GAME_UUID_KEY, uuid);
}

void HttpContext::setServerTime(int64_t seconds)
{
    _clock.set(seconds);
}

int64_t HttpContext::getServerTime() const
{
    return _clock.now();
}

int64_t HttpContext::getServerTimeClamped() const
{
    return _clock.nowClamped();
}

void HttpContext::splitTime(int64_t time, int* year, int* month, int* day, int* hour, int* minute, int* second)
{
    const std::tm local = Clock::toLocal(time);
    // std::tm counts years from 1900 and months from 0: 124 and 0 become 2024 and 1.
    const std::pair<int*, int> fields[] = {{year, local.tm_year + 1900}, {month, local.tm_mon + 1},
                                           {day, local.tm_mday},         {hour, local.tm_hour},
                                           {minute, local.tm_min},       {second, local.tm_sec}};
    for (const auto& [output, value] : fields) {
        if (output)
            *output = value;
    }
}

void HttpContext::splitServerTime(int* year, int* month, int* day, int* hour, int* minute, int* second) const
{
    splitTime(getServerTime(), year, month, day, hour, minute, second);
}

int HttpContext::getWeekday(int64_t time)
{
    return Clock::toLocal(time).tm_wday;
}

int64_t HttpContext::makeNonceValue()
{
    const auto now = Clock::steady();
    // exchange returns the previous reading and stores the present one, so each call measures the
    // time since the last. With 4500 ms elapsed, 4500 % 2000 adds 500 to the server time in
    // seconds; the addition stays between 0 and 1999.
    const int64_t elapsed = (now - std::exchange(_lastNonceSteady, now)) / 1ms;
    return getServerTime() + elapsed % NONCE_SPREAD_MILLISECONDS;
}

std::string HttpContext::getURL(eURL_TYPE type) const
{
    const auto overridden = _urlOverrides.find(type);
    // The support address is always the built-in one, even if an override is stored for it.
    return type != URL_SUPPORT && overridden != _urlOverrides.end() ? overridden->second : builtInUrl(type);
}

void HttpContext::setURLOverride(eURL_TYPE type, const std::string& url)
{
    // Erasing matters: a stored empty string would count as an override and hide the built-in
    // address.
    if (url.empty())
        _urlOverrides.erase(type);
    else
        _urlOverrides[type] = url;
}

engine::HttpRequest HttpContext::createGetRequest(const std::string& url)
{
    // No timeouts are set on a new request; sendRequest fills them in.
    return {.method = engine::HttpRequest::Method::Get, .url = url};
}

engine::HttpRequest HttpContext::createPostRequest(const std::string& url, const std::string& body,
                                                   const std::vector<std::string>& headerLines)
{
    return {.method = engine::HttpRequest::Method::Post, .url = url, .headers = headerLines, .body = body};
}

void HttpContext::sendRequest(engine::HttpRequest request, engine::HttpClient::Completion completion)
{
    // Both timeouts are overwritten here, so values that a caller put into the request have no
    // effect.
    request.connectTimeout = CONNECT_TIMEOUT;
    request.readTimeout = READ_TIMEOUT;
    _client.send(std::move(request), std::move(completion));
}
