#include "engine/store/KeyValueStore.h"

#include "engine/core/Log.h"
#include "engine/core/Paths.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <climits>
#include <limits>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Marks a file as ours, so a database written by anything else is never taken for the store.
constexpr int kApplicationId = 0x5A495153;  // "ZIQS"
constexpr int kSchemaVersion = 1;

// How long opening waits for other processes starting on the same file.
constexpr auto kBusyWait = std::chrono::seconds(5);
constexpr int kBusyTimeoutMs = 5000;

// The files SQLite keeps beside the store.
constexpr const char* kSideSuffixes[] = {"-journal", "-wal", "-shm"};

enum class ValueType : int { Int = 1, Float = 2, String = 3 };

constexpr const char* kCreateTable = R"sql(
    CREATE TABLE IF NOT EXISTS entries (
        key   TEXT PRIMARY KEY NOT NULL,
        type  INTEGER NOT NULL CHECK (type IN (1, 2, 3)),
        value
    ) WITHOUT ROWID
)sql";

constexpr const char* kSelectSql = "SELECT type, value FROM entries WHERE key = ?1";
constexpr const char* kUpsertSql =
    "INSERT OR REPLACE INTO entries (key, type, value) VALUES (?1, ?2, ?3)";
constexpr const char* kDeleteSql = "DELETE FROM entries WHERE key = ?1";
constexpr const char* kDeleteAllSql = "DELETE FROM entries";

std::string ToText(long long n) {
    char buf[24];
    const auto res = std::to_chars(buf, buf + sizeof buf, n);
    return std::string(buf, res.ptr);
}

int Primary(int rc) { return rc & 0xFF; }

bool IsBusyCode(int rc) { return Primary(rc) == SQLITE_BUSY || Primary(rc) == SQLITE_LOCKED; }

bool IsDamageCode(int rc) { return Primary(rc) == SQLITE_NOTADB || Primary(rc) == SQLITE_CORRUPT; }

// A write that fails for these reasons will fail again: the file or its folder cannot be
// written, or the disk is full.
bool IsCannotWriteCode(int rc) {
    switch (Primary(rc)) {
        case SQLITE_READONLY:
        case SQLITE_CANTOPEN:
        case SQLITE_FULL:
        case SQLITE_IOERR:
        case SQLITE_PERM:
        case SQLITE_AUTH:
            return true;
        default:
            return false;
    }
}

// Runs SQL that has no parameters and collects the columns of the first row, if any.
// Returns SQLITE_OK or the code of the step that failed.
int ExecRow(sqlite3* db, const char* sql, std::vector<std::string>* firstRow, std::string& error) {
    sqlite3_stmt* stmt = nullptr;
    const char* tail = sql;
    while (tail && *tail) {
        int rc = sqlite3_prepare_v2(db, tail, -1, &stmt, &tail);
        if (rc != SQLITE_OK) {
            error = sqlite3_errmsg(db);
            return rc;
        }
        if (!stmt) continue;  // trailing whitespace
        bool first = true;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            if (first && firstRow) {
                firstRow->clear();
                for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
                    const auto* text = sqlite3_column_text(stmt, i);
                    firstRow->emplace_back(text ? reinterpret_cast<const char*>(text) : "");
                }
            }
            first = false;
        }
        if (rc != SQLITE_DONE) {
            error = sqlite3_errmsg(db);
            sqlite3_finalize(stmt);
            return rc;
        }
        sqlite3_finalize(stmt);
    }
    return SQLITE_OK;
}

// ExecRow keeping the first column of the first row.
int Exec(sqlite3* db, const char* sql, std::string* firstValue, std::string& error) {
    std::vector<std::string> row;
    const int rc = ExecRow(db, sql, firstValue ? &row : nullptr, error);
    if (firstValue && !row.empty()) *firstValue = row[0];
    return rc;
}

