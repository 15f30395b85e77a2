// The HTTP client: one GET on a worker, answered on the main thread when pumped, bounded in time
// and size, following no redirect, and plain http only to this machine.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <thread>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/sdk/HttpClient.h"
#include "support/LocalHttpServer.h"

using engine::sdk::CurlHttpClient;
using engine::sdk::HttpResponse;
using testing_support::LocalHttpServer;

namespace {

// Pumps until the answer comes; the loop is bounded well past the client's own time-out.
std::optional<HttpResponse> Fetch(CurlHttpClient& http, const std::string& url) {
    // Stays empty when the time runs out, which the tests tell apart from a failed answer: a
    // failure is still a response, with ok false.
    std::optional<HttpResponse> got;
    http.Get(url, {}, [&](const HttpResponse& r) { got = r; });
    EXPECT_FALSE(got) << "never inside the call";
    // The steady clock does not jump when the system time is set, so the wait keeps its length.
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (!got && std::chrono::steady_clock::now() < end) {
        // The callback runs inside Pump on this thread, so the result needs no lock.
        http.Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return got;
}

}  // namespace

TEST(HttpClient, OnlyHttpsOrLoopbackHttpIsAllowed) {
    struct Case {
        const char* url;
        bool allowed;
    };
    // The whole 127 range and [::1] count as this machine, and the scheme may be in capitals. The
    // host must be compared in full: 127.0.0.1.example.org merely begins like a loopback address
    // and names another host. A scheme without a host is refused as well.
    const Case cases[] = {
        {"https://geo.example.org/json", true},
        {"http://127.0.0.1:8080/json", true},
        {"http://localhost/json", true},
        {"http://[::1]:99/json", true},
        {"HTTP://127.0.0.5/", true},
        {"http://geo.example.org/json", false},
        {"http://127.0.0.1.example.org/", false},
        {"ftp://127.0.0.1/", false},
        {"file:///etc/passwd", false},
        {"https://", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::sdk::IsAllowedUrl(c.url), c.allowed) << c.url;
}

TEST(HttpClient, AnswersComeOnThePumpWithStatusAndBody) {
    struct Case {
        LocalHttpServer::Answer answer;
        bool ok;
        long status;
        std::string body;
    };
    // One byte more than the client accepts. The row that uses it expects a failure with an empty
    // body and not a shortened one, while the status stays 200.
    const std::string big(CurlHttpClient::kMaxBody + 1, 'x');
    const Case cases[] = {
        {{200, R"({"countryCode":"VN"})"}, true, 200, R"({"countryCode":"VN"})"},
        {{500, "oops"}, false, 500, ""},
        {{302, "", "Location: https://elsewhere.example.org/\r\n"}, false, 302, ""},
        {{200, big}, false, 200, ""},
    };
    for (const Case& c : cases) {
        LocalHttpServer server(c.answer);
        auto http = std::make_shared<CurlHttpClient>();
        std::optional<HttpResponse> r = Fetch(*http, server.url() + "/json");
        // Stops the test here if no answer came, since the lines below read the response.
        ASSERT_TRUE(r) << c.answer.status;
        EXPECT_EQ(r->ok, c.ok) << c.answer.status;
        EXPECT_EQ(r->status, c.status);
        EXPECT_EQ(r->body, c.body);
        // The error text is empty exactly when the request succeeded, so a caller may test either.
        EXPECT_EQ(r->ok, r->error.empty()) << r->error;
        EXPECT_EQ(server.requests(), 1) << "no redirect is followed";
    }
}

TEST(HttpClient, SilenceEndsAtTheTimeOutAndARefusalAtOnce) {
    auto http = std::make_shared<CurlHttpClient>();
    {
        LocalHttpServer silent({200, "", "", /*silent=*/true});
        std::optional<HttpResponse> r = Fetch(*http, silent.url() + "/json");
        // Fetch gives up after 15 seconds, so having an answer at all shows that the client's own
        // limit is shorter.
        ASSERT_TRUE(r) << "the time-out ends the wait";
        EXPECT_FALSE(r->ok);
    }
    int closedPort = 0;
    {
        LocalHttpServer gone({200, "{}"});
        // The port is noted while the server lives and used after the block has ended it, so
        // nothing listens there. The connection is refused, and status 0 means that no HTTP answer
        // arrived.
        closedPort = gone.port();
    }
    std::optional<HttpResponse> r =
        Fetch(*http, "http://127.0.0.1:" + std::to_string(closedPort) + "/json");
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->ok);
    EXPECT_EQ(r->status, 0);
}

TEST(HttpClient, OfflineOrAForbiddenAddressSendsNothing) {
    engine::World world;
    LocalHttpServer server({200, "{}"});
    auto http = std::make_shared<CurlHttpClient>();
    engine::Input::state().SetInternetReachability(engine::NetworkReachability::NotReachable);
    std::optional<HttpResponse> offline = Fetch(*http, server.url());
    // Back online before the second request, or it would fail for being offline and say nothing
    // about its address.
    engine::Input::state().SetInternetReachability(
        engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    std::optional<HttpResponse> forbidden = Fetch(*http, "http://geo.example.org/json");
    ASSERT_TRUE(offline && forbidden);
    EXPECT_FALSE(offline->ok);
    EXPECT_FALSE(forbidden->ok);
    // Both refusals still arrived through the callback on a pump, as Fetch demands, although no
    // request went out.
    EXPECT_EQ(server.requests(), 0);
}

TEST(HttpClient, DroppingTheClientEndsAPendingRequestWithoutItsCallback) {
    LocalHttpServer silent({200, "", "", /*silent=*/true});
    bool called = false;
    {
        auto http = std::make_shared<CurlHttpClient>();
        // The loop after this waits until the server has seen the request, so the client is
        // dropped in the middle of it and not before it began. The flag lives outside the block
        // and can still be read afterwards.
        http->Get(silent.url(), {}, [&](const HttpResponse&) { called = true; });
        while (silent.requests() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_FALSE(called);
}
