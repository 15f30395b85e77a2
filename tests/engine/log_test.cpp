/*
 * Checks what reaches each output of the Debug log (in-memory captures, standard error and the log
 * file) and how the data and resource folders are chosen. The fixture turns both standard error
 * and the file off and points the data folder into a new temporary directory, and a test turns on
 * just the output it studies. Those switches and folder overrides are shared by the whole process,
 * so the fixture puts them back or clears them after each test. The log file lives in the data
 * folder, which is why folder changes and log output are tested together.
 */
#include "engine/core/Log.h"
#include "engine/core/Paths.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Sets or clears an environment variable and puts the old value back afterwards.
class EnvGuard {
public:
    // The old value is copied into a string before the variable changes, because the pointer from
    // getenv may not stay valid after setenv or unsetenv. Passing nullopt removes the variable,
    // while an empty string leaves it set but empty; the precedence test needs both.
    EnvGuard(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    // A variable that did not exist before is removed again, not left behind as an empty one.
    ~EnvGuard() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    // A copy would restore the variable a second time, possibly over a newer value.
    EnvGuard(const EnvGuard&) = delete;
    EnvGuard& operator=(const EnvGuard&) = delete;

private:
    // Just the pointer is kept, so the name must outlive the guard; callers pass string literals.
    const char* name_;
    std::optional<std::string> old_;
};

// mkdtemp replaces the trailing X characters in place, so the pattern has to be a writable string,
// and afterwards it holds the path that was really created.
fs::path MakeTempDir() {
    std::string pattern = (fs::temp_directory_path() / "zentrix-log-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    return pattern;
}

// Returns an empty string for a file that cannot be opened, so a missing file and an empty one
// look alike here. A test that cares about the difference must check fs::exists.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Quiet stderr, no stray log file, and a private data folder for every test.
class LogTest : public ::testing::Test {
protected:
    // The current switches are read before they are changed, otherwise TearDown would restore the
    // silenced state.
    void SetUp() override {
        stderrWas_ = Debug::StderrEnabled();
        fileWas_ = Debug::FileEnabled();
        Debug::SetStderrEnabled(false);
        Debug::SetFileEnabled(false);
        root_ = MakeTempDir();
        SetDataFolder(root_ / "data");
    }
    // The folder overrides are cleared before the outputs are switched back on, so nothing logged
    // later lands in the directory about to be deleted. The error_code overload keeps a failed
    // delete from throwing.
    void TearDown() override {
        SetDataFolder({});
        SetResourceRoot({});
        Debug::SetStderrEnabled(stderrWas_);
        Debug::SetFileEnabled(fileWas_);
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }

    // New for each test, so files left by one cannot affect another.
    fs::path root_;
    // -1 means no pipe is open.
    int reader_ = -1;  // read end of a named pipe a case made

private:
    bool stderrWas_ = true;
    bool fileWas_ = true;
};

using LogCaptureTest = LogTest;

TEST_F(LogCaptureTest, RecordsLevelAndTextOfEveryCall) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas in the table cannot capture anything.
        void (*write)();
        LogLevel level;
        const char* text;
    };
    const std::vector<Case> cases = {
        {"plain info", [] { Debug::Log("level loaded"); }, LogLevel::Info, "level loaded"},
        {"tagged info", [] { Debug::Log("ADS", "banner shown"); }, LogLevel::Info,
         "[ADS] banner shown"},
        {"warning", [] { Debug::LogWarning("slow frame"); }, LogLevel::Warning, "slow frame"},
        {"tagged warning", [] { Debug::LogWarning("QX", "retry"); }, LogLevel::Warning,
         "[QX] retry"},
        {"error", [] { Debug::LogError("save failed"); }, LogLevel::Error, "save failed"},
        {"tagged error", [] { Debug::LogError("Loading", "missing scene"); }, LogLevel::Error,
         "[Loading] missing scene"},
        {"empty tag", [] { Debug::Log("", "x"); }, LogLevel::Info, "[] x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture per case is what makes the expected count exactly one line.
        LogCapture capture;
        c.write();
        const auto lines = capture.lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].level, c.level);
        EXPECT_EQ(lines[0].text, c.text);
    }
}

TEST_F(LogCaptureTest, ExceptionIsAnErrorLineCarryingItsMessage) {
    LogCapture capture;
    Debug::LogException(std::runtime_error("disk full"));
    EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(capture.Contains("disk full"));
}

