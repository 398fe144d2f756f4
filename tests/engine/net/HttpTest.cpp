/*
 * Drives the HTTP client, the downloader, the bytes of a request and the link opener, mostly
 * against servers on the loopback address. A request is sent first and finishes in the background;
 * its completion runs when Transfers::deliver is called, which finishTransfers does after waiting
 * for pending requests. The fixture starts a TLS server with a fresh certificate and has the
 * client accept that certificate through Config. SilentPeer serves where a request must stay
 * unanswered. Config, PendingWork and the link opener are shared by the whole process, so a test
 * can affect the ones after it.
 */
#include "engine/net/Downloader.h"
#include "engine/net/OpenUrl.h"
#include "engine/net/Transfers.h"
#include "engine/services/Config.h"
#include "engine/services/Files.h"
#include "engine/services/PendingWork.h"
#include "server/http/TlsServer.h"
#include "support/TemporaryProfile.h"

#include <future>
#include <map>

#include <gmock/gmock.h>

using namespace engine;
using namespace std::chrono_literals;
using testing::HasSubstr;

namespace {

// The length is given because a plain C string would end at the NUL and leave just "a". Treating
// these bytes as text on the way would show up in a comparison.
const std::string BINARY("a\0\xFF\r\n", 5);

// This is 8388608 bytes, the figure quoted in the error messages expected below, so they must
// change together.
constexpr int64_t LARGEST_ANSWER = 8 * 1024 * 1024;  // HttpRequest's bound, a few megabytes
/// Eight times that. A server that never stopped would fill a client that held everything until it failed.
constexpr int64_t FAR_PAST = 8 * LARGEST_ANSWER;
constexpr size_t SERVED_PIECE = 64 * 1024;

/// Serves `bytes` bytes of "x" in pieces, with their length announced beforehand or not.
void serveBytes(int64_t bytes, bool announces, httplib::Response& response)
{
    const auto provide = [bytes](size_t offset, httplib::DataSink& sink) {
        // The last piece is cut to what remains: 8388609 bytes go out as 128 pieces of 65536 and
        // one of 1. After that the remainder is 0 and the piece empty, which ends a chunked
        // answer.
        const std::string piece(std::min<int64_t>(SERVED_PIECE, bytes - static_cast<int64_t>(offset)), 'x');
        if (piece.empty())
            sink.done();
        // An empty piece still returns true, since false tells the server that the answer broke
        // off. A failed write returns false, which stops the serving once the client has hung up.
        return piece.empty() || sink.write(piece.data(), piece.size());
    };
    // With a length announced, the client can refuse before it reads the body. A chunked answer
    // gives no length, so the client has to count the bytes as they come.
    if (announces) {
        response.set_content_provider(
            static_cast<size_t>(bytes), "application/octet-stream",
            [provide](size_t offset, size_t, httplib::DataSink& sink) { return provide(offset, sink); });
    } else {
        response.set_chunked_content_provider("application/octet-stream", provide);
    }
}

/// One byte every 50 ms, for 10 s at the most: never silent for long, and never done in time.
void trickle(httplib::Response& response)
{
    constexpr size_t MOST = 200;
    // The offset is the number of bytes sent so far, so 200 calls of 50 ms make up the 10 s.
    response.set_chunked_content_provider("text/plain", [](size_t offset, httplib::DataSink& sink) {
        std::this_thread::sleep_for(50ms);
        if (offset >= MOST)
            sink.done();
        return offset >= MOST || sink.write("x", 1);
    });
}

// The wait lets the transfers end, and deliver then runs their completions on the calling thread.
// On a timeout ASSERT_TRUE leaves only this function, with nothing delivered, and the caller goes
// on.
void finishTransfers()
{
    ASSERT_TRUE(PendingWork::waitFor(PendingWork::Kind::Request, 60s));
    Transfers::deliver();
}

/// Listens on the loopback address and lets the test read the bytes of a request, which it never answers.
class SilentPeer {
public:
    SilentPeer()
    {
        // The port stays zero, so the system picks a free one; getsockname reads it back for the
        // URL.
        sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
        socklen_t size = sizeof address;
        bind(_listener, reinterpret_cast<sockaddr*>(&address), size);
        // From here on the system takes connections by itself, so a client can connect before
        // readHead calls accept.
        listen(_listener, 1);
        getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &size);
        url = fmt::format("http://127.0.0.1:{}/", ntohs(address.sin_port));
    }

    ~SilentPeer()
    {
        close(_connection);
        close(_listener);
    }

