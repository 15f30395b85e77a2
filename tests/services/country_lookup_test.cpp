// The one-time country lookup against a server the test runs on this machine, and the user type
// read from the counters.

#include "services/AdsFixture.h"

#include <chrono>
#include <thread>

#include "base/CUtils.h"
#include "support/LocalHttpServer.h"

namespace ads_test {

using testing_support::LocalHttpServer;

class CountryLookup : public AdsTest {
protected:
    // Starts the game with its lookup pointed at `endpoint`. `before` runs ahead of the start, the
    // place to store a country that the start-up lookup should already see.
    void StartAgainst(const std::string& endpoint, std::function<void()> before = nullptr) {
        AdsSetup s;
        s.settings = {{"geolocation_endpoint", endpoint}};
        s.beforeStart = std::move(before);
        Start(s);
    }
    // Steps frames until the lookup has answered; bounded well past the client's time-out.
    bool Answered() {
        // Measured by the real clock, not by game time: the request goes over a real socket, and
        // simulated frames could run past any limit before an answer comes.
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (std::chrono::steady_clock::now() < end) {
            // A stored code and an error both end the lookup, so either line counts; the caller
            // then checks which it was.
            if (g().Logged("GetCountry: ") || g().Logged("[IP Adrress] GetCountry Error :"))
                return true;
            g().Frames(1);
            // Gives the server's and client's threads time to work instead of spinning through
            // frames.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
};

struct LookupCase {
    const char* name;
    LocalHttpServer::Answer answer;
    // Empty when the answer must be refused, which also tells the test to expect the error line.
    std::string stored;
};

class LookupAnswers : public CountryLookup, public ::testing::WithParamInterface<LookupCase> {};

TEST_P(LookupAnswers, StoreOnlyATwoLetterCode) {
    LocalHttpServer server(GetParam().answer);
    StartAgainst(server.url());
    ASSERT_TRUE(Answered());
    EXPECT_EQ(CUtils::GetCountry(), GetParam().stored);
    // One request even for a bad answer: within a run the lookup isn't repeated.
    EXPECT_EQ(server.requests(), 1);
    EXPECT_NE(server.lastRequest().find("GET /json "), std::string::npos);
    // Compares two truth values, so the pair of checks demands exactly one outcome: the code's
    // line with a code, the error line without one.
    EXPECT_EQ(g().Logged("GetCountry: " + GetParam().stored), !GetParam().stored.empty());
    EXPECT_EQ(g().Logged("[IP Adrress] GetCountry Error :"), GetParam().stored.empty());
    // Several answers carry a city beside the code. None of it may reach the log, also when the
    // answer is refused and it would be tempting to print it.
    for (auto& l : g().log().lines())
        EXPECT_EQ(l.text.find("Hanoi"), std::string::npos) << "only the code is logged";
}

// Length alone isn't enough: "<b" has two characters and 84 two digits, yet both are refused. "de"
// is stored in capitals. The 500 answer has a good code that must be ignored, and the silent
// server makes the client run into its time-out, which has to be shorter than the bound in
// `Answered`.
INSTANTIATE_TEST_SUITE_P(
    Answers, LookupAnswers,
    ::testing::Values(LookupCase{"code",
                                 {200, R"({"status":"success","countryCode":"VN","city":"Hanoi"})"},
                                 "VN"},
                      LookupCase{"lowerCase", {200, R"({"countryCode":"de"})"}, "DE"},
                      LookupCase{"noCode", {200, R"({"status":"fail","city":"Hanoi"})"}, ""},
                      LookupCase{"threeLetters", {200, R"({"countryCode":"VNM"})"}, ""},
                      LookupCase{"markup", {200, R"({"countryCode":"<b"})"}, ""},
                      LookupCase{"notText", {200, R"({"countryCode":84})"}, ""},
                      LookupCase{"notJson", {200, "<html>Hanoi</html>"}, ""},
                      LookupCase{"serverError", {500, R"({"countryCode":"VN"})"}, ""},
                      LookupCase{"silent", {200, "", "", /*silent=*/true}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CountryLookup, ARefusedConnectionIsAnErrorLineAndTheNextRunTriesAgain) {
    int port = 0;
    {
        // Opened just to get a port number that was free; the block's end closes the server, so a
        // connection to that port is refused.
        LocalHttpServer gone({200, "{}"});
        port = gone.port();
    }
    StartAgainst("http://127.0.0.1:" + std::to_string(port));
    ASSERT_TRUE(Answered());
    EXPECT_TRUE(g().Logged("[IP Adrress] GetCountry Error :"));
    // Nothing is stored after an error, and that is what lets the second start ask again; a stored
    // code would stop it.
    EXPECT_EQ(CUtils::GetCountry(), "");

    LocalHttpServer server({200, R"({"countryCode":"JP"})"});
    StartAgainst(server.url());
    ASSERT_TRUE(Answered());
    EXPECT_EQ(CUtils::GetCountry(), "JP");
}

TEST_F(CountryLookup, AStoredCountryMeansNoRequestAndTheStartUpGoesOnAtOnce) {
    LocalHttpServer server({200, R"({"countryCode":"VN"})"});
    // Stored before the start. Set afterwards, it would come too late to keep the start-up lookup
    // from sending its request.
    StartAgainst(server.url(), [] { CUtils::SetCountry("FR"); });
    g().Wait(1);
    bool wentOn = false;
    user().GetCountry([&] { wentOn = true; });
    // No frame has run since the call, so the callback must have been called inside it.
    EXPECT_TRUE(wentOn);
    EXPECT_EQ(server.requests(), 0);
    EXPECT_EQ(CUtils::GetCountry(), "FR");
}

TEST_F(CountryLookup, TheStartUpGoesOnAfterTheAnswerNeverInsideTheCall) {
    LocalHttpServer server({200, R"({"countryCode":"VN"})"});
    StartAgainst(server.url());
    ASSERT_TRUE(Answered());
    // Clears what the start-up lookup stored; otherwise the call below would find a code and go on
    // at once, as in the test before.
    CUtils::SetCountry("");
    bool wentOn = false;
    user().GetCountry([&] { wentOn = true; });
    // With a request to make, the callback has to come from a later frame; code after the call may
    // rely on that. `wentOn` is captured by reference, so the test must stay here until the loop
    // below ends.
    EXPECT_FALSE(wentOn);
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (!wentOn && std::chrono::steady_clock::now() < end) g().Frames(1);
    EXPECT_TRUE(wentOn);
    EXPECT_EQ(CUtils::GetCountry(), "VN");
}

TEST_F(CountryLookup, APlainHttpEndpointElsewhereIsRefusedUnsent) {
    StartAgainst("http://geo.example.org");
    ASSERT_TRUE(Answered());
    // The reason follows the colon directly. Plain http is accepted for the server on this
    // machine, as the tests above show, but not for another host.
    EXPECT_TRUE(g().Logged("[IP Adrress] GetCountry Error :only https"));
}

TEST_F(AdsTest, TheUserTypeFollowsTheRewardedViews) {
    Start();
    // The values lie on both sides of each border: 0 is a type of its own, 1 to 10 are engaged,
    // and 11 is the first of the highest type.
    const std::pair<int, UserDetectController::UserType> cases[] = {
        {0, UserDetectController::UserType::ZERO},
        {1, UserDetectController::UserType::ENGAGED},
        {10, UserDetectController::UserType::ENGAGED},
        {11, UserDetectController::UserType::ADS_WHALE},
    };
    for (auto [views, type] : cases) {
        user().SetTotalViewReward(views);
        EXPECT_EQ(user().GetUserType(), type) << views;
    }
    EXPECT_TRUE(UserDetectController::MyCountry.empty());
    auto data = UserDetectController::IpApiData::CreateFromJSON(R"({"country_name":"Viet Nam"})");
    // Stops the test before the pointer is used; text that isn't JSON gives an empty result, as
    // the last line checks.
    ASSERT_TRUE(data);
    EXPECT_EQ(data->country_name, "Viet Nam");
    EXPECT_FALSE(UserDetectController::IpApiData::CreateFromJSON("nope"));
}

}  // namespace ads_test