TEST_F(LogCaptureTest, ContainsCountAndClear) {
    LogCapture capture;
    Debug::Log("ADS", "one");
    Debug::LogWarning("two");
    Debug::LogWarning("three");
    // The tag is matched as part of the finished text, brackets included, and "hre" below matches
    // inside "three": the search is for a substring, not a whole line.
    EXPECT_TRUE(capture.Contains("[ADS]"));
    EXPECT_TRUE(capture.Contains("hre"));
    EXPECT_FALSE(capture.Contains("four"));
    EXPECT_EQ(capture.Count(LogLevel::Info), 1u);
    EXPECT_EQ(capture.Count(LogLevel::Warning), 2u);
    EXPECT_EQ(capture.Count(LogLevel::Error), 0u);

    capture.Clear();
    EXPECT_TRUE(capture.lines().empty());
    EXPECT_FALSE(capture.Contains("one"));
    // Clearing empties the capture but does not stop it, so this line is recorded as the first
    // one.
    Debug::Log("after");
    EXPECT_EQ(capture.lines().size(), 1u);
}

TEST_F(LogCaptureTest, NestedCapturesEachSeeLinesWrittenWhileTheyLive) {
    LogCapture outer;
    Debug::Log("before inner");
    {
        // The inner capture must not divert lines from the outer one: the outer ends with all
        // three, while the inner starts empty and misses the earlier line.
        LogCapture inner;
        Debug::Log("during inner");
        EXPECT_FALSE(inner.Contains("before inner"));
        EXPECT_TRUE(inner.Contains("during inner"));
    }
    Debug::Log("after inner");
    ASSERT_EQ(outer.lines().size(), 3u);
    EXPECT_EQ(outer.lines()[2].text, "after inner");
}

// Eight threads writing 200 lines each must give exactly 1600 entries, so a lost or doubled line
// changes the count.
TEST_F(LogCaptureTest, LinesFromWorkerThreadsAreAllKept) {
    constexpr int kThreads = 8;
    constexpr int kLinesEach = 200;
    LogCapture capture;
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t) {
        // `t` is captured by value because the loop changes it while earlier threads are still
        // running.
        workers.emplace_back([t] {
            for (int i = 0; i < kLinesEach; ++i) {
                Debug::Log("HTTP", "worker " + std::to_string(t) + " line " + std::to_string(i));
            }
        });
    }
    // All writers must finish before the lines are counted.
    for (auto& worker : workers) worker.join();
    const auto lines = capture.lines();
    ASSERT_EQ(lines.size(), static_cast<size_t>(kThreads * kLinesEach));
    // rfind with position 0 can match only at the start, so this is a prefix test; it catches an
    // entry whose beginning was overwritten by another thread.
    for (const auto& line : lines) EXPECT_EQ(line.text.rfind("[HTTP] worker ", 0), 0u);
}

using LogSinkTest = LogTest;

// Info lines carry no prefix, warnings get "W " and errors "E ", placed before the tag.
TEST_F(LogSinkTest, StderrLinesCarryLevelPrefix) {
    Debug::SetStderrEnabled(true);
    ::testing::internal::CaptureStderr();
    Debug::Log("plain");
    Debug::LogWarning("QX", "careful");
    Debug::LogError("broken");
    Debug::SetStderrEnabled(false);
    // Written while standard error is still being captured, so its absence from the expected text
    // proves that the switch works.
    Debug::Log("silenced");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "plain\nW [QX] careful\nE broken\n");
}

TEST_F(LogSinkTest, FileInDataFolderIsAppendedAndFollowsFolderChanges) {
    Debug::SetFileEnabled(true);
    Debug::Log("first");
    Debug::LogError("Loading", "second");
    const fs::path firstFile = root_ / "data" / "zentrix.log";
    // Read back while the log is still in use, so each line must have reached the file by the time
    // the call returns.
    EXPECT_EQ(ReadFile(firstFile), "first\nE [Loading] second\n");

    // No explicit reopen follows: the next log call has to notice the new folder and leave the
    // first file untouched.
    SetDataFolder(root_ / "other");
    Debug::Log("third");
    EXPECT_EQ(ReadFile(firstFile), "first\nE [Loading] second\n");
    EXPECT_EQ(ReadFile(root_ / "other" / "zentrix.log"), "third\n");

    // Coming back appends rather than truncating.
    SetDataFolder(root_ / "data");
    Debug::Log("fourth");
    EXPECT_EQ(ReadFile(firstFile), "first\nE [Loading] second\nfourth\n");
}

TEST_F(LogSinkTest, DisabledFileSinkWritesNothing) {
    Debug::Log("not written");
    EXPECT_FALSE(fs::exists(root_ / "data" / "zentrix.log"));
}

