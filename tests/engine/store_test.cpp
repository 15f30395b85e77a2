/*
 * Checks a store that keeps int, float and string entries under string keys in an SQLite file.
 * Most tests write through one KeyValueStore and then open a second on the same path, so the
 * values compared have come back from disk and not from the first object. SampleValues feeds Put
 * and ExpectStored, which pick the setter and getter from the type held in the variant. The
 * remaining tests cover odd keys and paths, damaged files, threads and the shared instance. Where
 * errors are counted, the LogCapture is created before the store, because opening the file is what
 * may log them.
 */
#include "engine/store/KeyValueStore.h"

#include "engine/StoreFolder.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/store/Cipher.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <bit>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <thread>
#include <variant>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;
using store_test::ReadFile;

using Value = std::variant<std::int32_t, float, std::string>;

// A variant holds one alternative at a time, so exactly one of the three get_if calls yields a
// pointer and one setter runs.
void Put(KeyValueStore& store, const std::string& key, const Value& v) {
    if (auto* i = std::get_if<std::int32_t>(&v)) store.SetInt(key, *i);
    if (auto* f = std::get_if<float>(&v)) store.SetFloat(key, *f);
    if (auto* s = std::get_if<std::string>(&v)) store.SetString(key, *s);
}

// Reads key back with the getter matching v's type; the default is chosen so it cannot pass.
void ExpectStored(const KeyValueStore& store, const std::string& key, const Value& v) {
    // A stored 7 is read with default 8 and any other int with default 7, so a missing entry can't
    // look like a match.
    if (auto* i = std::get_if<std::int32_t>(&v)) {
        EXPECT_EQ(store.GetInt(key, *i == 7 ? 8 : 7), *i);
    } else if (auto* f = std::get_if<float>(&v)) {
        const float got = store.GetFloat(key, 12345.0f);
        // NaN compares unequal to itself and its bits may vary, so only its being NaN is checked.
        // The default 12345 is not NaN, so a lost entry still fails here.
        if (std::isnan(*f)) {
            EXPECT_TRUE(std::isnan(got));
        } else {
            // Bit-exact: catches precision loss and a lost sign of zero.
            EXPECT_EQ(std::bit_cast<std::uint32_t>(got), std::bit_cast<std::uint32_t>(*f))
                << got << " vs " << *f;
        }
    } else {
        const auto& s = std::get<std::string>(v);
        EXPECT_EQ(store.GetString(key, "<default>"), s);
    }
}

