// The program's settings as the engine uses them: the game's own command-line options, the help
// text, the data folder and variables it names, and the values handed on to the game.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/AppOptions.h"
#include "engine/app/AppSettings.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/core/Paths.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Sets or removes one environment variable for the length of a scope. Several guards in a scope
// are undone in reverse order, so each one puts back what it found.
class EnvGuard {
public:
    // A value of nullopt removes the variable, while an empty string leaves it set but empty; the
    // data folder cases need both.
    EnvGuard(const char* name, const std::optional<std::string>& value) : _name(name) {
        // The old text is copied before the variable changes, since the pointer from getenv may
        // not survive the setenv below.
        if (const char* old = std::getenv(name)) _old = old;
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    ~EnvGuard() {
        if (_old)
            ::setenv(_name.c_str(), _old->c_str(), 1);
        else
            ::unsetenv(_name.c_str());
    }

private:
    std::string _name;
    // Stays empty when the variable did not exist before, which tells the destructor to remove it
    // rather than set it to "".
    std::optional<std::string> _old;
};

// A program that is not the game: its names must be the ones that show.
AppSettings PuzzleBox() {
    AppSettings app;
    app.title = "Puzzle Box";
    app.program = "puzzlebox";
    // The first name is the folder used under the data home, the second the variable for the data
    // folder and the third the variable for the resource root.
    app.paths = {"puzzlebox", "PUZZLEBOX_DATA_DIR", "PUZZLEBOX_ROOT", "puzzlebox.log",
                 "PUZZLEBOX_LOG_QUIET"};
    // A check returns an empty string to accept the value, or the message that the parser reports
    // as its error. The null check of the next option accepts any text.
    app.gameOptions.push_back({"chapter", "N", "start at chapter N", [](const std::string& v) {
                                   return v == "0" ? std::string("--chapter starts at 1")
                                                   : std::string();
                               }});
    app.gameOptions.push_back({"chapter-file", "PATH", "read the chapter from PATH", nullptr});
    return app;
}

class AppSettingsTest : public ::testing::Test {
protected:
    // The current settings are saved before they are replaced. The process id keeps the folders of
    // test programs running side by side apart, and a folder left under the same name is cleared
    // first.
    void SetUp() override {
        _saved = GetAppSettings();
        SetAppSettings(PuzzleBox());
        _root = fs::temp_directory_path() / ("app-settings-" + std::to_string(::getpid()));
        fs::remove_all(_root);
        fs::create_directories(_root);
    }
    // Data folder, startup values and settings belong to the whole process, so each is put back
    // here even when a test stopped early.
    void TearDown() override {
        SetDataFolder({});
        SetStartupValues({});
        SetAppSettings(_saved);
        fs::remove_all(_root);
    }

