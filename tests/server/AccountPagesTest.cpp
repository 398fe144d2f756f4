/*
 * Walks through the account web pages as a player would: it fetches a page, picks a link or code
 * out of the HTML with a regular expression and follows it. The helpers build on each other, from
 * fetch through post and get to issueCode and enterCode, and a failed request comes back as its
 * status number in text form. The tests use them to move an account to another device by code and
 * to try the requests that the pages must turn down.
 */
#include "engine/net/Transfers.h"
#include "engine/services/PendingWork.h"
#include "host/desktop/Md5.h"
#include "net/requests/AccountRequests.h"
#include "support/ServerLink.h"

#include <gmock/gmock.h>

#include <regex>

using testing::HasSubstr;

namespace {

class AccountPages : public support::ServerLinkTest {
protected:
    /// The body, or the status of a failure.
    std::string fetch(engine::HttpRequest request)
    {
        // Empty means not answered yet, which differs from an answer with an empty body; the loop
        // below ends on either kind of answer.
        std::optional<std::string> page;
        context->sendRequest(std::move(request), [&](auto*, engine::HttpResponse* answer) {
            page = answer->status == 200 ? answer->body : std::to_string(answer->status);
        });
        // The callback writes to the local page, so fetch must not return before it has run. Each
        // turn waits briefly for the request and then delivers what has arrived.
        while (!page) {
            engine::PendingWork::waitFor(engine::PendingWork::Kind::Request, std::chrono::milliseconds(5));
            engine::Transfers::deliver();
        }
        return *page;
    }
    std::string post(eURL_TYPE type, const std::string& form)
    {
        return fetch(HttpContext::createPostRequest(context->getURL(type), form, {}));
    }
    std::string get(const std::string& path) { return fetch(HttpContext::createGetRequest(server->address() + path)); }

    static std::string capture(const std::string& page, const std::string& pattern)
    {
        std::smatch match;
        // Gives the first group of the pattern, or an empty string when nothing matches, so a
        // missing link shows up as a failed expectation later on.
        return std::regex_search(page, match, std::regex(pattern)) ? match.str(1) : "";
    }
    // The label becomes part of the regular expression, so characters with a special meaning there
    // would have to be escaped.
    static std::string linkOf(const std::string& page, const std::string& label)
    {
        return capture(page, "href=\"([^\"]*)\">" + label + "<");
    }

    std::string issueCode()
    {
        const std::string offer = post(URL_ACCOUNT_BACKUP, std::string("UUID=") + DEVICE);
        std::string code = capture(get(linkOf(offer, "Get a new code")), "class=\"code\">([0-9 ]*)");
        // The page shows the code in groups with spaces between them, while the address takes the
        // bare digits.
        std::erase(code, ' ');
        return code;
    }
    std::string enterCode(const std::string& device, const std::string& code)
    {
        // The link of the Clear key leads to the keypad with nothing entered, so appending the
        // code gives the address reached by typing it.
        return get(linkOf(post(URL_ACCOUNT_TAKE_OVER, "UUID=" + device), "Clear") + code);
    }
};

TEST_F(AccountPages, TheLatestCodeMovesTheAccountOnce)
{
    signIn("veteran");
    const std::string user = serverValue("user_id");
    // Issuing a second code makes this first one worthless, which the first attempt below checks.
    const std::string replaced = issueCode();
    const std::string code = issueCode();

    EXPECT_THAT(enterCode("new-phone", replaced), HasSubstr("wrong"));
    EXPECT_THAT(enterCode("new-phone", code), HasSubstr("Welcome back"));
    EXPECT_THAT(enterCode("third-phone", code), HasSubstr("wrong"));
    EXPECT_EQ(server->accountValue("new-phone", "user_id"), user);

    EXPECT_EQ(send(PostDataKVS_getUserData()), 401) << "the old device is signed out";
    // With the account moved, the old device no longer has anything to back up.
    EXPECT_THAT(post(URL_ACCOUNT_BACKUP, std::string("UUID=") + DEVICE), HasSubstr("no game"));
}

TEST_F(AccountPages, NeitherAForgedTicketNorASecondGameGetsThrough)
{
    signIn();
    EXPECT_THAT(get("/ntv/1/reg/forged/issue"), HasSubstr("expired"));
    EXPECT_THAT(get("/ntv/1/update/"), HasSubstr("expired"));
    // The text is a percent-encoded quote and angle bracket; anything but digits is answered with
    // status 400 and not echoed into the page.
    EXPECT_EQ(enterCode("new-phone", "%22%3E"), "400");

    // The keypad link is obtained while the new phone still has no game, and the account is
    // created only afterwards. The check therefore has to be made when the code is entered, not
    // just when the page is opened.
    const std::string keypad = post(URL_ACCOUNT_TAKE_OVER, "UUID=new-phone");
    server->createAccount("new-phone", "registered");
    EXPECT_THAT(get(linkOf(keypad, "Clear") + issueCode()), HasSubstr("has a game"));
}

TEST_F(AccountPages, TheContactPageChecksWhoAsksAndEscapesWhatItRepeats)
{
    EXPECT_EQ(post(URL_SUPPORT, "tagname=<b>&k=0"), "403");
    // The server accepts k only if it is the MD5 of the salt followed by the tag name as sent,
    // before escaping.
    EXPECT_THAT(post(URL_SUPPORT, "tagname=<b>&k=" + host::md5Hex("dev-salt<b>")), HasSubstr("&lt;b>"));
}

}  // namespace