// Replaces whatever the file held. The length comes from the view, so zero bytes inside the data
// are written too.
void WriteFile(const fs::path& p, std::string_view bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Edits a database behind the store's back. The store on that path should be closed first, so that
// this is the only connection. sqlite3_exec runs all the statements in the string, and
// sqlite3_free accepts the null left in error on success.
void RunSql(const fs::path& p, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(p.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << error;
    sqlite3_free(error);
    sqlite3_close(db);
}

using StoreTest = store_test::StoreFolderTest;

const std::vector<std::pair<std::string, Value>>& SampleValues() {
    // Each name serves as both the key and the trace label, so names must stay unique. The unicode
    // literal is split before "de" because d and e are hex digits and would otherwise be read as
    // part of the \xb8 escape. The embedded nul string needs its explicit length 3, or it would
    // end after "a".
    static const std::vector<std::pair<std::string, Value>> values = {
        {"int zero", std::int32_t{0}},
        {"int minus one", std::int32_t{-1}},
        {"int min", std::numeric_limits<std::int32_t>::min()},
        {"int max", std::numeric_limits<std::int32_t>::max()},
        {"float tenth", 0.1f},
        {"float pi", 3.14159274f},
        {"float negative zero", -0.0f},
        {"float max", std::numeric_limits<float>::max()},
        {"float smallest normal", std::numeric_limits<float>::min()},
        {"float denormal", std::numeric_limits<float>::denorm_min()},
        {"float infinity", std::numeric_limits<float>::infinity()},
        {"float minus infinity", -std::numeric_limits<float>::infinity()},
        {"float nan", std::numeric_limits<float>::quiet_NaN()},
        {"float 1e-7", 1e-7f},
        {"string empty", std::string()},
        {"string plain", std::string("hello")},
        {"string unicode", std::string("\xc3\xbcnic\xc3\xb8"
                                       "de \xe6\x97\xa5\xe6\x9c\xac \xf0\x9f\x8e\xae")},
        {"string embedded nul", std::string("a\0b", 3)},
        {"string quotes", std::string("it's \"quoted\"; DROP TABLE entries; --")},
        {"string looks numeric", std::string("42")},
        {"string large", std::string(1 << 20, 'q')},
    };
    return values;
}

TEST_F(StoreTest, TypedValuesRoundTripInMemoryAndThroughTheFile) {
    {
        KeyValueStore store(file_);
        ASSERT_TRUE(store.IsPersistent());
        for (const auto& [key, value] : SampleValues()) {
            SCOPED_TRACE(key);
            Put(store, key, value);
            EXPECT_TRUE(store.HasKey(key));
            ExpectStored(store, key, value);
        }
    }
    // The first store has been destroyed by now, so these reads depend on the file alone.
    KeyValueStore reopened(file_);
    for (const auto& [key, value] : SampleValues()) {
        SCOPED_TRACE(key);
        ExpectStored(reopened, key, value);
    }
}

// The writer stays alive to the end of the test, so nothing here can rely on its destructor
// flushing data. Each set and delete must be visible to a second connection as soon as the call
// returns.
TEST_F(StoreTest, ValuesSurviveWithoutSaveWhileAnotherStoreHasTheFileOpen) {
    KeyValueStore writer(file_);
    for (const auto& [key, value] : SampleValues()) Put(writer, key, value);
    writer.DeleteKey("int zero");

    KeyValueStore reader(file_);
    for (const auto& [key, value] : SampleValues()) {
        SCOPED_TRACE(key);
        if (key == "int zero") {
            EXPECT_FALSE(reader.HasKey(key));
        } else {
            ExpectStored(reader, key, value);
        }
    }
}

// The child does the writing and makes no checks, since a failure recorded there would not reach
// the parent's test result.
TEST_F(StoreTest, ValuesSurviveTheProcessBeingKilled) {
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        KeyValueStore store(file_);
        for (const auto& [key, value] : SampleValues()) Put(store, key, value);
        store.DeleteKey("int max");
        kill(getpid(), SIGKILL);  // no destructor, no Save, no checkpoint
        // Reached only if the kill did not end the child. A normal exit then makes the WIFSIGNALED
        // check fail, and the child never goes on to run the parent's half of the test.
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));

    LogCapture log;
    KeyValueStore store(file_);
    // Leftovers of a killed run must count as ordinary recovery: no file moved aside and no error
    // logged.
    EXPECT_TRUE(MovedAside().empty());
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    for (const auto& [key, value] : SampleValues()) {
        SCOPED_TRACE(key);
        if (key == "int max") {
            EXPECT_FALSE(store.HasKey(key));
        } else {
            ExpectStored(store, key, value);
        }
    }
}

TEST_F(StoreTest, GetOfAnotherTypeReturnsTheDefault) {
    struct Case {
        const char* name;
        std::function<void(KeyValueStore&)> set;
    };
    const std::vector<Case> cases = {
        {"int", [](KeyValueStore& s) { s.SetInt("k", 5); }},
        {"float", [](KeyValueStore& s) { s.SetFloat("k", 2.5f); }},
        {"numeric string", [](KeyValueStore& s) { s.SetString("k", "5"); }},
        {"enciphered string",
         [](KeyValueStore& s) { s.SetString("k", Cipher::Encrypt("5", "pw")); }},
    };
    // One store and one key serve all cases, so each set also replaces an entry, in most cases one
    // of another type.
    KeyValueStore store(file_);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.set(store);
        ASSERT_TRUE(store.HasKey("k"));
        const std::string name = c.name;
        if (name != "int") {
            EXPECT_EQ(store.GetInt("k", -77), -77);
        }
        if (name != "float") {
            EXPECT_EQ(store.GetFloat("k", -7.5f), -7.5f);
        }
        if (name == "int" || name == "float") {
            EXPECT_EQ(store.GetString("k", "dflt"), "dflt");
        }
    }
}