// Runs one statement again while another process holds the lock: SQLite does not always call
// its busy handler, a journal mode change being one such case.
template <typename Run>
int RetryWhileBusy(Run&& run) {
    const auto deadline = std::chrono::steady_clock::now() + kBusyWait;
    for (;;) {
        const int rc = run();
        if (!IsBusyCode(rc) || std::chrono::steady_clock::now() >= deadline) return rc;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

int ExecWaiting(sqlite3* db, const char* sql, std::string* firstValue, std::string& error) {
    return RetryWhileBusy([&] { return Exec(db, sql, firstValue, error); });
}

int ExecRowWaiting(sqlite3* db, const char* sql, std::vector<std::string>* firstRow,
                   std::string& error) {
    return RetryWhileBusy([&] { return ExecRow(db, sql, firstRow, error); });
}

enum class OpenStatus { Ok, Unusable, Failed };

// ReadWrite opens for use, making the file and laying the schema as needed. ReadOnly only
// reads: it judges an existing file without changing it, and serves a file that cannot be
// written. Where SQLite can make no index file beside it (a read-only folder, a full disk),
// ReadOnlyUnlocked reads a WAL with its index in memory and ReadOnlyImmutable reads a file
// without a WAL; without locks, both rely on nobody else being able to write there either.
enum class Access { ReadWrite, ReadOnly, ReadOnlyUnlocked, ReadOnlyImmutable };

struct OpenResult {
    sqlite3* db = nullptr;
    OpenStatus status = OpenStatus::Failed;
    std::string reason;
    int code = SQLITE_OK;
};

// "file:" URI of a path, so query parameters can be added. An absolute path gets the empty
// authority, so that one starting with "//" is not read as a host.
std::string FileUri(const std::string& path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = path.starts_with('/') ? "file://" : "file:";
    for (const unsigned char c : path) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '/' || c == '.' || c == '-' || c == '_' ||
                           c == '~';
        if (plain) {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 0xF];
        }
    }
    return uri;
}

struct Marks {
    std::string appId, version, objects;
    bool IsNew() const { return appId == "0" && version == "0" && objects == "0"; }
};

// One statement, so the three are read from one state of the file: read apart, a schema laid
// by another process in between would look like a foreign one.
int ReadMarks(sqlite3* db, Marks& marks, std::string& reason) {
    std::vector<std::string> row;
    const int rc = ExecRowWaiting(db,
                                  "SELECT (SELECT application_id FROM pragma_application_id), "
                                  "(SELECT user_version FROM pragma_user_version), "
                                  "(SELECT count(*) FROM sqlite_schema)",
                                  &row, reason);
    if (rc == SQLITE_OK && row.size() == 3) marks = {row[0], row[1], row[2]};
    return rc;
}

// Lays out the schema in one transaction. Several processes may start on a new file at once:
// the lock is taken first and the file looked at again under it.
int LaySchema(sqlite3* db, std::string& reason) {
    int rc = ExecWaiting(db, "BEGIN IMMEDIATE", nullptr, reason);
    if (rc != SQLITE_OK) return rc;
    Marks marks;
    rc = ReadMarks(db, marks, reason);
    if (rc == SQLITE_OK && marks.IsNew()) {
        const std::string appId = "PRAGMA application_id = " + ToText(kApplicationId);
        const std::string version = "PRAGMA user_version = " + ToText(kSchemaVersion);
        rc = Exec(db, kCreateTable, nullptr, reason);
        if (rc == SQLITE_OK) rc = Exec(db, appId.c_str(), nullptr, reason);
        if (rc == SQLITE_OK) rc = Exec(db, version.c_str(), nullptr, reason);
    }
    if (rc == SQLITE_OK) rc = ExecWaiting(db, "COMMIT", nullptr, reason);
    if (rc != SQLITE_OK) {
        std::string ignored;
        Exec(db, "ROLLBACK", nullptr, ignored);
    }
    return rc;
}

