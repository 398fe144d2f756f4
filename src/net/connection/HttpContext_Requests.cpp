#include "net/connection/HttpContext.h"

#include "base/crypto/Hex.h"
#include "base/crypto/VeloManager.h"
#include "base/crypto/hmac.h"
#include "base/platform/NativeBridge.h"
#include "base/resources/PackFileController.h"
#include "base/text/Encoding.h"
#include "data/json/Json.h"
#include "engine/services/Config.h"
#include "engine/services/Random.h"
#include "net/call/CallScreen.h"
#include "net/connection/API_NAME.h"

#include <fmt/format.h>

#include <charconv>
#include <sstream>

using namespace API_NAME;

namespace {

constexpr std::string_view SERIAL_ALPHABET = "1234567890abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr size_t SERIAL_LENGTH = 64;
constexpr const char* ANDROID = "2";

constexpr const char* ACCESS_TOKEN = "x-request-access-token";
constexpr const char* APP_VERSION = "x-request-app-version";
constexpr const char* RESOURCE_VERSION = "x-request-resource-version";
constexpr const char* SERIAL = "x-request-serial";

bool isOneOf(const std::string& text, std::initializer_list<std::string_view> choices)
{
    return std::ranges::find(choices, text) != choices.end();
}

bool carriesIdentity(const std::string& command)
{
    return isOneOf(command, {GET_ACCESS_TOKEN, GAME_START, GET_GAME_PARAM, TOLVA_SESSION_UPDATE, PEOPLE_LOGIN_CREATE,
                             TRANSFER_USER_INFO});
}

bool issuesToken(const std::string& command)
{
    return isOneOf(command, {REGISTER_USER, TOLVA_SESSION_UPDATE});
}

/// The pass that lets a tester in during maintenance. It comes from a launch link, so it may be anything.
std::string maintenancePassFor(const std::string& command)
{
    if (!isOneOf(command, {REGISTER_USER, GET_GAME_PARAM, GET_NATIVE_TOKEN, TOLVA_SESSION_UPDATE}))
        return {};
    const std::string pass = NativeBridge::getUrlSchemeMaintenancePathThroughParameter();
    return std::ranges::any_of(pass, [](unsigned char c) { return c < ' ' || c == 0x7f; }) ? "" : pass;
}

/// 0 before the screens are there.
int32_t reportedSceneId()
{
    const auto requesting = CallScreen::current().requestingScene;
    return requesting ? requesting() : 0;
}

std::string lowerCased(std::string text)
{
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z')
            c += 'a' - 'A';
    }
    return text;
}

std::string bodyMember(const engine::HttpResponse* response, const char* name, bool* found,
                       std::string (*asText)(json::Value))
{
    std::string text;
    const bool isPresent =
        response && json::attempt([&] { text = asText(json::Document(response->body).root()[name]); });
    if (found)
        *found = isPresent;
    return text;
}

}  // namespace

bool HttpContext::isPlainCommand(const std::string& command)
{
    return isOneOf(command, {GET_NATIVE_TOKEN, TOLVA_SESSION_CREATE, TOLVA_SESSION_UPDATE, REGISTER_USER});
}

std::optional<engine::HttpRequest> HttpContext::createAPIRequest(const std::string& url, const PostPairs& pairs,
                                                                 const std::string& command, int64_t nonce)
{
    const auto wouldSplit = [](const auto& pair) { return pair.second.find('&') != std::string::npos; };
    if (command != TOLVA_SESSION_CREATE && std::ranges::any_of(pairs, wouldSplit))
        return std::nullopt;

    engine::HttpRequest request = createPostRequest(url, "", {});
    const PostPairs sentPairs = buildBody(request, pairs, command);
    buildHeaders(request, sentPairs, command, nonce != 0 ? nonce : makeNonceValue());
    return request;
}

PostPairs HttpContext::buildBody(engine::HttpRequest& request, PostPairs pairs, const std::string& command)
{
    if (pairs.empty())
        return pairs;

    if (command == TOLVA_SESSION_CREATE) {
        request.body = "{";
        for (const auto& [key, value] : pairs)
            request.body += fmt::format(R"("{}":"{}",)", key, value);
        request.body += fmt::format(R"("deviceType":{}}})", ANDROID);
        return pairs;
    }

    for (auto& [key, value] : pairs) {
        key = lowerCased(key);
        request.body += fmt::format("{}={}&", key, value);
    }
    request.body.pop_back();

    auto* velo = VeloManager::getInstance();
    if (!isPlainCommand(command) && velo->encrypt(request.body.data(), static_cast<int>(request.body.size())) == 0)
        request.body = velo->getResult().bytes();
    return pairs;
}

