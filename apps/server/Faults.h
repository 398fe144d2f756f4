#pragma once

#include "server/frame/Refusal.h"
#include "server/http/Messages.h"

#include <chrono>
#include <functional>
#include <list>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

namespace server {

/// Trouble on demand, for tests and journeys. A target is a command's name, "native/session", "resources" or "help".
/// A fault replaces the target's earlier one and lasts until `up`, unless its span is shorter. Thread-safe.
class Faults {
public:
    static constexpr const char* RESOURCES = "resources";

    /// Which of the target's next requests a fault strikes: `Span{.times = 1, .after = 2}` is only the third.
    struct Span {
        int32_t times;
        int32_t after = 0;
    };
    static constexpr Span ALWAYS{INT32_MAX, 0};

    /// Answers with the HTTP status; nothing is carried out.
    void fail(const std::string& target, int status, Span span = ALWAYS);
    /// Answers a command properly, but with the result code; nothing is carried out.
    void refuse(const std::string& command, int32_t resultCode, Span span = ALWAYS);
    /// Carries the request out, and loses the connection half-way through the answer.
    void drop(const std::string& target, Span span = ALWAYS);
    /// Carries the request out, and changes a byte of the answer.
    void garble(const std::string& target, Span span = ALWAYS);
    /// Holds the request until that much has passed on the engine's clock, which a test may be stepping.
    void delay(const std::string& target, std::chrono::duration<double> time, Span span = ALWAYS);

    /// Every connection is lost, and nothing is carried out.
    void down();
    /// Every command is refused with the maintenance notice.
    void maintenance();
    /// Ends every fault, and lets the held requests go. Holds and watches that have not met their request yet stay:
    /// they belong to a game's kill, not to the server's trouble.
    void up();
    /// Ends everything, holds and watches too, for a server that closes.
    void close();

    // For a harness that kills a game at one of its requests: holds and watches that strike one account's requests
    // only. The account is asked of the request only where one of these names the target.

    /// Who sent a request: the account whose session it names, or 0.
    using Sender = std::function<int64_t()>;
    /// Matches any sender, for a server that only one game talks to.
    static constexpr int64_t ANYONE = 0;
    /// Holds the account's next request for the target until `forget` or `close` (or `up`, once it has come), and
    /// then breaks the connection off without carrying it out, as for a game that was killed while it waited.
    void hold(const std::string& target, int64_t account = ANYONE);
    /// Calls `comes` once, as the account's next request for the target arrives, before it is held or carried out. It
    /// runs on the server's thread with the faults locked: keep it to raising a flag.
    void watch(const std::string& target, int64_t account, std::function<void()> comes);
    /// The account's game has died: its watches and holds are forgotten, and its held requests break off.
    void forget(int64_t account);
    /// For tests of the order of events: runs on the request's thread once a request has been taken in among the held
    /// ones, before it waits to be let go.
    void pauseBeforeWaiting(std::function<void()> pause);

    /// Requests that a delay is holding. A stepped clock must not wait for these.
    int heldRequests() const;
    /// How many requests have come for the target, whatever became of them.
    int countRequests(const std::string& target) const;

    /// Passes a request through whatever fault is due. `answer` is given the refusal to answer with, if any.
    HttpReply apply(const std::string& target, const std::function<HttpReply(const std::optional<Refusal>&)>& answer,
                    const Sender& sender = {});

private:
    enum class Kind { None, Fail, Refuse, Drop, Garble, Delay, Hold, Down, Maintenance };

    struct Fault {
        Kind kind = Kind::None;
        Span span{};
        int32_t code = 0;
        std::chrono::nanoseconds delay{};
    };

    struct Watch {
        std::string target;
        int64_t account;
        std::function<void()> comes;  ///< empty for a hold
    };

    struct Held {
        std::chrono::nanoseconds release;
        int64_t account;
    };

    /// The fault that strikes a request, and for a delay or a hold its place among the held requests, which it takes
    /// under the same lock, so that `up` or `forget` can never come between the two and miss it.
    struct Due {
        Fault fault;
        std::optional<std::list<Held>::iterator> held;
    };

    void _set(const std::string& target, Fault fault);
    bool _isWatched(const std::string& target) const;
    Due _takeDue(const std::string& target, const Sender& sender);
    /// Until the time has passed, or `up` or `forget` lets the request go.
    void _wait(std::list<Held>::iterator held);

    mutable std::mutex _mutex;
    Kind _general = Kind::None;
    std::map<std::string, Fault> _faults;
    std::map<std::string, int> _requestCounts;
    std::list<Held> _held;
    std::vector<Watch> _watches;
    std::function<void()> _pauseBeforeWaiting;
};

}  // namespace server