// Checks that an open database is either brand new (then lays out the schema, when it may
// write) or ours.
OpenStatus CheckSchema(sqlite3* db, bool writable, std::string& reason) {
    Marks marks;
    int rc = ReadMarks(db, marks, reason);
    if (rc == SQLITE_OK && marks.IsNew()) {
        if (!writable) return OpenStatus::Ok;
        rc = LaySchema(db, reason);
        if (rc == SQLITE_OK) rc = ReadMarks(db, marks, reason);
    }
    if (rc != SQLITE_OK) return IsDamageCode(rc) ? OpenStatus::Unusable : OpenStatus::Failed;
    if (marks.appId != ToText(kApplicationId)) {
        reason = "not a settings store (foreign schema)";
        return OpenStatus::Unusable;
    }
    if (marks.version != ToText(kSchemaVersion)) {
        reason = "unknown settings schema version " + marks.version;
        return OpenStatus::Unusable;
    }
    // Our marks but a mangled table: the statements would fail on every call.
    std::string columns;
    rc = ExecWaiting(db,
                     "SELECT group_concat(name, ',') FROM (SELECT name FROM "
                     "pragma_table_info('entries') ORDER BY cid)",
                     &columns, reason);
    if (rc != SQLITE_OK) return IsDamageCode(rc) ? OpenStatus::Unusable : OpenStatus::Failed;
    if (columns != "key,type,value") {
        reason = "settings table has unexpected columns '" + columns + "'";
        return OpenStatus::Unusable;
    }
    return OpenStatus::Ok;
}

// A read-only connection never folds a journal into the file, so judging with it leaves a
// file that is about to be moved aside exactly as it was found.
OpenResult OpenDatabase(const std::string& path, Access access) {
    OpenResult r;
    const bool writable = access == Access::ReadWrite;
    const bool memory = path == ":memory:";
    std::string name = memory ? path : FileUri(path);
    if (access != Access::ReadWrite) name += "?mode=ro";
    if (access == Access::ReadOnlyImmutable) name += "&immutable=1";
    const int flags =
        SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_URI |
        (writable ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY);
    // Without locks the WAL index lives in memory.
    const char* vfs = access == Access::ReadOnlyUnlocked ? "unix-none" : nullptr;
    int rc = sqlite3_open_v2(name.c_str(), &r.db, flags, vfs);
    auto fail = [&](OpenStatus status, int code) {
        r.code = code;
        sqlite3_close(r.db);
        r.db = nullptr;
        r.status = status;
        return r;
    };
    if (rc != SQLITE_OK) {
        r.reason = r.db ? sqlite3_errmsg(r.db) : sqlite3_errstr(rc);
        return fail(IsDamageCode(rc) ? OpenStatus::Unusable : OpenStatus::Failed, rc);
    }
    sqlite3_extended_result_codes(r.db, 1);
    // Two stores on one file (a second process, a test) wait instead of failing.
    sqlite3_busy_timeout(r.db, kBusyTimeoutMs);
    if (writable && !memory && sqlite3_db_readonly(r.db, "main") == 1) {
        r.reason = "the file is read-only";
        return fail(OpenStatus::Failed, SQLITE_READONLY);
    }
    if (access == Access::ReadOnlyUnlocked) {
        if ((rc = Exec(r.db, "PRAGMA locking_mode = EXCLUSIVE", nullptr, r.reason)) != SQLITE_OK) {
            return fail(OpenStatus::Failed, rc);
        }
    }

    std::string check;
    if ((rc = ExecWaiting(r.db, "PRAGMA quick_check", &check, r.reason)) != SQLITE_OK) {
        return fail(IsDamageCode(rc) ? OpenStatus::Unusable : OpenStatus::Failed, rc);
    }
    if (check != "ok") {
        r.reason = "integrity check failed: " + check;
        return fail(OpenStatus::Unusable, SQLITE_CORRUPT);
    }
    r.status = CheckSchema(r.db, writable, r.reason);
    if (r.status != OpenStatus::Ok) return fail(r.status, sqlite3_extended_errcode(r.db));
    if (!writable) return r;

    std::string mode;
    if ((rc = ExecWaiting(r.db, "PRAGMA journal_mode = WAL", &mode, r.reason)) != SQLITE_OK ||
        (rc = Exec(r.db, "PRAGMA synchronous = FULL", nullptr, r.reason)) != SQLITE_OK) {
        return fail(OpenStatus::Failed, rc);
    }
    if (!memory && mode != "wal") {
        r.reason = "could not switch to the write-ahead journal (" + mode + ")";
        return fail(OpenStatus::Failed, SQLITE_CANTOPEN);
    }
    return r;
}