TEST_F(LogSinkTest, UnusableDataFolderIsReportedAndLoggingGoesOn) {
    // A regular file stands where a parent folder is needed, so the data folder below it cannot be
    // created. The temporary stream closes at the end of the statement, so the file exists before
    // the next line runs.
    std::ofstream(root_ / "blocker") << "a file, not a folder";
    SetDataFolder(root_ / "blocker" / "data");
    Debug::SetFileEnabled(true);

    LogCapture capture;
    ::testing::internal::CaptureStderr();
    EXPECT_NO_THROW(Debug::Log("still here"));
    // A second call is needed to show that the failure is not reported again for every line.
    EXPECT_NO_THROW(Debug::Log("and here"));
    const std::string stderrText = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(capture.Contains("[Paths]"));
    EXPECT_TRUE(capture.Contains("still here"));
    EXPECT_TRUE(capture.Contains("and here"));
    // The missing log file is said once, even with standard error silenced.
    EXPECT_EQ(stderrText.rfind("E cannot open log file ", 0), 0u) << stderrText;
    // Counting newlines proves that a single line was printed, and the check above shows it is the
    // complaint about the log file.
    EXPECT_EQ(std::count(stderrText.begin(), stderrText.end(), '\n'), 1) << stderrText;
}

// The log file is a regular file or nothing: anything else is refused at once, never waited on,
// with one line that reaches standard error even when it is silenced, and logging goes on.
TEST_F(LogSinkTest, OnlyARegularFileBecomesTheLogFile) {
    struct Case {
        const char* name;
        // Runs after the data folder is chosen and before the first log call, so the log meets
        // whatever it leaves at the path.
        std::function<void(const fs::path& file)> make;  // puts something at the log path
        std::string before;                              // what the file holds after `make`
        const char* refusal;  // in the error line; nullptr when the file is used
    };
    // The first three cases end in a usable file and the rest in a refusal. A link is judged by
    // its target: one to a regular file is used, one to a folder is refused as a folder, and one
    // into a folder that does not exist counts as a file that cannot be created.
    const std::vector<Case> cases = {
        {"missing is created", [](const fs::path&) {}, "", nullptr},
        {"regular is appended", [](const fs::path& f) { std::ofstream(f) << "old\n"; }, "old\n",
         nullptr},
        {"symlink to a regular file is followed",
         [](const fs::path& f) {
             std::ofstream(f.parent_path() / "real.log") << "real\n";
             fs::create_symlink(f.parent_path() / "real.log", f);
         },
         "real\n", nullptr},
        {"named pipe without a reader",
         [](const fs::path& f) { ASSERT_EQ(mkfifo(f.c_str(), 0644), 0); }, "",
         "is a named pipe, not a regular file; the log file is off"},
        {"named pipe with a reader",
         [this](const fs::path& f) {
             ASSERT_EQ(mkfifo(f.c_str(), 0644), 0);
             // Without O_NONBLOCK this open would wait for a writer and hang the test. Having a
             // reader matters because opening the pipe for writing would then succeed, so the
             // refusal has to come from the file's type and not from a failed open.
             reader_ = ::open(f.c_str(), O_RDONLY | O_NONBLOCK);
             ASSERT_GE(reader_, 0);
         },
         "", "is a named pipe, not a regular file; the log file is off"},
        {"folder", [](const fs::path& f) { fs::create_directory(f); }, "",
         "is a folder, not a regular file; the log file is off"},
        {"symlink to a folder",
         [](const fs::path& f) {
             fs::create_directory(f.parent_path() / "dir");
             fs::create_symlink(f.parent_path() / "dir", f);
         },
         "", "is a folder, not a regular file; the log file is off"},
        {"cannot be created",
         [](const fs::path& f) { fs::create_symlink(f.parent_path() / "gone" / "x.log", f); }, "",
         "cannot open log file"},
    };
    Debug::SetFileEnabled(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own folder, named after it, so a file from one case is not found by
        // the next.
        SetDataFolder(root_ / c.name);
        // DataFolder() is called before `make` because the steps in `make` need the folder to
        // exist already.
        const fs::path file = DataFolder() / LogFileName();
        c.make(file);

        LogCapture capture;
        ::testing::internal::CaptureStderr();
        Debug::Log("one");
        // The second line shows that a refusal is not repeated and that a usable file keeps
        // receiving output.
        Debug::LogWarning("two");
        const std::string stderrText = ::testing::internal::GetCapturedStderr();
        SetDataFolder(root_ / "data");  // closes the file before it is read

        EXPECT_TRUE(capture.Contains("one"));
        EXPECT_TRUE(capture.Contains("two"));
        if (c.refusal == nullptr) {
            EXPECT_EQ(capture.Count(LogLevel::Error), 0u);
            EXPECT_EQ(stderrText, "");
            // Earlier content must survive in front of the new lines: the regular file ends as
            // "old", "one", "W two". For the link, reading through it checks the target.
            EXPECT_EQ(ReadFile(file), c.before + "one\nW two\n");
            continue;
        }
        ASSERT_EQ(capture.Count(LogLevel::Error), 1u);
        // Taking the front entry also fixes the order: the complaint is recorded ahead of "one",
        // the message that triggered the attempt to open.
        const std::string line = capture.lines().front().text;
        EXPECT_NE(line.find(file.string()), std::string::npos) << line;
        EXPECT_NE(line.find(c.refusal), std::string::npos) << line;
        EXPECT_EQ(stderrText, "E " + line + "\n") << "once, though standard error is silenced";
        if (reader_ >= 0) {
            char buffer[64];
            // With nothing in the pipe, read returns 0 when no writer has it open, or -1 when one
            // does, as the descriptor does not block. A positive result would mean that log text
            // got through.
            EXPECT_LE(::read(reader_, buffer, sizeof buffer), 0) << "nothing went down the pipe";
            ::close(reader_);
            // Reset so that later cases, which make no pipe, skip this block instead of reading a
            // closed descriptor.
            reader_ = -1;
        }
    }
}

