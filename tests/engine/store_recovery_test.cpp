// The settings store against kills, other processes, folders it cannot write and things that
// are not files. Faults are made in forked children: a child killed mid-write, a child that
// gives up root to meet a read-only folder, a child whose files may not grow (a full disk).

#include "engine/StoreFolder.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/store/KeyValueStore.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Serves as both user and group id of a child that gives up root. Root passes over permission
// bits, so a read-only folder would not hold it back.
constexpr uid_t kNobody = 65534;

using store_test::ReadFile;

// Error lines of the store (a child without root also meets a log file it cannot open).
std::size_t StoreErrors(const LogCapture& log) {
    std::size_t n = 0;
    for (const auto& line : log.lines()) {
        // The comparison adds 0 or 1. Counting by the prefix keeps errors of other parts of the
        // engine out of the result.
        n += line.level == LogLevel::Error && line.text.starts_with("KeyValueStore: ");
    }
    return n;
}

// What the store logged, for a failure message.
std::string StoreLog(const LogCapture& log) {
    std::string out;
    for (const auto& line : log.lines()) {
        if (line.text.starts_with("KeyValueStore: ")) out += "\n  " + line.text;
    }
    return out;
}

// SQLite names its companion files by adding to the whole file name: settings.db has
// settings.db-journal, settings.db-wal and settings.db-shm. The suffix is therefore appended to
// the string and does not replace the extension.
fs::path Side(const fs::path& p, const char* suffix) { return p.string() + suffix; }

// Collects what went wrong in a child, where gtest assertions do not reach the parent.
struct Checks {
    std::string failures;
    // Goes on after a failure, so one run of a child reports everything that went wrong and not
    // just the first thing.
    void operator()(bool ok, const std::string& what) {
        if (!ok) failures += what + "; ";
    }
};

// How a child meets the files: as it is, without root (so permissions hold), or with files
// that may not grow past a size.
struct ChildSetup {
    bool dropRoot = false;
    // RLIM_INFINITY means that InChild leaves the limit alone.
    rlim_t maxFileSize = RLIM_INFINITY;
};

// Runs body in a forked child and returns its failures ("" when all held).
std::string InChild(const ChildSetup& setup, const std::function<std::string()>& body) {
    int fds[2];
    // The pipe brings the child's text back, since the child's memory is a copy and nothing it
    // changes there is seen by the parent.
    if (pipe(fds) != 0) return "pipe failed";
    const pid_t child = fork();
    if (child == -1) return "fork failed";
    if (child == 0) {
        close(fds[0]);
        std::string result;
        if (setup.dropRoot) Debug::SetFileEnabled(false);  // the folder's log file is root's
        // The order is fixed: groups first, then the group id, then the user id. Once the user id
        // is given up, the process may no longer change its groups. When the tests do not run as
        // root there is nothing to give up, and this step is skipped.
        if (setup.dropRoot && geteuid() == 0 &&
            (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0)) {
            result = "could not drop root";
        }
        if (setup.maxFileSize != RLIM_INFINITY) {
            std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of killing
            rlimit limit{};
            getrlimit(RLIMIT_FSIZE, &limit);
            // Lowers the soft limit, which is the one that is enforced, and leaves the hard limit
            // as it was.
            limit.rlim_cur = setup.maxFileSize;
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0) result = "could not limit file size";
        }
        // The body runs only when the setup worked. Otherwise it would test under the wrong
        // conditions, for instance still as root.
        if (result.empty()) result = body();
        if (result.empty()) result = "ok";
        const ssize_t written = write(fds[1], result.data(), result.size());
        (void)written;
        // Leaves without running the exit handlers and static destructors that the child copied
        // from the test program.
        _exit(0);
    }
    // The parent must close its own writing end. While it stayed open, the read below would never
    // meet the end of the pipe and would wait forever.
    close(fds[1]);
    std::string out;
    char buf[512];
    // Reads to the end before waiting for the child. The other way round, a child with more text
    // than the pipe holds would block in write while the parent blocked in waitpid.
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) out.append(buf, buf + n);
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // A crash in the body ends the child by a signal, and this turns it into a failure text as
    // well.
    if (!WIFEXITED(status)) return "child died with status " + std::to_string(status);
    return out == "ok" ? "" : out;
}