TEST_F(StoreTest, SettingAnotherTypeReplacesTheEntry) {
    {
        KeyValueStore store(file_);
        store.SetInt("k", 5);
        store.SetString("k", "text");
        EXPECT_EQ(store.GetString("k"), "text");
        EXPECT_EQ(store.GetInt("k", -1), -1);
        store.SetFloat("k", 1.25f);
        EXPECT_EQ(store.GetFloat("k"), 1.25f);
        EXPECT_EQ(store.GetString("k", "dflt"), "dflt");
    }
    // Confirms that the file, too, holds only the last type written, with no older int left beside
    // the float.
    KeyValueStore reopened(file_);
    EXPECT_EQ(reopened.GetFloat("k"), 1.25f);
    EXPECT_EQ(reopened.GetInt("k", -1), -1);
}

TEST_F(StoreTest, DeletesRemoveOnlyWhatTheyNameAndLast) {
    {
        KeyValueStore store(file_);
        store.SetInt("a", 1);
        store.SetInt("b", 2);
        store.SetString("c", "three");
        store.DeleteKey("a");
        // Deleting an unknown key must leave the other entries as they are.
        store.DeleteKey("never set");
        EXPECT_FALSE(store.HasKey("a"));
        EXPECT_EQ(store.GetInt("a", 9), 9);
        EXPECT_EQ(store.GetInt("b"), 2);
    }
    {
        KeyValueStore store(file_);
        EXPECT_FALSE(store.HasKey("a"));
        EXPECT_EQ(store.GetInt("b"), 2);
        store.DeleteAll();
        EXPECT_FALSE(store.HasKey("b"));
        EXPECT_FALSE(store.HasKey("c"));
        store.SetInt("after", 4);  // still usable after clearing
    }
    KeyValueStore store(file_);
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_FALSE(store.HasKey("c"));
    EXPECT_EQ(store.GetInt("after"), 4);
}

TEST_F(StoreTest, KeysAreStoredLiterally) {
    // A key's index is its stored value, so a mix-up shows in the number. Cutting "key\0hidden" at
    // its nul would make "key" read 11 instead of 10, and ignoring case would make "Volume" read
    // 13 instead of 12.
    const std::vector<std::string> keys = {
        "it's",
        "\"double\"",
        "'; DROP TABLE entries; --",
        "\" OR 1=1 --",
        "%",
        "_",
        "a%",
        "?1",
        "",
        " ",
        "key",
        std::string("key\0hidden", 10),
        "Volume",
        "volume",
        "\xe9\x9f\xb3\xe9\x87\x8f",
        std::string(5000, 'k'),
    };
    {
        KeyValueStore store(file_);
        store.SetInt("sentinel", -1);
        // Nothing set yet: wildcard-looking keys must not match the sentinel.
        for (const auto& key : keys) EXPECT_FALSE(store.HasKey(key)) << key;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            store.SetInt(keys[i], static_cast<std::int32_t>(i));
        }
    }
    KeyValueStore store(file_);
    EXPECT_EQ(store.GetInt("sentinel"), -1);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        SCOPED_TRACE(keys[i]);
        EXPECT_EQ(store.GetInt(keys[i], -100), static_cast<std::int32_t>(i));
    }
    // Taken as a pattern, "%" would delete every entry. "a%", at index 6, and the sentinel must
    // both survive.
    store.DeleteKey("%");
    EXPECT_EQ(store.GetInt("a%", -100), 6);
    EXPECT_EQ(store.GetInt("sentinel"), -1);
}

TEST_F(StoreTest, PathsAreTakenLiterallyWhateverTheirCharacters) {
    // In an SQLite URI filename, ? starts the parameters, # the fragment and % an escape, and a
    // double slash introduces an authority. Here they are plain characters of a path. The test
    // creates none of these folders, so opening the store has to.
    const std::vector<fs::path> paths = {
        dir_ / "what?mode=ro" / "settings.db",
        dir_ / "hash#part" / "settings.db",
        dir_ / "per%20cent" / "settings.db",
        dir_ / "sp ace&amp" / "settings.db",
        fs::path("/" + dir_.string()) / "double-slash.db",
    };
    for (const auto& path : paths) {
        SCOPED_TRACE(path.string());
        LogCapture log;
        {
            KeyValueStore store(path);
            EXPECT_TRUE(store.IsPersistent());
            store.SetInt("k", 4);
        }
        // Had part of the name been read as a parameter or fragment, the file would have landed at
        // another path.
        EXPECT_TRUE(fs::is_regular_file(path));
        KeyValueStore reopened(path);
        EXPECT_EQ(reopened.GetInt("k"), 4);
        EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    }
}

