// Web addresses opened for the player: logged, handed to the front end's opener, and refused
// when they are not web addresses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

using namespace engine;

// Passes addresses to the application's URL call and checks the result, the log and what reaches
// the installed opener. The opener is shared by the whole process, so each test that installs one
// removes it again before its captured locals go away.
TEST(OpenUrl, AWebAddressIsLoggedAndHandedToTheOpener) {
    LogCapture log;
    EXPECT_FALSE(Application::OpenURL("https://example.org/privacy_policy.html"))
        << "headless, nothing opens it";
    EXPECT_TRUE(log.Contains("[URL] https://example.org/privacy_policy.html"));

    std::vector<std::string> opened;
    Application::SetUrlOpener([&opened](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    EXPECT_TRUE(Application::OpenURL("http://localhost:8080/store"));
    Application::SetUrlOpener(nullptr);
    EXPECT_EQ(opened, std::vector<std::string>{"http://localhost:8080/store"});
}

TEST(OpenUrl, AnythingButAWebAddressIsRefusedBeforeTheOpener) {
    int calls = 0;
    // Counts the call and then returns true, so an address that slipped through would also change
    // the result.
    Application::SetUrlOpener([&calls](const std::string&) { return ++calls, true; });
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "market://details?id=x",
                            "", "https://example.org/a b", "HTTPS//example.org"}) {
        SCOPED_TRACE(url);
        // A new capture for each address, so an earlier refusal cannot satisfy the check for a
        // later one.
        LogCapture log;
        EXPECT_FALSE(Application::OpenURL(url));
        EXPECT_TRUE(log.Contains("[URL] refused"));
    }
    Application::SetUrlOpener(nullptr);
    EXPECT_EQ(calls, 0);
}