// Runs body in a forked child that is then killed: no close, no checkpoint. A store made in
// body must outlive it (see Leaked), or its destructor closes the file first.
void KilledAfter(const std::function<void()>& body) {
    // SIGKILL cannot be caught or ignored, so no destructor runs after it, and what the body left
    // on disk is what the next open finds.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        body();
        kill(getpid(), SIGKILL);
        // Reached only if the kill itself failed; a normal exit then fails the last check below.
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
}

// A store never closed: the kill that follows is its end.
KeyValueStore& Leaked(const fs::path& p) { return *new KeyValueStore(p); }

void RawSql(sqlite3* db, const std::string& sql) {
    // The result of the statement is not looked at. Callers check the files that should come out
    // of it.
    sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
}

// A process killed inside a large first transaction: it spilled into the file, whose
// rollback journal is left hot. setup runs (committed) before the transaction.
void KillDuringTransaction(const fs::path& p, const std::string& setup = {}) {
    KilledAfter([&] {
        sqlite3* db = nullptr;
        // Opened with SQLite directly and not through the store, so a new file has SQLite's
        // default rollback journal. That is why the companion file is "-journal" here and "-wal"
        // in KillAfterCommitting.
        sqlite3_open(p.c_str(), &db);
        if (!setup.empty()) RawSql(db, setup);
        RawSql(db, "BEGIN");
        // Each table needs a page of its own, so 3000 of them outgrow SQLite's page cache. Changed
        // pages then go into the database file before any commit, with the old state in the
        // journal, and a kill at that point leaves work to roll back.
        for (int i = 0; i < 3000; ++i) RawSql(db, "CREATE TABLE t" + std::to_string(i) + "(a)");
    });
    // Makes sure the kill really left the state the tests rely on.
    ASSERT_TRUE(fs::exists(Side(p, "-journal")));
    ASSERT_GT(fs::file_size(p), 0u);
}

// A store whose writer was killed after committing level and name: they live in its WAL.
void KillAfterCommitting(const fs::path& p) {
    // The two sets are committed, but the store is never closed, so nothing moves them from the
    // WAL into the main file.
    KilledAfter([&] {
        KeyValueStore& store = Leaked(p);
        store.SetInt("level", 12);
        store.SetString("name", "ada");
    });
    ASSERT_GT(fs::file_size(Side(p, "-wal")), 0u);
}

// Holds the same values as KillAfterCommitting, but the store is closed at the end of the scope,
// so tests can use either and expect level 12 and name "ada".
void CommitAndClose(const fs::path& p) {
    KeyValueStore store(p);
    store.SetInt("level", 12);
    store.SetString("name", "ada");
}

// The tests share one course: bring the files into a bad state, often in a child process, open a
// store on file_, then check whether it is persistent, which values it serves, what it logged and
// whether the old file was moved aside. Tests with several cases empty the folder before each one,
// so no case sees the files of the one before.
class StoreRecoveryTest : public store_test::StoreFolderTest {
protected:
    // Makes the folder read-only to the child of InChild({.dropRoot = true}); the file stays
    // writable to it when asked (only the folder refuses new files then).
    void MakeFolderReadOnly(bool fileWritable) {
        // There are two ways to the same state. As root, the child changes its user and the files
        // need no change, except that a file to stay writable is given to that user. As an
        // ordinary user the child stays the same user, so the write permission itself has to go.
        if (geteuid() == 0) {
            // The child runs as nobody: root's folder and files are read-only to it.
            if (fileWritable) {
                ASSERT_EQ(chown(file_.c_str(), kNobody, kNobody), 0);
            }
            return;
        }
        if (!fileWritable) {
            // Goes through the whole folder, so a "-wal" or "-shm" beside the store becomes
            // read-only too.
            for (const auto& e : fs::directory_iterator(dir_)) {
                fs::permissions(e.path(), fs::perms::owner_write, fs::perm_options::remove);
            }
        }
        fs::permissions(dir_, fs::perms::owner_write, fs::perm_options::remove);
    }
};