    fs::path _root;

private:
    AppSettings _saved;
};

TEST_F(AppSettingsTest, GameOptionsAreKeptAsTextOrRefusedByTheirCheck) {
    using Values = std::map<std::string, std::string>;
    struct Case {
        std::vector<std::string> args;
        std::string error;  // "" when the line parses
        Values values;
    };
    // A repeated option keeps its last value, so 2 then 5 gives 5. The engine's own options, such
    // as --seed, do not show up among the game values. Names must match in full: neither --chapt
    // nor --chapter-filex is taken for a near neighbour.
    const std::vector<Case> cases = {
        {{"--chapter", "3"}, "", {{"chapter", "3"}}},
        {{"--chapter-file", "Books/One", "--chapter", "2"},
         "",
         {{"chapter", "2"}, {"chapter-file", "Books/One"}}},
        {{"--chapter", "2", "--chapter", "5"}, "", {{"chapter", "5"}}},
        {{"--headless", "--chapter", "4", "--seed", "9"}, "", {{"chapter", "4"}}},
        {{"--chapter", "0"}, "--chapter starts at 1", {}},
        {{"--chapter"}, "--chapter needs a value", {}},
        {{"--chapt", "3"}, "unknown option --chapt", {}},
        {{"--chapter-filex", "x"}, "unknown option --chapter-filex", {}},
        {{"chapter", "3"}, "unknown option chapter", {}},
        {{"--level", "3"}, "unknown option --level", {}},  // the engine has none of its own
    };
    for (const Case& c : cases) {
        std::string line;
        for (auto& a : c.args) line += a + " ";
        SCOPED_TRACE(line);
        AppOptions options;
        std::string error;
        EXPECT_EQ(ParseAppOptions(c.args, options, error), c.error.empty());
        EXPECT_EQ(error, c.error);
        // The values are compared for accepted lines alone; what a refused line leaves in the
        // options is not tested.
        if (c.error.empty()) {
            EXPECT_EQ(options.gameValues, c.values);
        }
    }
}

TEST_F(AppSettingsTest, HelpNamesTheProgramAndListsTheGameOptionsInTheColumn) {
    const std::string usage = AppUsage();
    // rfind with position 0 can match at the very start and nowhere else, so this checks how the
    // text begins.
    EXPECT_EQ(usage.rfind("Puzzle Box\nusage: puzzlebox [options]\n", 0), 0u) << usage;
    // The descriptions line up 21 characters after the dashes: "--chapter N" is 11 characters and
    // 10 spaces, "--chapter-file PATH" is 19 and 2.
    const size_t clock = usage.find("  --clock TIME         device clock start");
    const size_t chapter = usage.find("\n  --chapter N          start at chapter N\n");
    const size_t file = usage.find("\n  --chapter-file PATH  read the chapter from PATH\n");
    const size_t script = usage.find("\n  --script FILE        ");
    ASSERT_NE(clock, std::string::npos) << usage;
    ASSERT_NE(chapter, std::string::npos) << usage;
    ASSERT_NE(file, std::string::npos) << usage;
    ASSERT_NE(script, std::string::npos) << usage;
    // The game's options stand between the engine's --clock and --script, in the order in which
    // they were added.
    EXPECT_LT(clock, chapter);
    EXPECT_LT(chapter, file);
    EXPECT_LT(file, script);
}

TEST_F(AppSettingsTest, DataFolderAndRootFollowTheNamesTheProgramGives) {
    struct Case {
        const char* name;
        std::optional<std::string> ownVariable;    // PUZZLEBOX_DATA_DIR
        std::optional<std::string> otherVariable;  // the game's variable, not this program's
        std::string expected;                      // under the test's root
    };
    // The three rows show the order of choice: the program's own variable wins, a foreign one is
    // ignored, and an own variable that is set but empty counts as not set.
    const std::vector<Case> cases = {
        {"its own variable names the folder", "own", "other", "own"},
        {"another program's variable is not read", std::nullopt, "other", "xdg/puzzlebox"},
        {"the folder name goes under xdg", "", std::nullopt, "xdg/puzzlebox"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Turns a short name into a full path under the test's root. Missing and empty values pass
        // through untouched, because joining "" to the root would name a real folder.
        auto under = [this](const std::optional<std::string>& v) -> std::optional<std::string> {
            if (!v || v->empty()) return v;
            return (_root / *v).string();
        };
        EnvGuard own("PUZZLEBOX_DATA_DIR", under(c.ownVariable));
        EnvGuard other("ZENTRIX_DATA_DIR", under(c.otherVariable));
        EnvGuard xdg("XDG_DATA_HOME", (_root / "xdg").string());
        // Clears a folder set earlier, so that the variables decide.
        SetDataFolder({});
        EXPECT_EQ(DataFolder(), _root / c.expected);
    }
    {
        // With no XDG_DATA_HOME either, the folder falls back to .local/share under HOME.
        EnvGuard home("HOME", (_root / "home").string());
        EnvGuard xdg("XDG_DATA_HOME", std::nullopt);
        EnvGuard own("PUZZLEBOX_DATA_DIR", std::nullopt);
        EnvGuard other("ZENTRIX_DATA_DIR", std::nullopt);
        EXPECT_EQ(DataFolder(), _root / "home/.local/share/puzzlebox");
    }
    EnvGuard root("PUZZLEBOX_ROOT", (_root / "tree").string());
    EnvGuard otherRoot("ZENTRIX_ROOT", (_root / "other-tree").string());
    EXPECT_EQ(ResourceRoot(), _root / "tree");
}

TEST_F(AppSettingsTest, TheRunHandsTheGameValuesOnAndNamesItsScratchFolder) {
    AppOptions options;
    std::string error;
    ASSERT_TRUE(ParseAppOptions({"--headless", "--chapter", "7"}, options, error)) << error;
    // No data folder was given, so the run gets a scratch folder named after the program, and that
    // becomes the data folder.
    const fs::path scratch = ApplyRunEnvironment(options);
    EXPECT_EQ(StartupValue("chapter"), "7");
    // An option that was not given reads as nullopt, not as an empty string.
    EXPECT_EQ(StartupValue("chapter-file"), std::nullopt);
    EXPECT_EQ(scratch.filename().string().rfind("puzzlebox-run-", 0), 0u) << scratch;
    EXPECT_EQ(DataFolder(), scratch);

    // The next run without them leaves none behind.
    AppOptions plain;
    plain.dataDir = (_root / "data").string();
    ApplyRunEnvironment(plain);
    EXPECT_EQ(StartupValue("chapter"), std::nullopt);
    SetDataFolder({});
    // The scratch folder is not taken to lie under _root, so it is removed here rather than left
    // to TearDown.
    fs::remove_all(scratch);
}

}  // namespace
}  // namespace engine
