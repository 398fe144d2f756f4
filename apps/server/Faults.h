#pragma once

#include "server/frame/Refusal.h"
#include "server/http/Messages.h"

#include <chrono>
#include <functional>
#include <list>
#include <mutex>
#include <optional>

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
    /// Ends every fault, and lets the held requests go.
    void up();

    /// Requests that a delay is holding. A stepped clock must not wait for these.
    int heldRequests() const;
    /// How many requests have come for the target, whatever became of them.
    int countRequests(const std::string& target) const;

    /// Passes a request through whatever fault is due. `answer` is given the refusal to answer with, if any.
    HttpReply apply(const std::string& target, const std::function<HttpReply(const std::optional<Refusal>&)>& answer);

private:
    enum class Kind { None, Fail, Refuse, Drop, Garble, Delay, Down, Maintenance };

    struct Fault {
        Kind kind = Kind::None;
        Span span{};
        int32_t code = 0;
        std::chrono::nanoseconds delay{};
    };

    void _set(const std::string& target, Fault fault);
    Fault _takeDue(const std::string& target);
    void _hold(std::chrono::nanoseconds time);

    mutable std::mutex _mutex;
    Kind _general = Kind::None;
    std::map<std::string, Fault> _faults;
    std::map<std::string, int> _requestCounts;
    std::list<std::chrono::nanoseconds> _releaseTimes;
};

}  // namespace server