TEST_F(StoreRecoveryTest, FileLeftUnfinishedByAKillIsRecoveredAndWritable) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        bool keepsValues;  // level and name were committed before the kill
    };
    const std::vector<Case> cases = {
        {"hot journal of a first start killed while laying out the file",
         [](const fs::path& p) { KillDuringTransaction(p); }, false},
        {"empty file of a start killed right after making it",
         [](const fs::path& p) { std::ofstream{p}; }, false},
        {"WAL of a killed writer", [](const fs::path& p) { KillAfterCommitting(p); }, true},
        {"WAL of a killed writer whose index file was lost",
         [](const fs::path& p) {
             KillAfterCommitting(p);
             // The "-shm" file is only an index into the WAL and can be built again from it, so
             // losing it must not cost the committed values.
             fs::remove(Side(p, "-shm"));
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        c.make(file_);

        LogCapture log;
        {
            // The inner block closes this store before the file is opened again, so the second
            // store reads what reached the disk and not what the first held in memory.
            KeyValueStore store(file_);
            EXPECT_TRUE(store.IsPersistent());
            // The fallback of -1 tells a missing key from a stored number. Where nothing was
            // committed before the kill, recovery ends with an empty store.
            EXPECT_EQ(store.GetInt("level", -1), c.keepsValues ? 12 : -1);
            EXPECT_EQ(store.GetString("name"), c.keepsValues ? "ada" : "");
            store.SetInt("after", 5);
        }
        // Recovering from a kill counts as normal: no error is logged, the file is not set aside
        // and no working copy stays in the folder.
        EXPECT_EQ(log.Count(LogLevel::Error), 0u);
        EXPECT_TRUE(MovedAside().empty());
        EXPECT_TRUE(Leftovers(".recovering-").empty());
        KeyValueStore reopened(file_);
        EXPECT_TRUE(reopened.IsPersistent());
        EXPECT_EQ(reopened.GetInt("after"), 5);
    }
}

TEST_F(StoreRecoveryTest, ForeignFileWithAHotJournalIsMovedAsideAsItWasFound) {
    KillDuringTransaction(file_,
                          "CREATE TABLE scores (id INTEGER, points INTEGER);"
                          "INSERT INTO scores VALUES (1, 100);");
    // Both files are read before the store sees them, so the comparison below is with the state
    // the kill left.
    const std::string original = ReadFile(file_);
    const std::string originalJournal = ReadFile(Side(file_, "-journal"));

    LogCapture log;
    {
        KeyValueStore store(file_);
        EXPECT_TRUE(store.IsPersistent());
        store.SetInt("fresh", 1);
    }
    // One error covers the whole event and names the new place of the file, so the user can find
    // it.
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("foreign schema"));
    EXPECT_TRUE(Leftovers(".recovering-").empty());
    const auto moved = MovedAside();
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_TRUE(log.Contains(moved[0].filename().string()));
    // Compared inside EXPECT_TRUE, because EXPECT_EQ would print both files, megabytes of binary,
    // on a mismatch.
    EXPECT_TRUE(ReadFile(moved[0]) == original) << "moved file was altered";
    // The journal has to move under the matching name, because SQLite looks for it beside the
    // database by that name. Without it the half-written transaction could not be undone.
    EXPECT_TRUE(ReadFile(Side(moved[0], "-journal")) == originalJournal)
        << "journal not kept with the moved file";

    // The other program's committed row is still there once its journal is rolled back.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(moved[0].c_str(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    // Opening a database does not read it yet. This first statement does, and at that point SQLite
    // finds the journal and rolls it back.
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT points FROM scores", -1, &stmt, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(stmt, 0), 100);
    sqlite3_finalize(stmt);
    sqlite3_close(db);

    KeyValueStore again(file_);
    EXPECT_EQ(again.GetInt("fresh"), 1);
}