// Each case's make leaves an unusable file at the given path. Opening a store there must keep that
// file unchanged under another name, log one error and start an empty database in its place.
TEST_F(StoreTest, UnusableFileIsMovedAsideLoggedAndReplaced) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        const char* reason;  // part of the log line
    };
    const std::vector<Case> cases = {
        {"garbage bytes",
         [](const fs::path& p) {
             std::string junk;
             for (int i = 0; i < 500; ++i) junk += "not a database, just bytes ";
             WriteFile(p, junk);
         },
         "not a database"},
        {"garbage with a journal left by a killed run",
         [](const fs::path& p) {
             const fs::path wal = p.string() + "-wal";
             {
                 KeyValueStore store(p);
                 store.SetInt("x", 1);
                 // SQLite removes the journal when the last connection closes, so it is copied
                 // while the store is open and renamed back afterwards.
                 fs::copy_file(wal, p.string() + ".keep");
             }
             fs::rename(p.string() + ".keep", wal);
             WriteFile(p, std::string(8192, '\x01'));
         },
         "not a database"},
        {"database of another program",
         [](const fs::path& p) {
             RunSql(p,
                    "CREATE TABLE scores (id INTEGER, points INTEGER);"
                    "INSERT INTO scores VALUES (1, 100);");
         },
         "foreign schema"},
        {"settings file of a newer layout",
         [](const fs::path& p) {
             { KeyValueStore(p).SetInt("x", 1); }
             // The temporary store above is destroyed at the end of its statement, so the file is
             // closed before its version is changed.
             RunSql(p, "PRAGMA user_version = 2;");
         },
         "version 2"},
        {"settings table with wrong columns",
         [](const fs::path& p) {
             { KeyValueStore(p).SetInt("x", 1); }
             // Dropping the table leaves user_version as it was, so the columns are the only thing
             // that differs.
             RunSql(p, "DROP TABLE entries; CREATE TABLE entries (key TEXT, value);");
         },
         "unexpected columns"},
        {"damaged page",
         [](const fs::path& p) {
             {
                 KeyValueStore store(p);
                 for (int i = 0; i < 300; ++i) {
                     store.SetString("key" + std::to_string(i), std::string(200, 'v'));
                 }
             }
             std::string bytes = ReadFile(p);
             ASSERT_GT(bytes.size(), 3u * 4096);
             // Overwrites bytes 4104 to 8191. The first 4096 bytes, with the database header, stay
             // intact, so the file still looks like SQLite when opened.
             for (std::size_t i = 4096 + 8; i < 2 * 4096; ++i) bytes[i] = '\x5a';
             WriteFile(p, bytes);
         },
         "settings.db"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case in an empty folder, so that MovedAside counts only this case's file.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        c.make(file_);
        // Both copies are taken before the store opens, since opening is what moves the files.
        const std::string original = ReadFile(file_);
        const std::string originalJournal = ReadFile(file_.string() + "-wal");

        LogCapture log;
        {
            KeyValueStore store(file_);
            EXPECT_TRUE(store.IsPersistent());
            // These keys were written by some of the make functions. Nothing from the rejected
            // file may show up in the new one.
            EXPECT_FALSE(store.HasKey("x"));
            EXPECT_FALSE(store.HasKey("key1"));
            store.SetInt("fresh", 3);
        }
        const auto moved = MovedAside();
        ASSERT_EQ(moved.size(), 1u);
        // Compared inside EXPECT_TRUE so that a mismatch doesn't print whole binary files.
        EXPECT_TRUE(ReadFile(moved[0]) == original) << "moved file was altered";
        if (!originalJournal.empty()) {
            EXPECT_TRUE(ReadFile(moved[0].string() + "-wal") == originalJournal)
                << "journal not kept with the moved file";
        }
        EXPECT_EQ(log.Count(LogLevel::Error), 1u);
        EXPECT_TRUE(log.Contains(file_.string()));
        EXPECT_TRUE(log.Contains(moved[0].filename().string()));
        EXPECT_TRUE(log.Contains(c.reason));

        KeyValueStore again(file_);
        EXPECT_EQ(again.GetInt("fresh"), 3);
        EXPECT_EQ(MovedAside().size(), 1u);  // the new file is accepted
    }
}