// What stands at path, when it is something SQLite must not open: a named pipe blocks the
// open for ever, and nothing but a regular file can hold a store. Empty for a regular file
// (or a link to one) and for nothing at all.
std::string SpecialKind(const fs::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return {};
    if (S_ISREG(st.st_mode)) return {};
    if (S_ISFIFO(st.st_mode)) return "a named pipe";
    if (S_ISDIR(st.st_mode)) return "a folder";
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return "a device";
    if (S_ISSOCK(st.st_mode)) return "a socket";
    return "not a regular file";
}

bool Exists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

fs::path WithSuffix(const fs::path& path, std::string_view suffix) {
    return fs::path(path.string() + std::string(suffix));
}

void RemoveWithSideFiles(const fs::path& path) {
    std::error_code ec;
    fs::remove(path, ec);
    for (const char* suffix : kSideSuffixes) fs::remove(WithSuffix(path, suffix), ec);
}

// Copies the file and its journals beside it, so that what was found can still be moved aside
// whole after SQLite has rolled a journal into the file. Returns the copy's name or empty.
fs::path Snapshot(const fs::path& path) {
    const fs::path copy = path.string() + ".recovering-" + ToText(getpid());
    std::error_code ec;
    fs::copy_file(path, copy, fs::copy_options::overwrite_existing, ec);
    for (const char* suffix : {"-journal", "-wal"}) {
        if (!ec && Exists(WithSuffix(path, suffix))) {
            fs::copy_file(WithSuffix(path, suffix), WithSuffix(copy, suffix),
                          fs::copy_options::overwrite_existing, ec);
        }
    }
    if (!ec) return copy;
    RemoveWithSideFiles(copy);
    return {};
}

// Renames from (the file at path, or a snapshot of it) and its journal files out of the way,
// then clears path; returns the new name or empty.
fs::path MoveAside(const fs::path& path, const fs::path& from) {
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
                             std::chrono::system_clock::now().time_since_epoch())
                             .count();
    fs::path target = path.string() + ".corrupt-" + ToText(seconds);
    std::error_code ec;
    for (int n = 1; fs::exists(target, ec); ++n) {
        target = path.string() + ".corrupt-" + ToText(seconds) + "." + ToText(n);
    }
    fs::rename(from, target, ec);
    if (ec) return {};
    // A stale journal left beside a fresh file would be replayed into it.
    for (const char* suffix : kSideSuffixes) {
        const fs::path side = WithSuffix(from, suffix);
        if (fs::exists(side, ec)) {
            fs::rename(side, WithSuffix(target, suffix), ec);
            if (ec) fs::remove(side, ec);
        }
    }
    if (from != path) RemoveWithSideFiles(path);
    return target;
}

std::string_view AsView(sqlite3_stmt* stmt, int col) {
    const auto* data = static_cast<const char*>(sqlite3_column_blob(stmt, col));
    const int size = sqlite3_column_bytes(stmt, col);
    return data ? std::string_view(data, static_cast<std::size_t>(size)) : std::string_view();
}

// Resets and clears a cached statement when a call is done with it.
struct StatementUse {
    sqlite3_stmt* stmt;
    ~StatementUse() {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
};

}  // namespace