TEST_F(StoreRecoveryTest, ProcessesStartingTogetherOnANewFolderAllKeepTheirValues) {
    constexpr int kProcesses = 8;
    // Each round is a new folder; the race is at the first open, so try it a few times.
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        // The round's folder does not exist yet, so making it is part of the race too.
        const fs::path path = dir_ / ("round" + std::to_string(round)) / "settings.db";
        int go[2];
        ASSERT_EQ(pipe(go), 0);
        std::vector<pid_t> children;
        for (int i = 0; i < kProcesses; ++i) {
            const pid_t child = fork();
            ASSERT_NE(child, -1);
            if (child == 0) {
                // A child must close its copy of the writing end, or its own read below would
                // never end. The read returns once the last copy is closed, in the parent and in
                // the other children.
                close(go[1]);
                char c;
                while (read(go[0], &c, 1) > 0) {
                }  // all start when the parent closes the pipe
                LogCapture log;
                KeyValueStore store(path);
                const std::string key = "process " + std::to_string(i);
                store.SetInt(key, i);
                const bool ok = store.IsPersistent() && store.GetInt(key, -1) == i &&
                                log.Count(LogLevel::Error) == 0;
                // The exit code carries the result, as assertions in the child do not reach the
                // parent. Leaving this way also skips the store's destructor, so the values must
                // already be committed.
                _exit(ok ? 0 : 1);
            }
            children.push_back(child);
        }
        close(go[0]);
        close(go[1]);
        for (const pid_t child : children) {
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
                << "a process failed to open, write or logged an error";
        }
        // Opened after all children have ended. If one start had replaced the file that another
        // had just made, that process's value would be missing here.
        KeyValueStore store(path);
        for (int i = 0; i < kProcesses; ++i) {
            EXPECT_EQ(store.GetInt("process " + std::to_string(i), -1), i) << i;
        }
    }
}

TEST_F(StoreRecoveryTest, FileThatCannotBeWrittenIsStillRead) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        bool folderReadOnly;
        bool fileWritable;
        // The 1024 used below is smaller than SQLite's default page of 4096 bytes, so not even one
        // whole page can be written.
        rlim_t maxFileSize;
    };
    const std::vector<Case> cases = {
        {"read-only folder, writable file", CommitAndClose, true, true, RLIM_INFINITY},
        {"read-only folder and file", CommitAndClose, true, false, RLIM_INFINITY},
        {"read-only folder, values in a killed writer's WAL", KillAfterCommitting, true, false,
         RLIM_INFINITY},
        {"read-only folder, values in a WAL without its index file",
         [](const fs::path& p) {
             KillAfterCommitting(p);
             fs::remove(Side(p, "-shm"));
         },
         true, false, RLIM_INFINITY},
        {"full disk", CommitAndClose, false, true, 1024},
        {"full disk, values in a killed writer's WAL without its index file",
         [](const fs::path& p) {
             KillAfterCommitting(p);
             fs::remove(Side(p, "-shm"));
         },
         false, true, 1024},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::error_code ec;
        // Gives write permission back first, since a folder left read-only could not be emptied.
        // The error code keeps a failure here from throwing.
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // The files have to be made before the folder is closed to writing.
        c.make(file_);
        if (c.folderReadOnly) MakeFolderReadOnly(c.fileWritable);
        const std::string path = file_.string();

        const std::string failures =
            InChild({.dropRoot = c.folderReadOnly, .maxFileSize = c.maxFileSize}, [&] {
                Checks check;
                LogCapture log;
                KeyValueStore store(path);
                check(store.GetInt("level") == 12, "level not read");
                check(store.GetString("name") == "ada", "name not read");
                // Reading works but IsPersistent is false, which is how a caller learns that
                // changes will not last.
                check(!store.IsPersistent(), "claims to keep changes");
                check(StoreErrors(log) == 1, "open did not log exactly one error");
                check(log.Contains(path), "error does not name the file");
                // None of these changes may take effect, not even in memory. Level stays 12 and
                // not 13 or 14, "name" survives both deletes, and "new" never appears.
                store.SetInt("level", 13);
                store.SetString("new", "x");
                store.DeleteKey("name");
                store.DeleteAll();
                check(!store.WriteTogether([&] { store.SetInt("level", 14); }),
                      "writes together claimed to be kept");
                store.Save();
                // Still the one error from opening; the refused writes add none.
                check(StoreErrors(log) == 1, "writes logged errors");
                check(store.GetInt("level") == 12 && store.GetString("name") == "ada" &&
                          !store.HasKey("new"),
                      "writes changed what is served");
                // Adds the store's own log lines to a failure, because the child's log would
                // otherwise be lost with it.
                return check.failures.empty() ? "" : check.failures + StoreLog(log);
            });
        EXPECT_EQ(failures, "");

        // Permissions come back before the parent opens the store, so the last checks see the file
        // under normal conditions.
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
        EXPECT_TRUE(MovedAside().empty());
        KeyValueStore after(file_);
        EXPECT_EQ(after.GetInt("level"), 12);
        EXPECT_FALSE(after.HasKey("new"));
    }
}

