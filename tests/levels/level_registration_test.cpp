// Every level folder reaches the type registry without a hand-kept list: the folders of the
// source tree against the registry, and the folder discovery of cmake/Levels.cmake on small
// trees of its own (the series form has no folder in the tree yet).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/data/TypeRegistry.h"
#include "game/GameTypes.h"

namespace {

namespace fs = std::filesystem;

// The search goes to any depth and stops at the first .cpp file, so a folder with headers alone
// does not count. `dir` must be an existing directory, since the iterator throws otherwise;
// LevelNamespaces tests is_directory() before both of its calls.
bool HoldsSource(const fs::path& dir) {
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file() && e.path().extension() == ".cpp") return true;
    return false;
}

// The level folders under `levels` as their namespaces: "Level12" for levels/Level12/,
// "Korvane.Level57" for levels/Korvane/Level57/ (a folder whose folders hold sources is a
// series).
std::vector<std::string> LevelNamespaces(const fs::path& levels) {
    std::vector<std::string> out;
    for (const auto& top : fs::directory_iterator(levels)) {
        const std::string name = top.path().filename().string();
        // Loose files beside the level folders and hidden folders such as .git are not levels.
        if (!top.is_directory() || name.front() == '.') continue;
        std::vector<fs::path> inner;
        // A subfolder without a .cpp file is left out here, so a flat level with a Notes/ folder
        // is not mistaken for a series.
        for (const auto& e : fs::directory_iterator(top.path()))
            if (e.is_directory() && HoldsSource(e.path())) inner.push_back(e.path());
        // With no source-holding subfolder the folder is a level itself, or nothing at all when it
        // has no .cpp of its own.
        if (inner.empty()) {
            if (HoldsSource(top.path())) out.push_back(name);
            continue;
        }
        // For a series only the inner folders are listed: Korvane/Frame.cpp and Korvane/Level57/
        // give "Korvane.Level57" but no plain "Korvane".
        for (const fs::path& level : inner) out.push_back(name + "." + level.filename().string());
    }
    // directory_iterator gives no fixed order, so sorting keeps the failure output the same from
    // run to run. This is text order, with "Level10" before "Level2", unlike the number order
    // expected of the written list.
    std::sort(out.begin(), out.end());
    return out;
}

TEST(LevelRegistration, EveryLevelFolderRegistersTypesUnderItsNamespace) {
    engine::TypeRegistry registry;
    RegisterGameTypes(registry);
    const std::vector<const engine::TypeInfo*> types = registry.All();

    const fs::path levels = fs::path(ZENTRIX_SOURCE_DIR) / "levels";
    const std::vector<std::string> namespaces = LevelNamespaces(levels);
    // An empty list would let the loop below pass without checking anything, for example when the
    // source path is wrong.
    ASSERT_FALSE(namespaces.empty()) << "no level folder under " << levels;
    for (const std::string& ns : namespaces) {
        // The closing dot keeps neighbours apart: without it "Level1" would be satisfied by a type
        // of "Level12".
        const std::string prefix = ns + ".";
        const bool registered = std::any_of(types.begin(), types.end(), [&](const auto* t) {
            // rfind with start position 0 can match only at the beginning of the name, which makes
            // it a starts-with test.
            return t->name.rfind(prefix, 0) == 0;
        });
        std::string folder = ns;
        std::replace(folder.begin(), folder.end(), '.', '/');
        EXPECT_TRUE(registered) << "levels/" << folder << "/ registered no type named " << prefix
                                << "*";
    }
}

// ---------------------------------------------------------------- the discovery itself

struct TreeCase {
    // Doubles as the test's suffix in the instantiations below, so it must be unique within a
    // suite and made of characters gtest accepts in a test name.
    const char* name;
    // Paths under levels/ with their text; a path ending in '/' is an empty folder.
    std::vector<std::pair<std::string, std::string>> files;
    // The registration calls of the written list, in order.
    std::vector<std::string> calls;
};

// gtest finds this overload by argument lookup and shows the case's name in its messages instead
// of a dump of the struct.
void PrintTo(const TreeCase& c, std::ostream* os) { *os << c.name; }

class LevelDiscovery : public ::testing::TestWithParam<TreeCase> {
protected:
    void SetUp() override {
        // The discovery runs as a separate cmake process, so without cmake the tests are skipped,
        // not failed. root_ is still empty at that point.
        if (std::system("cmake --version > /dev/null 2>&1") != 0)
            GTEST_SKIP() << "cmake is not on the PATH";
        // The process id and the test name together keep tests that run at the same time out of
        // each other's trees.
        root_ = fs::temp_directory_path() /
                ("zentrix-level-discovery-" + std::to_string(::getpid()) + "-" + Name());
        // A tree left by an earlier run with the same process id would add folders the case does
        // not list.
        fs::remove_all(root_);
        fs::create_directories(root_ / "levels");
    }
    void TearDown() override {
        // gtest calls TearDown after a skip in SetUp too, and root_ is then still empty.
        if (!root_.empty()) fs::remove_all(root_);
    }

    static std::string Name() {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // A parameterized test is named like
        // "WritesOneCallAFolderInOrder/FlatLevelsInNumberOrder"; left as it is, the slash would
        // split the folder name into two path levels.
        std::replace(name.begin(), name.end(), '/', '-');
        return name;
    }

    void Make(const std::vector<std::pair<std::string, std::string>>& files) {
        for (const auto& [path, text] : files) {
            const fs::path p = root_ / "levels" / path;
            // The path must not be empty, as back() needs a last character.
            if (path.back() == '/') {
                fs::create_directories(p);
                continue;
            }
            fs::create_directories(p.parent_path());
            // The stream is a temporary, closed at the end of the statement, so the text is on
            // disk before cmake reads the tree.
            std::ofstream(p) << text;
        }
    }