struct KeyValueStore::Impl {
    std::filesystem::path path;
    sqlite3* db = nullptr;
    bool persistent = false;
    // Serving a file that cannot be written: writes do nothing.
    bool readOnly = false;
    // A failed write was logged; the next ones stay quiet until a write succeeds again.
    bool writeFailureLogged = false;
    // Recursive: the writes of a WriteTogether call lock it again on the same thread.
    mutable std::recursive_mutex mutex;
    // Depth of WriteTogether calls under way, and whether a write inside one failed.
    int batchDepth = 0;
    bool batchFailed = false;
    sqlite3_stmt* select = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;

    void Open();
    void OpenInMemory(const char* failure);
    OpenResult Recover(const OpenResult& look);
    bool Prepare();
    void Finalize();
    void Close();
    void LogFailure(std::string_view what, std::string_view key) const;

    // Runs fn(stmt) on the row for key; returns false when there is none or the read failed.
    template <typename Fn>
    bool ReadRow(std::string_view key, Fn&& fn) const;
    // Steps a bound write statement; false when it did not run.
    bool StepWrite(sqlite3_stmt* stmt, std::string_view what, std::string_view key);
    void Write(std::string_view key, ValueType type, auto&& bindValue);
    bool BindKey(sqlite3_stmt* stmt, std::string_view key) const;
};

void KeyValueStore::Impl::OpenInMemory(const char* failure) {
    persistent = false;
    readOnly = false;
    OpenResult r = OpenDatabase(":memory:", Access::ReadWrite);
    db = r.db;
    if (db && !Prepare()) Close();
    if (!db) Debug::LogError(failure);
}

// The file could not be read without writing: a journal left by a killed run must be rolled
// back or folded in first, which is SQLite's own job on a read-write open.
OpenResult KeyValueStore::Impl::Recover(const OpenResult& look) {
    const std::string name = path.string();
    fs::path snapshot;
    if (Exists(WithSuffix(path, "-journal")) || Exists(WithSuffix(path, "-wal"))) {
        snapshot = Snapshot(path);
        // No room for the copy: leave the file as found rather than risk it.
        if (snapshot.empty()) return look;
    }
    OpenResult r = OpenDatabase(name, Access::ReadWrite);
    if (r.status == OpenStatus::Unusable && !snapshot.empty()) {
        const auto moved = MoveAside(path, snapshot);
        if (moved.empty()) {
            Debug::LogError("KeyValueStore: settings file " + name + " is unusable (" + r.reason +
                            ") and could not be moved aside");
            RemoveWithSideFiles(snapshot);
            r.status = OpenStatus::Failed;
            return r;
        }
        Debug::LogError("KeyValueStore: settings file " + name + " is unusable (" + r.reason +
                        "); moved to " + moved.string() + ", starting from defaults");
        return OpenDatabase(name, Access::ReadWrite);
    }
    if (!snapshot.empty()) RemoveWithSideFiles(snapshot);
    return r;
}

