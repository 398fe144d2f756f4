#include "engine/net/Downloader.h"
#include "engine/net/OpenUrl.h"
#include "engine/net/Transfers.h"
#include "engine/services/Config.h"
#include "engine/services/Files.h"
#include "engine/services/PendingWork.h"
#include "server/http/TlsServer.h"
#include "support/TemporaryProfile.h"

#include <future>

#include <gmock/gmock.h>

using namespace engine;
using namespace std::chrono_literals;
using testing::HasSubstr;

namespace {

const std::string BINARY("a\0\xFF\r\n", 5);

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
        sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
        socklen_t size = sizeof address;
        bind(_listener, reinterpret_cast<sockaddr*>(&address), size);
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
        server->Post("/echo", [](const auto& request, auto& response) {
            response.status = 503;
            response.set_header("x-seen", request.get_header_value("x-sent"));
            response.set_content(request.body, "application/octet-stream");
        });
        server->Get("/file", [](const auto&, auto& response) { response.set_content(BINARY, "application/zip"); });
        port = server->bind_to_any_port("127.0.0.1");
        listening = std::async(std::launch::async, [this] { server->listen_after_bind(); });
        while (!server->is_running())
            std::this_thread::yield();
    }

    void TearDown() override { server->stop(); }

    std::string url(const std::string& path) const { return fmt::format("https://127.0.0.1:{}{}", port, path); }

    HttpResponse fetch(const HttpRequest& request)
    {
        HttpClient client;
        std::optional<HttpResponse> answer;
        client.send(request, [&](HttpClient*, HttpResponse* response) { answer = *response; });
        EXPECT_FALSE(answer);
        finishTransfers();
        return answer.value();
    }

    support::TemporaryProfile profile;
    std::unique_ptr<server::TlsServer> server;
    std::future<void> listening;
    int port = 0;
};

}  // namespace

TEST_F(Http, PostsBytesAndTellsTheTransferFromTheStatus)
{
    const auto first = fetch({HttpRequest::Method::Post, url("/echo"), {"x-sent: 7"}, BINARY});
    EXPECT_TRUE(first.succeeded);
    EXPECT_EQ(first.status, 503);
    EXPECT_EQ(first.body, BINARY);
    EXPECT_THAT(first.headers, HasSubstr("\r\nx-seen: 7\r\n"));
    EXPECT_EQ(fetch(first.request).body, BINARY);
}

TEST_F(Http, RefusesOtherSchemesOtherHostsAndUnknownCertificates)
{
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
    downloader.downloadFile(url("/file"), profile.path() / "new/folder/file", "file");
    downloader.downloadFile(url("/absent"), profile.path() / "absent");
    finishTransfers();
    EXPECT_THAT(log, testing::ElementsAre("data 5/5", BINARY, "file 5/5", BINARY, "404"));
    EXPECT_FALSE(Files::isFile(profile.path() / "absent"));
}

TEST(HttpWire, SendsEmptyHeadersAndAbandonsARequestWithItsClient)
{
    SilentPeer peer;
    {
        HttpClient client;
        client.send({.url = peer.url, .headers = {"x-empty: ", "x-name: a\r\nx-smuggled: b"}}, [](auto...) { FAIL(); });
        const std::string head = peer.readHead();
        EXPECT_THAT(head, HasSubstr("\r\nx-empty:\r\nx-name: a\r\n"));
        EXPECT_THAT(head, testing::Not(HasSubstr("x-smuggled")));
        EXPECT_EQ(PendingWork::count(PendingWork::Kind::Request), 1);
    }
    EXPECT_EQ(PendingWork::count(PendingWork::Kind::Request), 0);
    Transfers::deliver();
}

TEST(OpenUrl, OpensLinksOnly)
{
    setUrlOpener([](const std::string&) { return true; });
    for (const char* link : {"https://example.test/?a=$(b)", "chat://msg/text/hi"})
        EXPECT_TRUE(openUrl(link)) << link;
    for (const char* other : {"", "--help", "/bin/sh", "a/b:c", "FILE:///etc/passwd"})
        EXPECT_FALSE(openUrl(other)) << other;
    setUrlOpener(nullptr);
}