TEST_F(StoreRecoveryTest, SomethingOtherThanAFileIsRefusedWithoutWaiting) {
    // Opening a named pipe can wait for a process at the other end. A store that opened it without
    // looking first could hang the test instead of failing it.
    const auto makeFifo = [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); };
    struct Case {
        const char* name;
        const char* suffix;  // which of the store's files it stands at
        std::function<void(const fs::path&)> make;
        // The word the error must contain, so the user learns what stands in the way.
        const char* kind;
    };
    const std::vector<Case> cases = {
        {"named pipe", "", makeFifo, "named pipe"},
        {"named pipe as the journal", "-journal", makeFifo, "named pipe"},
        {"named pipe as the WAL", "-wal", makeFifo, "named pipe"},
        {"folder", "", [](const fs::path& p) { fs::create_directories(p); }, "folder"},
        {"device", "", [](const fs::path& p) { fs::create_symlink("/dev/null", p); }, "device"},
        {"socket", "",
         [](const fs::path& p) {
             const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
             ASSERT_GE(fd, 0);
             sockaddr_un addr{};
             addr.sun_family = AF_UNIX;
             // strcpy does not check the length, so the path is measured first. It must be shorter
             // than the array to leave room for the closing zero.
             ASSERT_LT(p.string().size(), sizeof addr.sun_path);
             std::strcpy(addr.sun_path, p.c_str());
             ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
             // The socket file made by bind stays in the folder after the descriptor is closed,
             // and the store then meets it.
             close(fd);
         },
         "socket"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // For the journal and WAL cases the main file does not exist; the thing at the side file's
        // name is enough to refuse.
        const fs::path special = Side(file_, c.suffix);
        c.make(special);

        LogCapture log;
        KeyValueStore store(file_);
        EXPECT_FALSE(store.IsPersistent());
        EXPECT_EQ(log.Count(LogLevel::Error), 1u);
        EXPECT_TRUE(log.Contains(special.string()));
        EXPECT_TRUE(log.Contains(c.kind));
        // Unlike a file that can be read but not written, where changes are dropped, there are no
        // old values to serve here, so changes are held until the store ends.
        store.SetInt("k", 1);  // runs in memory for the session
        EXPECT_EQ(store.GetInt("k"), 1);
        // The thing is left where it stands, as it is not a damaged store.
        EXPECT_TRUE(MovedAside().empty());
    }
}