void KeyValueStore::Impl::Open() {
    const std::string name = path.string();
    if (name == ":memory:" || name.empty()) {
        OpenInMemory("KeyValueStore: could not create an in-memory store");
        return;
    }

    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);

    for (const std::string_view suffix : {"", "-journal", "-wal", "-shm"}) {
        const fs::path p = WithSuffix(path, suffix);
        const std::string kind = SpecialKind(p);
        if (kind.empty()) continue;
        Debug::LogError("KeyValueStore: cannot use settings file " + name + ": " +
                        (suffix.empty() ? std::string("it") : p.string()) + " is " + kind +
                        ", not a file; settings will not be kept after exit");
        OpenInMemory("KeyValueStore: could not create an in-memory store either");
        return;
    }

    OpenResult r;
    if (Exists(path)) {
        r = OpenDatabase(name, Access::ReadOnly);
        if (r.status == OpenStatus::Ok) {
            sqlite3_close(r.db);
            r = OpenDatabase(name, Access::ReadWrite);
        } else if (r.status == OpenStatus::Failed) {
            r = Recover(r);
        }
    } else {
        r = OpenDatabase(name, Access::ReadWrite);
    }
    if (r.status == OpenStatus::Unusable) {
        const auto moved = MoveAside(path, path);
        if (moved.empty()) {
            Debug::LogError("KeyValueStore: settings file " + name + " is unusable (" + r.reason +
                            ") and could not be moved aside");
        } else {
            Debug::LogError("KeyValueStore: settings file " + name + " is unusable (" + r.reason +
                            "); moved to " + moved.string() + ", starting from defaults");
            r = OpenDatabase(name, Access::ReadWrite);
        }
    }
    if (r.status == OpenStatus::Ok) {
        db = r.db;
        persistent = true;
        if (Prepare()) return;
        r.reason = sqlite3_errmsg(db);
        Close();
    }

    // A file that is there but cannot be written still holds the player's progress.
    if (r.status == OpenStatus::Failed && Exists(path)) {
        OpenResult reader = OpenDatabase(name, Access::ReadOnly);
        // Reading without locks is only for files nobody else can be writing.
        if (reader.status == OpenStatus::Failed && !IsBusyCode(reader.code)) {
            reader =
                OpenDatabase(name, Exists(WithSuffix(path, "-wal")) ? Access::ReadOnlyUnlocked
                                                                    : Access::ReadOnlyImmutable);
        }
        if (reader.status == OpenStatus::Ok) {
            db = reader.db;
            if (Prepare()) {
                readOnly = true;
                Debug::LogError("KeyValueStore: settings file " + name + " cannot be written (" +
                                r.reason + "); its settings are read, changes will not be kept");
                return;
            }
            Close();
        }
    }

    Debug::LogError("KeyValueStore: cannot use settings file " + name + " (" + r.reason +
                    "); settings will not be kept after exit");
    OpenInMemory("KeyValueStore: could not create an in-memory store either");
}

bool KeyValueStore::Impl::Prepare() {
    auto prep = [this](const char* sql, sqlite3_stmt** out) {
        return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr) ==
               SQLITE_OK;
    };
    return prep(kSelectSql, &select) && prep(kUpsertSql, &upsert) && prep(kDeleteSql, &remove) &&
           prep(kDeleteAllSql, &removeAll);
}

void KeyValueStore::Impl::Finalize() {
    for (sqlite3_stmt** s : {&select, &upsert, &remove, &removeAll}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
}

void KeyValueStore::Impl::Close() {
    Finalize();
    sqlite3_close(db);
    db = nullptr;
    persistent = false;
    readOnly = false;
}

void KeyValueStore::Impl::LogFailure(std::string_view what, std::string_view key) const {
    std::string line = "KeyValueStore: ";
    line += what;
    line += " '";
    line += key;
    line += "' failed: ";
    line += db ? sqlite3_errmsg(db) : "no database";
    Debug::LogError(line);
}

bool KeyValueStore::Impl::BindKey(sqlite3_stmt* stmt, std::string_view key) const {
    if (key.size() > INT_MAX) return false;
    return sqlite3_bind_text(stmt, 1, key.empty() ? "" : key.data(), static_cast<int>(key.size()),
                             SQLITE_TRANSIENT) == SQLITE_OK;
}

template <typename Fn>
bool KeyValueStore::Impl::ReadRow(std::string_view key, Fn&& fn) const {
    std::lock_guard lock(mutex);
    if (!select) return false;
    StatementUse use{select};
    if (!BindKey(select, key)) return false;
    const int rc = sqlite3_step(select);
    if (rc == SQLITE_ROW) return fn(select);
    if (rc != SQLITE_DONE) LogFailure("reading", key);
    return false;
}

bool KeyValueStore::Impl::StepWrite(sqlite3_stmt* stmt, std::string_view what,
                                    std::string_view key) {
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_DONE) {
        writeFailureLogged = false;
        return true;
    }
    // A full disk fails every write alike: one line says so, not one a write.
    if (!writeFailureLogged || !IsCannotWriteCode(rc)) LogFailure(what, key);
    writeFailureLogged = IsCannotWriteCode(rc);
    return false;
}

