#include "server/areas/Presents.h"

#include "server/frame/Area.h"
#include "server/frame/Calendar.h"

namespace server::presents {

namespace {

constexpr int64_t SECONDS_KEPT = 30 * SECONDS_PER_DAY;

// An id is never used again, because devices remember which ones they have read.
const Schema schema("presents", {R"(
    CREATE TABLE presents (
        id INTEGER PRIMARY KEY AUTOINCREMENT,
        user_id INTEGER NOT NULL REFERENCES accounts,
        title TEXT NOT NULL,
        message TEXT NOT NULL,
        is_important INTEGER NOT NULL,
        sent_at INTEGER NOT NULL,
        expires_at INTEGER NOT NULL,
        is_read INTEGER NOT NULL DEFAULT 0);
    CREATE TABLE present_contents (
        present_id INTEGER NOT NULL REFERENCES presents ON DELETE CASCADE,
        type INTEGER NOT NULL,
        value INTEGER NOT NULL,
        num INTEGER NOT NULL);
)"});

std::vector<Row> contentsOf(Context& c, int64_t presentId)
{
    return c.db.rows("SELECT type, value, num FROM present_contents WHERE present_id = ?", presentId);
}

Object getPresent(Call& call)
{
    call.db.run("DELETE FROM presents WHERE user_id = ? AND expires_at <= ?", call.userId, call.now);
    const auto presentJson = [&call](const Row& present) {
        return Object{{"message_id", present.text("id")},
                      {"title", present.text("title")},
                      {"message", present.text("message")},
                      {"important_flg", present.integer("is_important")},
                      {"receive_limit", dateText(present.integer64("expires_at"))},
                      {"created", dateText(present.integer64("sent_at"))},
                      {"is_read", present.integer("is_read")},
                      {"present", listOf(contentsOf(call, present.integer64("id")), &Row::json)}};
    };
    return {{"u_present", listOf(call.db.rows("SELECT * FROM presents WHERE user_id = ?", call.userId), presentJson)}};
}

/// The screen does not wait for answers, so a present that it names twice is passed over and not refused. A list
/// names every unread present the screen holds: one that expired since it was listed is passed over, so that the
/// others still arrive; a single one that expired is refused.
Object receivePresent(Call& call)
{
    const std::vector<int32_t> ids = call.integers("message_id");
    for (const int32_t id : ids) {
        const auto present = call.db.row("SELECT * FROM presents WHERE id = ? AND user_id = ?", id, call.userId);
        require(present, ResultCode::NotOwned, "That present is no longer there.");
        if (present->integer("is_read"))
            continue;
        if (call.now >= present->integer64("expires_at")) {
            require(ids.size() > 1, ResultCode::NotAvailable, "That present has expired.");
            continue;
        }
        call.db.run("UPDATE presents SET is_read = 1 WHERE id = ?", id);
        for (const Row& part : contentsOf(call, id))
            assets::grant(call, assets::of(part.integer("type"), part.integer("value"), part.integer("num")));
    }
    return {{"result", true}};
}

/// Without an id it deletes all that have been received, and never one that has not.
Object deletePresent(Call& call)
{
    const int64_t deleted = call.db.run("DELETE FROM presents WHERE user_id = ? AND is_read AND ? IN (0, id)",
                                        call.userId, call.integerOr("message_id", 0));
    return {{"result", deleted > 0}};
}

const Command commands[] = {
    {"getPresent", getPresent}, {"receivePresent", receivePresent}, {"deletePresent", deletePresent}};

const NewAccount welcome(40, [](Context& c) {
    send(c, {.title = "Welcome to the festival!",
             .message = "The lanterns are lit and the drums are warm. Here is something for your first night.",
             .contents = {{ServerObjectType_Disk, 0, 100}, {ServerObjectType_Chip, 0, 3'000}},
             .isImportant = true});
});

const AccountValue waiting("presents", [](Context& c, int64_t) { return countWaiting(c); });

}  // namespace

void send(Context& c, const Present& present)
{
    const int64_t id = c.db.insert(
        "INSERT INTO presents (user_id, title, message, is_important, sent_at, expires_at) VALUES (?, ?, ?, ?, ?, ?)",
        c.userId, present.title, present.message, present.isImportant, c.now - present.age,
        c.now - present.age + SECONDS_KEPT);
    for (const assets::Asset& asset : present.contents)
        c.db.run("INSERT INTO present_contents VALUES (?, ?, ?, ?)", id, asset.type, asset.id, asset.num);
}

int32_t countWaiting(Context& c)
{
    return c.db
        .row("SELECT count(*) AS n FROM presents WHERE user_id = ? AND NOT is_read AND expires_at > ?", c.userId, c.now)
        ->integer("n");
}

}  // namespace server::presents
