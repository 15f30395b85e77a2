// The play-script steps that move the app to the background and take its network away.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/app/PlayScript.h"

using namespace engine;

TEST(AppScriptVerbs, BackgroundTakesSecondsAndNetworkTakesOfflineOrOnline) {
    const std::pair<const char*, bool> cases[] = {
        {R"({"background": 5})", true},     {R"({"background": 0})", true},
        {R"({"background": -1})", false},   {R"({"background": "long"})", false},
        {R"({"background": 4000})", false}, {R"({"network": "offline"})", true},
        {R"({"network": "online"})", true}, {R"({"network": "maybe"})", false},
        {R"({"network": false})", false},
    };
    for (auto [line, ok] : cases) {
        std::istringstream in(line);
        std::vector<ScriptStep> steps;
        ScriptError error;
        EXPECT_EQ(ParsePlayScript(in, steps, error), ok) << line << ": " << error.reason;
    }
}