    // The calls in the list cmake/Levels.cmake writes for the tree; nothing when it stops.
    std::optional<std::vector<std::string>> Calls() {
        const fs::path out = root_ / "LevelFolders.cpp";
        const fs::path log = root_ / "cmake.log";
        // In script mode cmake takes the -D values only when they stand before -P. Output and
        // errors both go to cmake.log, which Log() reads after a failure.
        const std::string command = "cmake -DLEVELS_DIR='" + (root_ / "levels").string() +
                                    "' -DLEVELS_OUT='" + out.string() + "' -P '" +
                                    (fs::path(ZENTRIX_SOURCE_DIR) / "cmake/Levels.cmake").string() +
                                    "' > '" + log.string() + "' 2>&1";
        // A failed run gives nullopt, which differs from an empty list: that would mean cmake
        // succeeded and wrote no calls.
        if (std::system(command.c_str()) != 0) return std::nullopt;
        std::ifstream in(out);
        std::string line;
        // Skips everything up to and including the line that opens the function, so declarations
        // above it are not taken for calls. If that line never comes, the next loop ends at once
        // and the list is empty.
        while (std::getline(in, line) && line.rfind("void RegisterLevelFolderTypes(", 0) != 0) {
        }
        std::vector<std::string> calls;
        // The closing brace in the first column ends the function body.
        while (std::getline(in, line) && line != "}") {
            const auto open = line.find("(r);");
            // Cuts off the four-space indent and the argument: in "    RegisterLevel2Types(r);"
            // the bracket is at 23, so 19 characters from position 4 give "RegisterLevel2Types".
            if (open != std::string::npos) calls.push_back(line.substr(4, open - 4));
        }
        return calls;
    }

    std::string Log() const {
        // Without a log file the result is an empty string, so this can be called at any time, but
        // it has something to tell only after Calls().
        std::ifstream in(root_ / "cmake.log");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    fs::path root_;
};

TEST_P(LevelDiscovery, WritesOneCallAFolderInOrder) {
    Make(GetParam().files);
    const auto calls = Calls();
    // Must be fatal, since the next line dereferences the optional. The cmake output is printed as
    // the reason.
    ASSERT_TRUE(calls) << Log();
    // Compares whole vectors, so a missing call, an extra one and a wrong order all fail.
    EXPECT_EQ(*calls, GetParam().calls);
}

// A series frame that really defines its registration function; the V3 case below only mentions
// one in a comment and must get no call.
const char* const kFrame =
    "#include \"levels/Korvane/Frame.h\"\n\n"
    "void RegisterKorvaneTypes(engine::TypeRegistry& r) {}\n";

INSTANTIATE_TEST_SUITE_P(
    Trees, LevelDiscovery,
    ::testing::Values(TreeCase{"FlatLevelsInNumberOrder",
                               {{"Level10/Level10.cpp", ""},
                                {"Level2/Level2.cpp", ""},
                                {"Level2/Level2.h", ""},
                                {"LevelEnd.cpp", ""},
                                {"LevelEnd.h", ""}},
                               {"RegisterLevel2Types", "RegisterLevel10Types"}},
                      TreeCase{"SeriesFrameBeforeItsLevels",
                               {{"Korvane/Frame.cpp", kFrame},
                                {"Korvane/Frame.h", ""},
                                {"Korvane/Level57/GamePlay.cpp", ""},
                                {"Korvane/Level3/GamePlay.cpp", ""},
                                {"Level1/Level1.cpp", ""}},
                               {"RegisterKorvaneTypes", "RegisterKorvane_Level3Types",
                                "RegisterKorvane_Level57Types", "RegisterLevel1Types"}},
                      TreeCase{"FrameWithoutRegistrationIsNotCalled",
                               {{"V3/Frame.cpp",
                                 "// RegisterV3Types is not needed: no type of its own\n"},
                                {"V3/Level4/Level4.cpp", ""},
                                {"KVSpecial/Level1/Level1.cpp", ""}},
                               {"RegisterKVSpecial_Level1Types", "RegisterV3_Level4Types"}},
                      TreeCase{"FoldersWithoutSourcesAreNoLevels",
                               {{"Empty/", ""},
                                {"Level3/Level3.h", ""},
                                {"Level5/Level5.cpp", ""},
                                {"Level5/Notes/", ""},
                                {"Korvane/Level9/Notes.h", ""},
                                {"Korvane/Level8/Level8.cpp", ""}},
                               {"RegisterKorvane_Level8Types", "RegisterLevel5Types"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A suite of its own, so that the trees which must stop cmake are not also run through
// WritesOneCallAFolderInOrder.
class LevelDiscoveryStops : public LevelDiscovery {};

TEST_P(LevelDiscoveryStops, OnAFolderNameNoFunctionCanCarry) {
    Make(GetParam().files);
    // Calls() has to run before Log(), since it is what writes the log.
    EXPECT_FALSE(Calls());
    // The message is checked as well, because a nonzero exit alone could come from something else,
    // such as a script that was not found.
    EXPECT_NE(Log().find("named as its namespace"), std::string::npos) << Log();
}

// A dash cannot stand in a C++ function name, and in a nested level the underscore already joins
// series and level. The list of calls stays empty because this test does not read it.
INSTANTIATE_TEST_SUITE_P(
    Trees, LevelDiscoveryStops,
    ::testing::Values(TreeCase{"Dash", {{"Level-12/Level12.cpp", ""}}, {}},
                      TreeCase{"NestedUnderscore", {{"Korvane/Level_57/GamePlay.cpp", ""}}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