void HttpContext::buildHeaders(engine::HttpRequest& request, const PostPairs& sentPairs, const std::string& command,
                               int64_t nonce) const
{
    if (command == TOLVA_SESSION_CREATE) {
        request.headers = {"Content-Type: application/json;charset=UTF-8",
                           fmt::format("Content-Length: {}", request.body.size())};
        return;
    }

    PostPairs headers;
    if (carriesIdentity(command))
        headers = {{"x-request-uuid", _gameUuid}, {"x-request-shard", _shard}};
    if (!_tokenHash.empty())
        headers.emplace_back(ACCESS_TOKEN, _tokenHash);
    if (const std::string pass = maintenancePassFor(command); !pass.empty())
        headers.emplace_back("x-request-maintenance-param", pass);
    headers.emplace_back(APP_VERSION, NativeBridge::getAppVersion());
    headers.emplace_back(RESOURCE_VERSION, PackFileController::getInstance()->getVersionText());
    headers.emplace_back("x-request-device-type", ANDROID);
    headers.emplace_back("x-request-device-model", NativeBridge::getDeviceModel());
    headers.emplace_back("x-request-market-type", ANDROID);
    headers.emplace_back("x-request-os-version", NativeBridge::getOSVersion());
    request.tag = makeSerial();
    headers.emplace_back(SERIAL, request.tag);
    headers.emplace_back("x-request-nonce", std::to_string(nonce));
    headers.emplace_back("x-request-signature", makeSignature(sentPairs, headers));
    headers.emplace_back("x-request-time", std::to_string(getServerTime()));
    headers.emplace_back("x-request-scene", std::to_string(reportedSceneId()));
    headers.emplace_back("x-request-device-id", NativeBridge::getAdvertisingID());

    for (const auto& [name, value] : headers)
        request.headers.push_back(name + ":" + value);
    const bool isPlain = isPlainCommand(command);
    request.headers.push_back(isPlain ? "content-type: application/x-www-form-urlencoded; charset=utf-8"
                                      : "content-type: application/octet-stream");
    request.headers.push_back(isPlain ? "x-request-encrypt:0" : "x-request-encrypt:1");
}

std::string HttpContext::makeSerial()
{
    std::string serial;
    while (serial.size() < SERIAL_LENGTH) {
        const uint32_t drawn = engine::Random::shared().next();
        if (drawn <= INT32_MAX)
            serial += SERIAL_ALPHABET[drawn % SERIAL_ALPHABET.size()];
    }
    return serial;
}

std::string HttpContext::makeSignature(const PostPairs& sentPairs, const PostPairs& headers)
{
    std::vector<std::string> entries;
    const auto add = [&entries](const auto& pair) {
        entries.push_back(fmt::format(R"("{}"="{}",)", pair.first, pair.second));
    };
    std::ranges::for_each(sentPairs, add);
    for (const auto& header : headers) {
        if (isOneOf(header.first, {ACCESS_TOKEN, APP_VERSION, RESOURCE_VERSION, SERIAL}))
            add(header);
    }
    std::ranges::sort(entries);

    std::string text = fmt::format("{}", fmt::join(entries, ""));
    text.pop_back();
    return hmac<SHA256>(text, engine::Config::text("link.signingKey"));
}

std::string HttpContext::getHeaderValue(const engine::HttpResponse* response, const std::string& name)
{
    if (!response || name.empty())
        return {};
    std::istringstream block(response->headers);
    for (std::string line; std::getline(block, line);) {
        const size_t colon = line.find(':');
        if (colon == line.npos || line.find(name) == line.npos)
            continue;
        line.erase(0, colon);
        std::erase_if(line, Encoding::isHeaderTrimChar);
        return line;
    }
    return {};
}

std::string HttpContext::getBodyString(const engine::HttpResponse* response, const char* name, bool* found)
{
    return bodyMember(response, name, found,
                      [](json::Value value) { return value.isString() ? value.as<std::string>() : ""; });
}

std::string HttpContext::getBodyIntegerText(const engine::HttpResponse* response, const char* name, bool* found)
{
    return bodyMember(response, name, found, [](json::Value value) { return value.isInteger() ? value.text() : ""; });
}

bool HttpContext::checkResponse(const engine::HttpResponse* response, const std::string& command) const
{
    if (!response)
        return false;
    const std::string text = fmt::format("{}&api_check_id={}&response_check_id={}", response->body,
                                         response->request.tag, getHeaderValue(response, "x-response-server-serial"));
    const std::string key = issuesToken(command) ? getBodyString(response, "token_hash") : _tokenHash;
    return equalInConstantTime(hmac<SHA256>(text, key), lowerCased(getHeaderValue(response, "x-response-s-text")));
}

void HttpContext::storeResponseValues(const engine::HttpResponse* response, const std::string& command)
{
    if (!response)
        return;

    if (isOneOf(command, {REGISTER_USER, TRANSFER_USER_INFO})) {
        bool found = false;
        if (const std::string shard = getBodyString(response, "shard_id", &found); found)
            _saveShard(shard);
        if (const std::string uuid = getBodyString(response, "uuid", &found); found)
            _saveGameUuid(uuid);
    }
    if (issuesToken(command))
        _tokenHash = getBodyString(response, "token_hash");

    const std::string shard = getHeaderValue(response, "x-response-shard");
    if (command != REGISTER_USER && !shard.empty() && shard != _shard)
        _saveShard(shard);

    // The server's clock counts only when it shows a real time: one far off would overflow the game's reckoning.
    constexpr int64_t earliest = 946'684'800;  // 2000-01-01
    constexpr int64_t latest = 7'258'118'400;  // 2200-01-01
    const std::string time = getHeaderValue(response, "x-response-server-nonce");
    if (int64_t seconds = 0; std::from_chars(time.data(), time.data() + time.size(), seconds).ec == std::errc() &&
                             seconds >= earliest && seconds < latest)
        setServerTime(seconds);
}
