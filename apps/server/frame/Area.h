#pragma once

// An area of the game is one source file under areas/ that defines constants of the kinds below. Each registers
// itself, so there is no list to edit. See "Adding a command" in docs/protocol.md.

#include "server/frame/Call.h"

namespace server {

/// All the constants of one kind.
template <class Entry>
class Registered {
public:
    static const std::vector<const Entry*>& all() { return _entries(); }

protected:
    Registered() { _entries().push_back(static_cast<const Entry*>(this)); }
    Registered(const Registered&) = delete;

private:
    static std::vector<const Entry*>& _entries()
    {
        static std::vector<const Entry*> entries;
        return entries;
    }
};

/// An area's tables. Each step runs once in the life of a store: to change a table, add a step.
struct Schema : Registered<Schema> {
    Schema(const char* area, std::vector<const char*> steps) : area(area), steps(std::move(steps)) {}

    /// Runs every area's steps that the store has not seen.
    static void migrate(Database& db);

    const char* area;
    std::vector<const char*> steps;
};

/// The rules of a command. The handler answers with the command's own members, or refuses.
struct Command : Registered<Command> {
    enum class Access {
        Player,   ///< needs a session, and travels under its key
        Keyless,  ///< open to anyone, in containers without a key
        Plain,    ///< open to anyone, without containers
    };
    using Handler = std::function<Object(Call&)>;

    Command(const char* name, Handler handler, Access access = Access::Player)
        : name(name), handler(std::move(handler)), access(access)
    {}

    static const Command* find(std::string_view name);

    const char* name;
    Handler handler;
    Access access;
};

/// What an area gives to every new account. Lower orders run first.
struct NewAccount : Registered<NewAccount> {
    NewAccount(int order, std::function<void(Context&)> apply) : order(order), apply(std::move(apply)) {}

    int order;
    std::function<void(Context&)> apply;
};

/// An area's share of a named test account, applied to a new account. Lower orders run first.
struct Fixture : Registered<Fixture> {
    Fixture(const char* name, int order, std::function<void(Context&)> apply)
        : name(name), order(order), apply(std::move(apply))
    {}

    const char* name;
    int order;
    std::function<void(Context&)> apply;
};

/// Something about an account that tests can ask for: by "name", or by "name:id" for one of many. What a player
/// owns by count can also be set, as a test gives an account what it needs.
struct AccountValue : Registered<AccountValue> {
    using Reader = std::function<Cell(Context&, int64_t id)>;
    /// Makes the account hold that many; throws for a number that it cannot hold.
    using Writer = std::function<void(Context&, int64_t id, int32_t num)>;

    AccountValue(const char* name, Reader read, Writer write = nullptr)
        : name(name), read(std::move(read)), write(std::move(write))
    {}
    /// From a query that takes the user id as ?1 and, if it has one, the id as ?2.
    AccountValue(const char* name, const char* sql);

    const char* name;
    Reader read;
    Writer write;  ///< empty for what can only be read
};

}  // namespace server
