// Plain structs to and from JSON text.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/data/JsonRecord.h"
#include "support/DataTypes.h"

using namespace engine;

namespace {

// The initial values matter to the tests: a field missing from the JSON text keeps whatever the
// record already holds.
struct Progress {
    int level = 1;
    float best = 0;
    std::string player = "guest";
    testing_support::Ease ease = testing_support::Ease::Linear;
    std::vector<int> stars;
    std::vector<testing_support::Step> steps;
    Color theme = Color::white;
};

// Brings nlohmann's own functions instead of a registration.
struct Legacy {
    int a = 0;
    std::string b;
};
// nlohmann finds this pair by argument-dependent lookup, so both functions must stay in the same
// namespace as Legacy.
void to_json(nlohmann::json& j, const Legacy& l) { j = {{"a", l.a}, {"b", l.b}}; }
// value() returns the member's present value when the key is missing, but throws when the key
// holds another type. The throw happens before the assignment, so the member keeps its value.
void from_json(const nlohmann::json& j, Legacy& l) {
    l.a = j.value("a", l.a);
    l.b = j.value("b", l.b);
}

// Registers the shared test types first, because Progress has fields of types Ease and Step.
// Several tests call this, so it runs more than once in a process.
void RegisterProgress() {
    testing_support::RegisterDataTestTypes();
    TypeRegistry::Instance()
        .Record<Progress>("Tests::Progress")
        .Field("level", &Progress::level)
        .Field("best", &Progress::best)
        .Field("player", &Progress::player)
        .Field("ease", &Progress::ease)
        .Field("stars", &Progress::stars)
        .Field("steps", &Progress::steps)
        .Field("theme", &Progress::theme);
}

}  // namespace

TEST(DataRecords, RoundTrip) {
    RegisterProgress();
    Progress p;
    p.level = 12;
    p.best = 3.25f;
    p.player = "Zoë";
    p.ease = testing_support::Ease::OutBounce;
    p.stars = {3, 2};
    // The reference is left empty, as a record outside scene and template files may not name an
    // object.
    p.steps.push_back({"s", 0.5f, testing_support::Ease::InQuad, {}, {1}});
    p.theme = Color(0.2f, 0.4f, 0.6f, 1);
    std::string text = Json::ToJson(p);
    Progress back;
    ASSERT_TRUE(Json::FromJson(text, back)) << text;
    EXPECT_EQ(back.level, 12);
    EXPECT_EQ(back.best, 3.25f);
    EXPECT_EQ(back.player, "Zoë");
    EXPECT_EQ(back.ease, testing_support::Ease::OutBounce);
    EXPECT_EQ(back.stars, (std::vector<int>{3, 2}));
    ASSERT_EQ(back.steps.size(), 1u);
    EXPECT_EQ(back.steps[0].ease, testing_support::Ease::InQuad);
    EXPECT_EQ(back.theme, p.theme);
    // Writing the record that was read must give the same text, which also covers fields not
    // compared one by one.
    EXPECT_EQ(Json::ToJson(back), text);
    // The second argument asks for indented output, recognised here by its line breaks.
    EXPECT_NE(Json::ToJson(p, true).find('\n'), std::string::npos);
}

TEST(DataRecords, MissingFieldsKeepTheirValuesAndUnknownOnesAreSkipped) {
    RegisterProgress();
    Progress p;
    p.player = "kept";
    ASSERT_TRUE(Json::FromJson(R"({"level": 4, "fromAnOlderSave": true})", p));
    EXPECT_EQ(p.level, 4);
    EXPECT_EQ(p.player, "kept");
    EXPECT_EQ(p.theme, Color::white);
}

// Each case is read into a fresh record with level 2, which must survive the failure.
TEST(DataRecords, BadTextChangesNothingAndSaysWhy) {
    struct Case {
        const char* text;
        const char* logged;
    };
    // The "stars" case matters most: its level 5 is valid and comes before the bad item, so a
    // reader that stored fields as it went would leave 5 behind.
    const std::vector<Case> cases = {
        {R"({"level": 4, )", "syntax error"},
        {R"({"level": "four"})", "at /level: expected a whole number"},
        {R"({"level": 5, "stars": [1, "x"]})", "at /stars/1"},
        {R"({"ease": "Sideways"})", "unknown Tests::Ease value"},
        {R"({"steps": [{"target": {"ref": "Somewhere"}}]})",
         "only allowed in scene and template files"},
        {R"([1, 2])", "expected a Tests::Progress"},
    };
    RegisterProgress();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Progress p;
        p.level = 2;
        LogCapture log;
        // Starts as true so that a call that throws, and so never assigns, also fails the check
        // below.
        bool ok = true;
        EXPECT_NO_THROW(ok = Json::FromJson(c.text, p));
        EXPECT_FALSE(ok);
        EXPECT_EQ(p.level, 2) << "a failed read leaves the record as it was";
        EXPECT_TRUE(log.Contains(c.logged)) << (log.lines().empty() ? "" : log.lines()[0].text);
        EXPECT_TRUE(log.Contains("JSON record Tests::Progress"));
    }
}

TEST(DataRecords, StructsWithTheirOwnJsonFunctions) {
    Legacy l{7, "x"};
    Legacy back;
    ASSERT_TRUE(Json::FromJson(Json::ToJson(l), back));
    EXPECT_EQ(back.a, 7);
    EXPECT_EQ(back.b, "x");
    LogCapture log;
    // Here from_json throws on the string, and FromJson has to turn that into false and a single
    // logged error.
    EXPECT_FALSE(Json::FromJson(R"({"a": "seven"})", back));
    EXPECT_EQ(back.a, 7);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}