void KeyValueStore::Impl::Write(std::string_view key, ValueType type, auto&& bindValue) {
    std::lock_guard lock(mutex);
    if (!upsert || readOnly) return;
    // SQLite may have undone the whole transaction on the failed write: later writes of the
    // batch must not commit on their own.
    if (batchDepth > 0 && (batchFailed || sqlite3_get_autocommit(db))) {
        batchFailed = true;
        return;
    }
    StatementUse use{upsert};
    if (!BindKey(upsert, key) || sqlite3_bind_int(upsert, 2, static_cast<int>(type)) != SQLITE_OK ||
        bindValue(upsert) != SQLITE_OK) {
        LogFailure("writing", key);
        batchFailed = true;
        return;
    }
    if (!StepWrite(upsert, "writing", key)) batchFailed = true;
}

KeyValueStore::KeyValueStore(std::filesystem::path path) : impl_(std::make_unique<Impl>()) {
    impl_->path = std::move(path);
    impl_->Open();
}

KeyValueStore::~KeyValueStore() { impl_->Close(); }

std::int32_t KeyValueStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    std::int32_t result = defaultValue;
    impl_->ReadRow(key, [&](sqlite3_stmt* s) {
        if (sqlite3_column_int(s, 0) != static_cast<int>(ValueType::Int) ||
            sqlite3_column_type(s, 1) != SQLITE_INTEGER) {
            return false;
        }
        const sqlite3_int64 v = sqlite3_column_int64(s, 1);
        if (v < std::numeric_limits<std::int32_t>::min() ||
            v > std::numeric_limits<std::int32_t>::max()) {
            return false;
        }
        result = static_cast<std::int32_t>(v);
        return true;
    });
    return result;
}

void KeyValueStore::SetInt(std::string_view key, std::int32_t value) {
    impl_->Write(key, ValueType::Int,
                 [value](sqlite3_stmt* s) { return sqlite3_bind_int(s, 3, value); });
}

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
    float result = defaultValue;
    impl_->ReadRow(key, [&](sqlite3_stmt* s) {
        if (sqlite3_column_int(s, 0) != static_cast<int>(ValueType::Float)) return false;
        switch (sqlite3_column_type(s, 1)) {
            case SQLITE_FLOAT:
                result = static_cast<float>(sqlite3_column_double(s, 1));
                return true;
            case SQLITE_NULL:  // SQLite keeps NaN as NULL
                result = std::numeric_limits<float>::quiet_NaN();
                return true;
            default:
                return false;
        }
    });
    return result;
}

void KeyValueStore::SetFloat(std::string_view key, float value) {
    impl_->Write(key, ValueType::Float, [value](sqlite3_stmt* s) {
        return sqlite3_bind_double(s, 3, static_cast<double>(value));
    });
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
    std::string result(defaultValue);
    impl_->ReadRow(key, [&](sqlite3_stmt* s) {
        if (sqlite3_column_int(s, 0) != static_cast<int>(ValueType::String) ||
            sqlite3_column_type(s, 1) != SQLITE_TEXT) {
            return false;
        }
        result = AsView(s, 1);
        return true;
    });
    return result;
}

void KeyValueStore::SetString(std::string_view key, std::string_view value) {
    if (value.size() > INT_MAX) {
        Debug::LogError("KeyValueStore: value for '" + std::string(key) + "' is too large");
        std::lock_guard lock(impl_->mutex);
        impl_->batchFailed = true;
        return;
    }
    impl_->Write(key, ValueType::String, [value](sqlite3_stmt* s) {
        return sqlite3_bind_text(s, 3, value.empty() ? "" : value.data(),
                                 static_cast<int>(value.size()), SQLITE_TRANSIENT);
    });
}

bool KeyValueStore::HasKey(std::string_view key) const {
    return impl_->ReadRow(key, [](sqlite3_stmt*) { return true; });
}

