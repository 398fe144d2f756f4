#pragma once

#include "base/app/ServerClock.h"
#include "engine/net/HttpClient.h"
#include "net/connection/PostPairs.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>

enum eURL_TYPE : int32_t {
    URL_SESSION = 0,
    URL_API = 1,
    URL_RESOURCE = 2,
    URL_STORE = 3,
    URL_OFFICIAL = 4,
    URL_SUPPORT = 5,
    URL_ACCOUNT_BACKUP = 6,
    URL_ACCOUNT_TAKE_OVER = 7,
    URL_HELP_TOP = 8,
    URL_HELP_OPTION = 9,
    URL_HELP_ADVENT = 10,
    URL_HELP_BATTLE = 11,
    URL_HELP_MEDAL = 12,
    URL_HELP_MULTI = 13,
    URL_HELP_UNUSED = 14,
};

/// What the game knows about its link to the servers: who the player is, what time the server says it is, and where
/// things are. It also builds requests and judges answers (docs/protocol.md). Main thread only.
class HttpContext {
public:
    enum State : int32_t { Ready = 10, NotInitialised = 11, Offline = 12 };

    /// How often a failed request is sent again without asking the player.
    static constexpr int32_t RETRY_LIMIT = 5;

    static HttpContext* getInstance();

    /// Starts the clock from the device's and loads the saved identity. Runs at every boot.
    bool init();
    void finalize() {}

    int32_t getState() const { return _state; }
    bool isOffline() const { return _state != Ready; }

    // Identity

    /// The player's id at the account service; empty on a fresh device.
    const std::string& getUUID() const { return _accountUuid; }
    void setUUID(const std::string& uuid, bool save);
    const std::string& getGameUUID() const { return _gameUuid; }
    const std::string& getShard() const { return _shard; }

    // The server's clock, in Unix seconds, which what is dated by the server reads as `ServerClock::current()`

    void setServerTime(int64_t seconds);
    /// The game's clock. Changing the device's date does not move it.
    int64_t getServerTime() const;
    /// Follows the device's date forwards, and so counts time spent asleep.
    int64_t getServerTimeClamped() const;
    /// Local time, with months from 1. Any output may be null.
    static void splitTime(int64_t time, int* year, int* month, int* day, int* hour, int* minute, int* second);
    void splitServerTime(int* year, int* month, int* day, int* hour, int* minute, int* second) const;
    /// 0 is Sunday.
    static int getWeekday(int64_t time);
    int64_t makeNonceValue();

    // Addresses

    /// Empty when there is no such page.
    std::string getURL(eURL_TYPE type) const;
    std::string getApiBaseURL() const { return getURL(URL_API); }
    /// An empty URL puts the built-in one back.
    void setURLOverride(eURL_TYPE type, const std::string& url);

    // Requests

    static engine::HttpRequest createGetRequest(const std::string& url);
    static engine::HttpRequest createPostRequest(const std::string& url, const std::string& body,
                                                 const std::vector<std::string>& headerLines);
    /// The completion runs in a later frame, even if the sender is gone by then: guard what it captures.
    void sendRequest(engine::HttpRequest request, engine::HttpClient::Completion completion);

    /// The signed request of a command, with its serial as the tag. A nonce of 0 asks for a fresh one.
    /// There is none when a value holds "&", which the body cannot carry.
    std::optional<engine::HttpRequest> createAPIRequest(const std::string& url, const PostPairs& pairs,
                                                        const std::string& command, int64_t nonce);
    /// Whether the command and its answer travel without a container.
    static bool isPlainCommand(const std::string& command);

    // Answers

    static std::string getHeaderValue(const engine::HttpResponse* response, const std::string& name);
    static std::string getBodyString(const engine::HttpResponse* response, const char* name, bool* found = nullptr);
    static std::string getBodyIntegerText(const engine::HttpResponse* response, const char* name,
                                          bool* found = nullptr);
    /// Whether the deciphered answer is the server's own, and meant for the request that it came with.
    bool checkResponse(const engine::HttpResponse* response, const std::string& command) const;
    /// Takes identity and time from an accepted answer.
    void storeResponseValues(const engine::HttpResponse* response, const std::string& command);

private:
    /// Returns the pairs as they were sent.
    static PostPairs buildBody(engine::HttpRequest& request, PostPairs pairs, const std::string& command);
    void buildHeaders(engine::HttpRequest& request, const PostPairs& sentPairs, const std::string& command,
                      int64_t nonce) const;
    static std::string makeSerial();
    static std::string makeSignature(const PostPairs& sentPairs, const PostPairs& headers);

    void _saveShard(const std::string& shard);
    void _saveGameUuid(const std::string& uuid);

    std::string _gameUuid;
    std::string _accountUuid;
    std::string _tokenHash;  // never saved
    std::string _shard;
    ServerClock _clock;
    std::chrono::nanoseconds _lastNonceSteady{};
    State _state = NotInitialised;
    std::map<eURL_TYPE, std::string> _urlOverrides;
    engine::HttpClient _client;
};