TEST_F(StoreRecoveryTest, LinkToARegularFileIsUsed) {
    const fs::path real = dir_ / "real.db";
    CommitAndClose(real);
    fs::create_symlink(real, file_);
    LogCapture log;
    {
        KeyValueStore store(file_);
        EXPECT_TRUE(store.IsPersistent());
        EXPECT_EQ(store.GetInt("level"), 12);
        store.SetInt("level", 13);
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    // Read through the file's own name. Had the store put a new file in place of the link, this
    // would still say 12.
    EXPECT_EQ(KeyValueStore(real).GetInt("level"), 13);
}

TEST_F(StoreRecoveryTest, FullDiskLogsTheFirstFailedWriteOnly) {
    const std::string path = file_.string();
    // The body sets the limit itself and not through ChildSetup, because the store must first open
    // and commit one value without it. The child keeps the limit away from the rest of the test
    // run.
    const std::string failures = InChild({}, [&] {
        Checks check;
        KeyValueStore store(path);
        store.SetInt("before", 1);
        LogCapture log;
        // From here the journal may not grow.
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        std::signal(SIGXFSZ, SIG_IGN);
        // The limit is the present size of the WAL, so the next write that has to add to it fails.
        limit.rlim_cur = fs::file_size(path + "-wal");
        setrlimit(RLIMIT_FSIZE, &limit);
        // Each value is larger than a default page, so it cannot go through without the WAL
        // growing. All 20 sets meet the full disk, but one line is logged, for k0.
        for (int i = 0; i < 20; ++i)
            store.SetString("k" + std::to_string(i), std::string(5000, 'v'));
        check(log.Count(LogLevel::Error) == 1,
              "failed writes logged " + std::to_string(log.Count(LogLevel::Error)) + " errors");
        check(log.Contains("k0"), "the first failed write is not the one named");
        check(store.GetInt("before") == 1, "committed value lost");
        return check.failures;
    });
    EXPECT_EQ(failures, "");
}

TEST_F(StoreRecoveryTest, WritesMadeTogetherAreKeptTogether) {
    {
        KeyValueStore store(file_);
        store.SetInt("level", 1);
        const bool kept = store.WriteTogether([&] {
            store.SetInt("level", 2);
            store.SetString("name", "ada");
            // Reads inside the batch see its changes before they are committed.
            EXPECT_EQ(store.GetInt("level"), 2);  // the batch reads its own writes
            // A nested call joins the outer batch. Deleting "gone", a key that was never set, does
            // not count as a failure.
            EXPECT_TRUE(store.WriteTogether([&] {
                store.SetFloat("time", 1.5f);
                store.DeleteKey("gone");
            }));
        });
        EXPECT_TRUE(kept);
    }
    // A new store after the first has closed, so the values come from the file.
    KeyValueStore store(file_);
    EXPECT_EQ(store.GetInt("level"), 2);
    EXPECT_EQ(store.GetString("name"), "ada");
    EXPECT_EQ(store.GetFloat("time"), 1.5f);
}

TEST_F(StoreRecoveryTest, AFailedWriteOrCommitUndoesTheWholeBatch) {
    struct Case {
        const char* name;
        // 8u << 20 is 8 MiB, more than the page cache keeps, so SQLite must write during the set
        // itself and fails there. Ten bytes stay in memory until the commit, which then fails
        // instead.
        std::size_t middleValueSize;  // large enough to spill into the journal at once
        // Tells the two failures apart at the nested call. In the first case the batch is already
        // broken when it runs, in the second nothing has gone wrong yet.
        bool brokenBeforeTheNestedCall;
    };
    const std::vector<Case> cases = {
        {"a write in the middle fails", 8u << 20, true},
        {"the commit fails", 10, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        const std::string path = file_.string();
        const std::string failures = InChild({}, [&] {
            Checks check;
            KeyValueStore store(path);
            store.SetInt("before", 1);
            rlimit limit{};
            getrlimit(RLIMIT_FSIZE, &limit);
            std::signal(SIGXFSZ, SIG_IGN);
            // As in the test above, the WAL may not grow beyond what the first value needed.
            limit.rlim_cur = fs::file_size(path + "-wal");
            setrlimit(RLIMIT_FSIZE, &limit);

            LogCapture log;
            bool innerKept = true;
            const bool kept = store.WriteTogether([&] {
                store.SetInt("first", 1);
                store.SetString("middle", std::string(c.middleValueSize, 'm'));
                // Its result speaks for the batch up to that point and not for the commit. In the
                // second case it is true although the outer call then returns false, so only the
                // outermost result says whether the values were kept.
                innerKept = store.WriteTogether([&] { store.SetInt("last", 3); });
                // The delete is part of the batch too, and must be undone with the rest.
                store.DeleteKey("before");
            });
            check(!kept, "batch claimed to be kept");
            check(log.Count(LogLevel::Error) >= 1, "failure not logged");
            check(!store.HasKey("first") && !store.HasKey("middle") && !store.HasKey("last"),
                  "part of the batch is served");
            check(store.GetInt("before") == 1, "a value from before the batch was lost");
            // innerKept has to be false in the first case and true in the second, the opposite of
            // the flag.
            check(innerKept != c.brokenBeforeTheNestedCall,
                  "the nested call misreported whether the batch was whole");
            return check.failures;
        });
        EXPECT_EQ(failures, "");
        // The limit ended with the child, so this opens the same file with room to write. It shows
        // that the failed batch left nothing behind on disk and that the store can be used again.
        KeyValueStore store(file_);
        EXPECT_FALSE(store.HasKey("first"));
        EXPECT_FALSE(store.HasKey("middle"));
        EXPECT_FALSE(store.HasKey("last"));
        EXPECT_EQ(store.GetInt("before"), 1);
        store.SetInt("still writable", 1);
        EXPECT_EQ(store.GetInt("still writable"), 1);
    }
}

TEST_F(StoreRecoveryTest, ValuesWrittenTogetherSurviveAKillRightAfter) {
    KilledAfter([&] {
        KeyValueStore& store = Leaked(file_);
        // Once WriteTogether has returned, the values must be in the file without any close. A
        // kill ends the process but not the system, so what was handed to the kernel is kept; a
        // power cut is not covered here.
        store.WriteTogether([&] {
            store.SetInt("level", 7);
            store.SetString("name", "ada");
        });
    });
    LogCapture log;
    KeyValueStore store(file_);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    EXPECT_EQ(store.GetInt("level"), 7);
    EXPECT_EQ(store.GetString("name"), "ada");
}

TEST_F(StoreRecoveryTest, OtherThreadsNeverSeeHalfABatch) {
    KeyValueStore store(file_);
    // Atomic, because the writer sets it while this thread reads it in its loop.
    std::atomic<bool> done{false};
    std::thread writer([&] {
        for (int i = 0; i < 200; ++i) {
            store.WriteTogether([&] {
                store.SetInt("a", i);
                // Gives the reader a chance to run between the two sets, where "a" is already new
                // and "b" still old.
                std::this_thread::yield();
                store.SetInt("b", i);
            });
        }
        done = true;
    });
    int torn = 0;
    while (!done) {
        int a = 0, b = 0;
        // The batch holds reads only. It is needed all the same: two separate reads could fall on
        // either side of a whole batch of the writer and differ without any fault in the store.
        store.WriteTogether([&] {
            a = store.GetInt("a");
            b = store.GetInt("b");
        });
        if (a != b) ++torn;
    }
    // Joined before the last check, which expects the final round's value, i = 199.
    writer.join();
    EXPECT_EQ(torn, 0);
    EXPECT_EQ(store.GetInt("b"), 199);
}

}  // namespace
}  // namespace engine