using LogPathsTest = LogTest;

TEST_F(LogPathsTest, DataFolderPrecedence) {
    struct Case {
        const char* name;
        bool useOverride;
        // For these three, nullopt means the variable is unset and an empty string means it is set
        // but empty.
        std::optional<std::string> dataDir;
        std::optional<std::string> xdgHome;
        std::optional<std::string> home;
        std::string expected;  // relative to the test's temp root
    };
    const std::vector<Case> cases = {
        {"override beats everything", true, "env", "xdg", "home", "override"},
        {"data dir variable beats xdg", false, "env", "xdg", "home", "env"},
        {"xdg gets a zentrix subfolder", false, std::nullopt, "xdg", "home", "xdg/zentrix"},
        {"empty variable counts as unset", false, "", "xdg", "home", "xdg/zentrix"},
        {"home fallback", false, std::nullopt, std::nullopt, "home", "home/.local/share/zentrix"},
    };
    const auto underRoot =
        [this](const std::optional<std::string>& v) -> std::optional<std::string> {
        // Empty values pass through unchanged. Joining them to the root would give a real path,
        // and the "empty variable counts as unset" case would no longer test an empty variable.
        if (!v || v->empty()) return v;
        return (root_ / *v).string();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The three guards last until the end of the iteration, so each case sees just its own
        // variables and none of the real environment's.
        EnvGuard dataDir("ZENTRIX_DATA_DIR", underRoot(c.dataDir));
        EnvGuard xdg("XDG_DATA_HOME", underRoot(c.xdgHome));
        EnvGuard home("HOME", underRoot(c.home));
        // An empty path clears the override left by the previous case, letting the variables
        // decide.
        SetDataFolder(c.useOverride ? root_ / "override" : fs::path());

        const fs::path folder = DataFolder();
        EXPECT_EQ(folder, root_ / c.expected);
        // None of these folders is made by the test, so DataFolder() has to create them, nested
        // ones such as home/.local/share/zentrix included.
        EXPECT_TRUE(fs::is_directory(folder));
    }
}

TEST_F(LogPathsTest, ResourceRootPrecedence) {
    {
        EnvGuard root("ZENTRIX_ROOT", (root_ / "env").string());
        EXPECT_EQ(ResourceRoot(), root_ / "env");
        SetResourceRoot(root_ / "override");
        EXPECT_EQ(ResourceRoot(), root_ / "override");
        // Clearing the override must bring the variable's value back, not keep the last override.
        SetResourceRoot({});
        EXPECT_EQ(ResourceRoot(), root_ / "env");
    }
    // Placed after the inner block so that the first guard has already restored the variable. With
    // no override and no variable, the source folder given at build time is expected; in a build
    // without that macro, the check is just that some path comes back.
    EnvGuard unset("ZENTRIX_ROOT", std::nullopt);
#ifdef ZENTRIX_SOURCE_DIR
    EXPECT_EQ(ResourceRoot(), fs::path(ZENTRIX_SOURCE_DIR));
#else
    EXPECT_FALSE(ResourceRoot().empty());
#endif
}

}  // namespace
}  // namespace engine