void KeyValueStore::DeleteKey(std::string_view key) {
    std::lock_guard lock(impl_->mutex);
    sqlite3_stmt* stmt = impl_->remove;
    if (!stmt || impl_->readOnly) return;
    if (impl_->batchDepth > 0 && (impl_->batchFailed || sqlite3_get_autocommit(impl_->db))) {
        impl_->batchFailed = true;
        return;
    }
    StatementUse use{stmt};
    if (!impl_->BindKey(stmt, key)) {
        impl_->LogFailure("deleting", key);
        impl_->batchFailed = true;
    } else if (!impl_->StepWrite(stmt, "deleting", key)) {
        impl_->batchFailed = true;
    }
}

void KeyValueStore::DeleteAll() {
    std::lock_guard lock(impl_->mutex);
    sqlite3_stmt* stmt = impl_->removeAll;
    if (!stmt || impl_->readOnly) return;
    if (impl_->batchDepth > 0 && (impl_->batchFailed || sqlite3_get_autocommit(impl_->db))) {
        impl_->batchFailed = true;
        return;
    }
    StatementUse use{stmt};
    if (!impl_->StepWrite(stmt, "deleting", "*")) impl_->batchFailed = true;
}

bool KeyValueStore::WriteTogether(const std::function<void()>& writes) {
    std::lock_guard lock(impl_->mutex);
    Impl& s = *impl_;
    if (s.batchDepth > 0) {
        ++s.batchDepth;
        struct Leave {
            int& depth;
            ~Leave() { --depth; }
        } leave{s.batchDepth};
        writes();
        return !s.batchFailed;
    }
    if (!s.db) return false;
    if (s.readOnly) {
        writes();  // every write is dropped, as the open said
        return false;
    }
    std::string error;
    if (ExecWaiting(s.db, "BEGIN IMMEDIATE", nullptr, error) != SQLITE_OK) {
        Debug::LogError("KeyValueStore: could not start writing together in " + s.path.string() +
                        ": " + error);
        return false;
    }
    s.batchDepth = 1;
    s.batchFailed = false;
    auto undo = [&s] {
        std::string ignored;
        if (!sqlite3_get_autocommit(s.db)) Exec(s.db, "ROLLBACK", nullptr, ignored);
    };
    try {
        writes();
    } catch (...) {
        s.batchDepth = 0;
        undo();
        throw;
    }
    s.batchDepth = 0;
    if (!s.batchFailed) {
        if (ExecWaiting(s.db, "COMMIT", nullptr, error) == SQLITE_OK) return true;
        error = "commit failed: " + error;
    } else {
        error = "a write failed";
    }
    undo();
    Debug::LogError("KeyValueStore: writes made together in " + s.path.string() + " were undone (" +
                    error + ")");
    return false;
}

void KeyValueStore::Save() {
    std::lock_guard lock(impl_->mutex);
    if (!impl_->db || !impl_->persistent || impl_->batchDepth > 0) return;
    const int rc =
        sqlite3_wal_checkpoint_v2(impl_->db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    // Busy means another connection is reading; the values are committed regardless.
    if ((rc & 0xFF) == SQLITE_BUSY) {
        Debug::LogWarning("KeyValueStore: checkpoint postponed, store is in use");
    } else if (rc != SQLITE_OK) {
        Debug::LogError(std::string("KeyValueStore: checkpoint failed: ") +
                        sqlite3_errmsg(impl_->db));
    }
}

const std::filesystem::path& KeyValueStore::Path() const { return impl_->path; }

bool KeyValueStore::IsPersistent() const { return impl_->persistent; }

namespace {
std::mutex gSharedMutex;
std::unique_ptr<KeyValueStore> gShared;
}  // namespace

KeyValueStore& KeyValueStore::Shared() {
    std::lock_guard lock(gSharedMutex);
    if (!gShared) gShared = std::make_unique<KeyValueStore>(DataFolder() / "settings.db");
    return *gShared;
}

void KeyValueStore::ResetShared(const std::filesystem::path& path) {
    std::lock_guard lock(gSharedMutex);
    gShared.reset();  // close the old file before a new one may take its place
    gShared = std::make_unique<KeyValueStore>(path);
}

}  // namespace engine