TEST_F(StoreTest, FallsBackToMemoryWhenNoFileCanBeMade) {
    struct Case {
        const char* name;
        std::function<fs::path(const fs::path&)> make;
    };
    const std::vector<Case> cases = {
        {"path is a folder",
         [](const fs::path& dir) {
             fs::create_directories(dir / "settings.db");
             return dir / "settings.db";
         }},
        {"parent is a file",
         [](const fs::path& dir) {
             WriteFile(dir / "plain", "x");
             return dir / "plain" / "settings.db";
         }},
    };
    // The folder is not cleared between cases. They don't clash, because the first occupies
    // "settings.db" and the second "plain".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path path = c.make(dir_);
        LogCapture log;
        KeyValueStore store(path);
        EXPECT_FALSE(store.IsPersistent());
        EXPECT_GE(log.Count(LogLevel::Error), 1u);
        EXPECT_TRUE(log.Contains(path.string()));
        store.SetString("k", "v");
        EXPECT_EQ(store.GetString("k"), "v");
        EXPECT_TRUE(MovedAside().empty());  // nothing of the player's was touched
    }
}

TEST_F(StoreTest, SaveFoldsTheJournalIntoTheMainFile) {
    KeyValueStore store(file_);
    for (int i = 0; i < 50; ++i) store.SetInt("k" + std::to_string(i), i);
    const fs::path wal = file_.string() + "-wal";
    ASSERT_TRUE(fs::exists(wal));
    EXPECT_GT(fs::file_size(wal), 0u);

    store.Save();
    // The store is still open, so the journal is expected to exist but be cut to zero length.
    EXPECT_EQ(fs::file_size(wal), 0u);

    // The main file alone now holds everything.
    const fs::path copy = dir_ / "copy.db";
    // Only the main file is copied, under a new name with no journal beside it. Entries that Save
    // had left in the journal would be missing from the copy.
    fs::copy_file(file_, copy);
    KeyValueStore fromCopy(copy);
    EXPECT_EQ(fromCopy.GetInt("k49"), 49);
}

// Each thread writes under its own prefix, so its read-back can't race with another's write.
// Thread 2 stores 2007 under "2/7", and no two keys share a value.
TEST_F(StoreTest, ConcurrentWritersLoseNothing) {
    KeyValueStore store(file_);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&store, t] {
            for (int i = 0; i < 50; ++i) {
                const std::string key = std::to_string(t) + "/" + std::to_string(i);
                store.SetInt(key, t * 1000 + i);
                EXPECT_EQ(store.GetInt(key), t * 1000 + i);
            }
        });
    }
    for (auto& th : threads) th.join();
    KeyValueStore reopened(file_);
    for (int t = 0; t < 4; ++t) {
        for (int i = 0; i < 50; ++i) {
            EXPECT_EQ(reopened.GetInt(std::to_string(t) + "/" + std::to_string(i), -1),
                      t * 1000 + i);
        }
    }
}

TEST_F(StoreTest, SharedStoreFollowsResetShared) {
    KeyValueStore::ResetShared(file_);
    EXPECT_EQ(KeyValueStore::Shared().Path(), file_);
    KeyValueStore::Shared().SetString("player", "ada");
    {
        KeyValueStore direct(file_);
        EXPECT_EQ(direct.GetString("player"), "ada");
    }

    const fs::path other = dir_ / "other" / "settings.db";
    KeyValueStore::ResetShared(other);
    // Switching paths must drop the old entries from view, not carry them over to the new file.
    EXPECT_FALSE(KeyValueStore::Shared().HasKey("player"));
    EXPECT_TRUE(fs::exists(other));

    KeyValueStore::ResetShared(file_);
    // The value comes back because it stayed in the first file while the shared store was pointed
    // elsewhere.
    EXPECT_EQ(KeyValueStore::Shared().GetString("player"), "ada");
    KeyValueStore::ResetShared(":memory:");  // let go of the temporary folder
}

}  // namespace
}  // namespace engine