    std::string readHead()
    {
        _connection = accept(_listener, nullptr, nullptr);
        std::string head;
        // Reading single bytes stops right after the blank line that ends the headers. A closed or
        // failed connection ends the loop too, and the caller gets what came until then.
        for (char byte; !head.ends_with("\r\n\r\n") && read(_connection, &byte, 1) == 1;)
            head += byte;
        return head;
    }

    std::string url;

private:
    int _listener = socket(AF_INET, SOCK_STREAM, 0);
    int _connection = -1;
};

class Http : public testing::Test {
protected:
    void SetUp() override
    {
        const std::string certificate = profile.path() / "cert.pem", key = profile.path() / "key.pem";
        const auto command = fmt::format("openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -subj "
                                         "/CN=test -addext subjectAltName=IP:127.0.0.1 -out {} -keyout {} 2>/dev/null",
                                         certificate, key);
        ASSERT_EQ(std::system(command.c_str()), 0);
        Config::set(Config::SERVER_CERTIFICATE, certificate);

        server = std::make_unique<server::TlsServer>(certificate.c_str(), key.c_str());
        // An error status with a full body lets a test tell a failed transfer from an answer that
        // arrived with a bad status.
        server->Post("/echo", [](const auto& request, auto& response) {
            response.status = 503;
            response.set_header("x-seen", request.get_header_value("x-sent"));
            response.set_content(request.body, "application/octet-stream");
        });
        server->Get("/file", [](const auto&, auto& response) { response.set_content(BINARY, "application/zip"); });
        server->Get("/bytes", [](const auto& request, auto& response) {
            serveBytes(std::stoll(request.get_param_value("count")), request.has_param("announced"), response);
        });
        server->Get("/trickle", [](const auto&, auto& response) { trickle(response); });
        // Binding comes first so that the port is known before a URL is built. Listening blocks
        // and so gets its own thread; the loop below keeps requests and stop from coming before
        // the server runs.
        port = server->bind_to_any_port("127.0.0.1");
        listening = std::async(std::launch::async, [this] { server->listen_after_bind(); });
        while (!server->is_running())
            std::this_thread::yield();
    }

    void TearDown() override { server->stop(); }

    std::string url(const std::string& path) const { return fmt::format("https://127.0.0.1:{}{}", port, path); }

    std::string bytesUrl(int64_t count, bool announced) const
    {
        return url(fmt::format("/bytes?count={}{}", count, announced ? "&announced=1" : ""));
    }

    // The client has to live until finishTransfers is done, because destroying it abandons its
    // request.
    HttpResponse fetch(const HttpRequest& request)
    {
        HttpClient client;
        std::optional<HttpResponse> answer;
        client.send(request, [&](HttpClient*, HttpResponse* response) { answer = *response; });
        // A completion must not run inside send, only on delivery.
        EXPECT_FALSE(answer);
        finishTransfers();
        // If no completion ran, value() throws and the test fails here instead of judging an empty
        // answer.
        return answer.value();
    }

    support::TemporaryProfile profile;
    std::unique_ptr<server::TlsServer> server;
    // A future from std::async waits for its thread when destroyed. Being declared after the
    // server, it goes first, so the thread has ended before the server is destroyed.
    std::future<void> listening;
    int port = 0;
};

}  // namespace

TEST_F(Http, PostsBytesAndTellsTheTransferFromTheStatus)
{
    const auto first = fetch({HttpRequest::Method::Post, url("/echo"), {"x-sent: 7"}, BINARY});
    // A 503 still counts as succeeded, which speaks of the transfer alone.
    EXPECT_TRUE(first.succeeded);
    EXPECT_EQ(first.status, 503);
    EXPECT_EQ(first.body, BINARY);
    EXPECT_THAT(first.headers, HasSubstr("\r\nx-seen: 7\r\n"));
    // The response carries its request, complete enough to be sent again.
    EXPECT_EQ(fetch(first.request).body, BINARY);
}

TEST_F(Http, RefusesOtherSchemesOtherHostsAndUnknownCertificates)
{
    // This file exists, so the failure comes from the scheme and not from a missing file.
    EXPECT_FALSE(fetch({.url = "file://" + (profile.path() / "cert.pem").string()}).succeeded);
    EXPECT_FALSE(fetch({.url = fmt::format("https://localhost:{}/file", port)}).succeeded);
    Config::set(Config::SERVER_CERTIFICATE, "");
    EXPECT_FALSE(fetch({.url = url("/file")}).succeeded);
}

