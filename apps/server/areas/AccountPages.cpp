// The pages that the game shows in its web dialog. That has neither forms nor scripts, so the game's own POST starts a
// visit, and every later step is a link that carries the visit's ticket.

#include "server/areas/AccountPages.h"

#include "engine/services/Config.h"
#include "host/desktop/Md5.h"
#include "server/frame/Accounts.h"
#include "server/frame/Area.h"
#include "server/frame/World.h"

#include <fmt/format.h>

#include <algorithm>
#include <random>

namespace server {

namespace {

// The keypad looks a code up as soon as it has this many digits, so the number decides both how
// long an issued code is and when typing ends.
constexpr size_t CODE_DIGITS = 12;
// Must divide CODE_DIGITS evenly: codeBox counts down by it in an unsigned number to exactly 0,
// and a remainder would wrap past 0 to a position far outside the text.
constexpr size_t GROUP_DIGITS = 4;
// Counted from the POST that began the visit. Following links does not extend it.
constexpr int64_t VISIT_SECONDS = 30 * 60;

// Tickets and codes are kept only as digests, so neither can be shown again from the tables. The
// primary key on user_id holds an account to one code at a time.
const Schema schema("account_pages", {R"(
    CREATE TABLE page_visits (ticket_digest TEXT PRIMARY KEY, device_digest TEXT NOT NULL, began_at INTEGER NOT NULL);
    CREATE TABLE take_over_codes (user_id INTEGER PRIMARY KEY REFERENCES accounts, code_digest TEXT NOT NULL UNIQUE);
)"});

// Leaves html and body open for `page` to close. Three keys of 148 with margins of 8 on both sides
// fill the 492 of .keys exactly, so the floating links wrap into rows of three. It is passed to
// fmt as an argument, not as the format, so its braces stay single.
constexpr const char* PAGE_HEAD = R"(<!DOCTYPE html><html lang="en"><head><meta charset="utf-8"><style>
body { margin: 0 24px; background: #f7eed8; color: #2b2338; font-size: 22px; line-height: 1.5; }
h1 { margin: 16px 0; font-size: 32px; color: #3a1d5c; }
a { display: block; height: 80px; line-height: 80px; border-radius: 16px; text-align: center; text-decoration: none;
    font-size: 30px; font-weight: bold; background: #ffc857; color: #2b2338; }
.code { padding: 16px 0; border: 3px solid #6a5cc2; border-radius: 16px; text-align: center; font-size: 40px;
        font-weight: bold; background: #ffffff; color: #c9343f; }
.keys { position: absolute; left: 32px; top: 400px; width: 492px; }
.keys a { float: left; width: 148px; margin: 8px; background: #8b6cf5; color: #ffffff; }
</style></head><body>)";

/// One visit to the pages, from one device.
struct Visit {
    // The plain ticket, needed to build the next links; the table has only its digest.
    std::string ticket;
    // Identifies the device from the second step on, when its uuid is no longer sent.
    std::string deviceDigest;
    int64_t userId;  ///< of the device's account, or 0
};

// Heading and body go in as they are, so a caller must escape whatever came from a request.
HttpReply page(std::string_view heading, std::string_view body)
{
    return {.body = fmt::format("{}<h1>{}</h1>{}</body></html>", PAGE_HEAD, heading, body),
            .contentType = "text/html; charset=utf-8"};
}

// The value of the first field with this name, without any percent-decoding. A missing field and
// an empty one both give "". The '=' must follow the key directly, so "k" finds "k=ab" but not
// "key=ab".
std::string formValue(const std::string& form, std::string_view key)
{
    for (const std::string_view pair : split(form, '&')) {
        if (pair.starts_with(key) && pair.substr(key.size()).starts_with('='))
            return std::string(pair.substr(key.size() + 1));
    }
    return {};
}

// Enough for text between tags. Quotes pass unchanged, so the result does not suit an attribute's
// value.
std::string escaped(std::string_view text)
{
    std::string html;
    for (const char character : text)
        html += character == '<' ? "&lt;" : character == '&' ? "&amp;" : std::string(1, character);
    return html;
}

// Nothing if the ticket is unknown or older than VISIT_SECONDS. The left join still finds the
// visit of a device that has no account, and it looks the account up anew at each step, so a
// change of the device's account during the visit is seen.
std::optional<Visit> findVisit(Context& context, const std::string& ticket)
{
    const auto row = context.db.row(R"(
        SELECT device_digest, id FROM page_visits LEFT JOIN accounts USING (device_digest)
        WHERE ticket_digest = ? AND began_at >= ?)",
                                    accounts::digest(ticket), context.now - VISIT_SECONDS);
    return row ? std::optional(Visit{ticket, row->text("device_digest"), row->integer64("id")}) : std::nullopt;
}

// A device may have several visits open at once, since rows are keyed by ticket and not by device.
Visit beginVisit(Context& context, const std::string& deviceUuid)
{
    const Visit visit{accounts::makeSecret(), accounts::digest(deviceUuid),
                      accounts::findByDevice(context.db, deviceUuid)};
    // Clears the outdated visits of all devices, with the same bound that findVisit uses, so no
    // visit that could still be found is lost.
    context.db.run("DELETE FROM page_visits WHERE began_at < ?", context.now - VISIT_SECONDS);
    context.db.run("INSERT INTO page_visits VALUES (?, ?, ?)", accounts::digest(visit.ticket), visit.deviceDigest,
                   context.now);
    return visit;
}

/// A box with the digits in groups, and a dash for each that is missing.
std::string codeBox(std::string digits)
{
    // Spaces go in from the right, so that the positions still to come do not shift: "1234567" is
    // filled up to "1234567-----", split at 8 and then at 4, and ends as "1234 567- ----".
    digits.resize(CODE_DIGITS, '-');
    for (size_t at = CODE_DIGITS - GROUP_DIGITS; at > 0; at -= GROUP_DIGITS)
        digits.insert(at, " ");
    return fmt::format(R"(<p class="code">{}</p>)", digits);
}

std::string makeCode()
{
    // The distribution is over int because the standard does not allow char there; both ends are
    // included. The code stays a string throughout, so leading zeros count.
    std::random_device device;
    std::uniform_int_distribution<int> digit('0', '9');
    std::string code(CODE_DIGITS, '0');
    std::ranges::generate(code, [&] { return static_cast<char>(digit(device)); });
    return code;
}

// Opening the "issue" link makes a new code each time, so loading that page again replaces the
// code it showed before.
HttpReply backupPage(Context& context, const Visit& visit, const std::string& folder, bool issues)
{
    if (visit.userId == 0)
        return page("Nothing to back up yet", "<p>This device has no game. Start one, and come back later.</p>");
    if (issues) {
        const std::string code = makeCode();
        // issueTakeOverCode writes for the context's account, which has to be set from the visit
        // first.
        context.userId = visit.userId;
        issueTakeOverCode(context, code);
        return page("Your take-over code",
                    codeBox(code) + "<p>Write it down now: it is not shown again, and it works once. Anyone who has it "
                                    "can take your game.</p><p>On the new device, choose Take Over and enter it.</p>");
    }
    // Only whether a code exists can be told here, as the table has no more than its digest.
    const bool hasCode = context.db.row("SELECT 1 FROM take_over_codes WHERE user_id = ?", visit.userId).has_value();
    return page("Keep your game safe",
                fmt::format(R"(<p>With a take-over code you can go on with this game on another device.</p><p>{}</p>)"
                            R"(<a href="{}/{}/issue">Get a new code</a>)",
                            hasCode ? "You already have a code. A new one replaces it." : "You have no code yet.",
                            folder, visit.ticket));
}

// The server keeps nothing of what is typed: each key is a link that carries all the digits so
// far. After "12", the key 3 leads to "code123", Erase to "code1" and Clear to "code".
HttpReply keypadPage(const Visit& visit, const std::string& folder, const std::string& typed, std::string_view advice)
{
    std::string keys;
    const auto addKey = [&](std::string_view label, std::string_view digits) {
        keys += fmt::format(R"(<a href="{}/{}/code{}">{}</a>)", folder, visit.ticket, digits, label);
    };
    for (const char digit : std::string_view("123456789"))
        addKey({&digit, 1}, typed + digit);
    addKey("Clear", "");
    addKey("0", typed + '0');
    // With nothing typed, size() - 1 wraps to the largest size_t, which substr takes as "to the
    // end", so Erase on an empty box gives an empty string again.
    addKey("Erase", typed.substr(0, typed.size() - 1));
    return page("Enter your code",
                fmt::format(R"(<p>{}</p>{}<div class="keys">{}</div>)", advice, codeBox(typed), keys));
}

// The step that brings the twelfth digit is also the one that redeems the code; there is no key to
// confirm.
HttpReply takeOverPage(Context& context, const Visit& visit, const std::string& folder, const std::string& typed)
{
    if (visit.userId != 0)
        return page("This device has a game", "<p>Close this page and tap the title to play it.</p>");
    // Comes before the keypad, because `typed` is written into the page and its links unescaped.
    if (typed.find_first_not_of("0123456789") != typed.npos)
        return HttpReply::error(BAD_REQUEST, "malformed code");
    if (typed.size() < CODE_DIGITS) {
        return keypadPage(visit, folder, typed,
                          "You get it from Backup on the title screen of your old device. "
                          "The game then leaves that device and moves here.");
    }
    // Finding the code and using it up are one statement, so it works once. The account it
    // belonged to becomes the context's account, which moveToDevice then acts on; 0 stands for no
    // such code.
    context.userId =
        context.db.value("DELETE FROM take_over_codes WHERE code_digest = ? RETURNING user_id", accounts::digest(typed))
            .integer();
    if (context.userId == 0)
        return keypadPage(visit, folder, "", "That code is wrong, or has been used. Please try again.");
    accounts::moveToDevice(context, visit.deviceDigest);
    return page("Welcome back!", "<p>Your game is on this device now. Close this page and tap the title to go on.</p>");
}

/// `step` is "top" for the game's POST, and otherwise "TICKET/WHAT".
HttpReply answerVisit(Context& context, const HttpRequest& request, const std::string& folder, bool isBackup)
{
    // The caller has checked that the path starts with the folder and a slash, so this offset lies
    // within it.
    const std::string step = request.path.substr(folder.size() + 1);
    const auto parts = split(step, '/');
    // Stays empty for "top" without a POST, for a step not made of two parts and for an unknown or
    // outdated ticket; all of them get the page about expiry.
    std::optional<Visit> visit;
    if (request.isPost && step == "top")
        visit = beginVisit(context, formValue(request.body, "UUID"));
    else if (parts.size() == 2)
        visit = findVisit(context, std::string(parts[0]));
    if (!visit)
        return page("This page has expired", "<p>Please close it and open it again.</p>");

    constexpr std::string_view CODE_STEP = "code";
    // For the first request this is "top", which is neither "issue" nor a code step, so it opens
    // the plain backup page or an empty keypad.
    const std::string_view what = parts.back();
    if (isBackup)
        return backupPage(context, *visit, folder, what == "issue");
    // "code123" gives the digits "123"; "code" alone gives none.
    return takeOverPage(context, *visit, folder,
                        std::string(what.starts_with(CODE_STEP) ? what.substr(CODE_STEP.size()) : ""));
}

// The check value covers the tag name, even an empty one, so a request from before login needs a
// matching "k" too.
HttpReply contactPage(const HttpRequest& request)
{
    const std::string tagName = formValue(request.body, "tagname");
    if (formValue(request.body, "k") != host::md5Hex(engine::Config::text("link.contactSalt") + tagName))
        return HttpReply::error(FORBIDDEN, "wrong check value");
    const std::string number =
        tagName.empty() ? "<p>Your inquiry number shows here once you have logged in.</p>"
                        : fmt::format(R"(<p>Quote this inquiry number:</p><p class="code">{}</p>)", escaped(tagName));
    return page("How can we help?", "<p>If pictures or sounds are missing, try Repair on the title screen.</p>"
                                    "<p>For anything else, write to whoever runs this server.</p>" +
                                        number);
}

}  // namespace

// REPLACE drops the account's earlier row, so an old code stops working at once. The form of the
// code is not checked here: one shorter than CODE_DIGITS, or with other characters than digits,
// would be stored but could not be redeemed on the take-over page.
void issueTakeOverCode(Context& context, const std::string& code)
{
    context.db.run("REPLACE INTO take_over_codes VALUES (?, ?)", context.userId, accounts::digest(code));
}

// The contact page needs no database and is answered outside a transaction. A visit's step runs
// wholly inside one, so using up a code and moving the account belong together.
std::optional<HttpReply> answerAccountPage(World& world, const HttpRequest& request)
{
    if (request.isPost && request.path == "/main.php")
        return contactPage(request);

    std::optional<HttpReply> reply;
    for (const bool isBackup : {true, false}) {
        const auto folder =
            fmt::format("/ntv/{}/{}", engine::Config::text("link.gameNumber"), isBackup ? "reg" : "update");
        // The slash keeps a longer name that merely begins like the folder from matching. The two
        // folders differ, so at most one pass sets the reply, and it stays empty for other paths.
        if (request.path.starts_with(folder + '/'))
            world.transact([&](Context& context) { reply = answerVisit(context, request, folder, isBackup); });
    }
    return reply;
}

}  // namespace server