TEST_F(Http, ACompletionMayDestroyItsClient)
{
    auto client = std::make_unique<HttpClient>();
    std::vector<std::string> completed;
    for (const char* tag : {"first", "second"}) {
        client->send({.url = url("/file"), .tag = tag}, [&](HttpClient*, HttpResponse* response) {
            // The client goes while its own completion is running. The handler then still uses its
            // captures and the response, so both must outlive the client, and the second
            // completion must be dropped although its transfer is already over.
            client.reset();
            completed.push_back(response->request.tag);
        });
    }
    finishTransfers();
    EXPECT_THAT(completed, testing::ElementsAre("first"));
}

TEST_F(Http, DownloadsToMemoryAndToFiles)
{
    std::vector<std::string> log;
    Downloader downloader;
    downloader.onProgress = [&](auto& task, int64_t, int64_t received, int64_t expected) {
        log.push_back(fmt::format("{} {}/{}", task.identifier, received, expected));
    };
    downloader.onDataSuccess = [&](auto&, std::string& data) { log.push_back(data); };
    downloader.onFileSuccess = [&](auto& task) { log.push_back(Files::readText(task.file)); };
    downloader.onError = [&](auto&, int status, auto&) { log.push_back(std::to_string(status)); };

    downloader.downloadData(url("/file"), "data");
    // These folders do not exist yet, so the download has to create them.
    downloader.downloadFile(url("/file"), profile.path() / "new/folder/file", "file");
    downloader.downloadFile(url("/absent"), profile.path() / "absent");
    finishTransfers();
    // Unlike HttpClient, the downloader reports a bad status as an error. The 404 adds no progress
    // entry.
    EXPECT_THAT(log, testing::ElementsAre("data 5/5", BINARY, "file 5/5", BINARY, "404"));
    EXPECT_FALSE(Files::isFile(profile.path() / "absent"));
    EXPECT_FALSE(Files::isFile(Files::draftOf(profile.path() / "absent")));
}

TEST_F(Http, AnAnswerPastItsBoundFailsWhetherItsLengthIsAnnouncedOrNot)
{
    const struct {
        int64_t served;
        bool announced;
        bool arrives;
    } cases[] = {
        {LARGEST_ANSWER, true, true},      {LARGEST_ANSWER, false, true},       // at the bound
        {LARGEST_ANSWER + 1, true, false}, {LARGEST_ANSWER + 1, false, false},  // just past it
        {FAR_PAST, true, false},           {FAR_PAST, false, false},
    };
    for (const auto& c : cases) {
        const auto answer = fetch({.url = bytesUrl(c.served, c.announced)});
        const std::string label = fmt::format("{} bytes, announced: {}", c.served, c.announced);
        EXPECT_EQ(answer.succeeded, c.arrives) << label;
        // A refused answer must not have grown past the bound either, so the client has to stop
        // reading early.
        EXPECT_LE(answer.body.size(), LARGEST_ANSWER) << label;
        if (c.arrives)
            EXPECT_EQ(answer.body, std::string(c.served, 'x')) << label;
        else
            EXPECT_EQ(answer.error, "The answer is longer than 8388608 bytes") << label;
    }

    // A caller may ask for less.
    const auto small = fetch({.url = bytesUrl(101, false), .largestBody = 100});
    EXPECT_FALSE(small.succeeded);
    EXPECT_EQ(small.error, "The answer is longer than 100 bytes");
}

TEST_F(Http, AFileDownloadArrivesOnlyWholeAndOfItsSizeAndStraightToDisk)
{
    constexpr int64_t SIZE = 100, CAP = 1000;
    // A known size is itself the limit, and 0 leaves CAP as the limit. The last row is refused
    // although served and stated sizes agree, because 2000 is above the cap of 1000.
    const struct {
        int64_t size;  // as the index gives it; 0 for unknown
        int64_t served;
        bool announced;
        bool arrives;
    } cases[] = {
        {SIZE, SIZE, false, true},     {SIZE, SIZE, true, true},        {SIZE, SIZE + 1, false, false},
        {SIZE, SIZE + 1, true, false}, {SIZE, SIZE - 1, true, false},   {SIZE, FAR_PAST, false, false},
        {0, CAP, false, true},         {0, CAP + 1, false, false},      {0, CAP + 1, true, false},
        {0, FAR_PAST, false, false},   {CAP * 2, CAP * 2, true, false},  // no index makes a file larger than the cap
    };
    Downloader downloader;
    downloader.largestFile = CAP;
    std::map<std::string, std::string> outcomes;
    downloader.onFileSuccess = [&](auto& task) { outcomes[task.identifier] = "arrived"; };
    // A file download that ended up in memory would be recorded with these words and so not count
    // as arrived.
    downloader.onDataSuccess = [&](auto& task, auto&) { outcomes[task.identifier] = "in memory"; };
    downloader.onError = [&](auto& task, int, auto& message) { outcomes[task.identifier] = message; };
    for (size_t index = 0; index < std::size(cases); ++index) {
        const auto& c = cases[index];
        const auto file = profile.path() / fmt::format("folder{}/pack", index);
        downloader.downloadFile(bytesUrl(c.served, c.announced), file, std::to_string(index), c.size);
    }
    finishTransfers();

    for (size_t index = 0; index < std::size(cases); ++index) {
        const auto& c = cases[index];
        const auto file = profile.path() / fmt::format("folder{}/pack", index);
        const std::string label = fmt::format("size {}, {} bytes, announced: {}", c.size, c.served, c.announced);
        // A task that reported nothing reads as an empty outcome, so it counts as not arrived.
        EXPECT_EQ(outcomes[std::to_string(index)] == "arrived", c.arrives)
            << label << ": " << outcomes[std::to_string(index)];
        EXPECT_EQ(Files::size(file), c.arrives ? std::optional(c.served) : std::nullopt) << label;
        EXPECT_FALSE(Files::isFile(Files::draftOf(file))) << label;
    }
    // The keys are positions in the table: 2 served 101 bytes against a size of 100, 4 served 99,
    // and 9 had no size. Inserting a row before them shifts these numbers.
    EXPECT_EQ(outcomes["2"], "The answer is longer than 100 bytes");
    EXPECT_THAT(outcomes["4"], HasSubstr("has 99 bytes, not 100"));
    EXPECT_EQ(outcomes["9"], "The answer is longer than 1000 bytes");

    // To memory, a download is bounded like an answer.
    downloader.downloadData(bytesUrl(LARGEST_ANSWER + 1, false), "memory");
    finishTransfers();
    // The file cap is still 1000 here, so the larger figure shows that it does not govern
    // downloads to memory.
    EXPECT_EQ(outcomes["memory"], "The answer is longer than 8388608 bytes");
}

TEST_F(Http, ATransferThatKeepsTricklingEndsAtItsTimeLimit)
{
    // A byte comes every 50 ms, so a limit on silence would not trigger; the limit has to cover
    // the whole transfer.
    const auto answer = fetch({.url = url("/trickle"), .totalTimeout = 1s});
    EXPECT_FALSE(answer.succeeded);
    EXPECT_THAT(answer.error, HasSubstr("Timeout"));

    Downloader downloader;
    downloader.fileTimeout = 1s;
    std::string error;
    downloader.onError = [&](auto&, int, auto& message) { error = message; };
    downloader.downloadFile(url("/trickle"), profile.path() / "slow");
    finishTransfers();
    EXPECT_THAT(error, HasSubstr("Timeout"));
    EXPECT_FALSE(Files::isFile(Files::draftOf(profile.path() / "slow")));
}

TEST(HttpWire, SendsEmptyHeadersAndAbandonsARequestWithItsClient)
{
    SilentPeer peer;
    {
        HttpClient client;
        // A header without a value must still be sent, and a value with a line break is cut there,
        // so it cannot add a header of its own.
        client.send({.url = peer.url, .headers = {"x-empty: ", "x-name: a\r\nx-smuggled: b"}}, [](auto...) { FAIL(); });
        // The test thread blocks here, so the request has to go out without any help from deliver.
        const std::string head = peer.readHead();
        EXPECT_THAT(head, HasSubstr("\r\nx-empty:\r\nx-name: a\r\n"));
        EXPECT_THAT(head, testing::Not(HasSubstr("x-smuggled")));
        EXPECT_EQ(PendingWork::count(PendingWork::Kind::Request), 1);
    }
    EXPECT_EQ(PendingWork::count(PendingWork::Kind::Request), 0);
    // Had the abandoned request left a completion behind, it would run now and reach FAIL.
    Transfers::deliver();
}

TEST(OpenUrl, OpensLinksOnly)
{
    // The stub accepts whatever it is given, so a false result comes from openUrl's own check and
    // no real program starts.
    setUrlOpener([](const std::string&) { return true; });
    for (const char* link : {"https://example.test/?a=$(b)", "chat://msg/text/hi"})
        EXPECT_TRUE(openUrl(link)) << link;
    // A colon is not enough: in "a/b:c" a slash comes before it. Capitals do not get the file
    // scheme through.
    for (const char* other : {"", "--help", "/bin/sh", "a/b:c", "FILE:///etc/passwd"})
        EXPECT_FALSE(openUrl(other)) << other;
    setUrlOpener(nullptr);
}
