#include "engine/store/KeyValueStore.h"

#include "engine/core/Log.h"
#include "engine/core/Paths.h"

#include <sqlite3.h>

#include <charconv>
#include <chrono>
#include <climits>
#include <limits>
#include <mutex>
#include <system_error>

namespace engine {
namespace {

// Marks a file as ours, so a database written by anything else is never taken for the store.
constexpr int kApplicationId = 0x5A495153;  // "ZIQS"
constexpr int kSchemaVersion = 1;

enum class ValueType : int { Int = 1, Float = 2, String = 3 };

constexpr const char* kCreateSchema = R"sql(
    CREATE TABLE entries (
        key   TEXT PRIMARY KEY NOT NULL,
        type  INTEGER NOT NULL CHECK (type IN (1, 2, 3)),
        value
    ) WITHOUT ROWID;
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

// Runs SQL that has no parameters and collects the first column of the first row, if any.
bool Exec(sqlite3* db, const char* sql, std::string* firstValue, std::string& error) {
    sqlite3_stmt* stmt = nullptr;
    const char* tail = sql;
    while (tail && *tail) {
        if (sqlite3_prepare_v2(db, tail, -1, &stmt, &tail) != SQLITE_OK) {
            error = sqlite3_errmsg(db);
            return false;
        }
        if (!stmt) continue;  // trailing whitespace
        int rc;
        bool first = true;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            if (first && firstValue) {
                const auto* text = sqlite3_column_text(stmt, 0);
                *firstValue = text ? reinterpret_cast<const char*>(text) : "";
            }
            first = false;
        }
        if (rc != SQLITE_DONE) {
            error = sqlite3_errmsg(db);
            sqlite3_finalize(stmt);
            return false;
        }
        sqlite3_finalize(stmt);
    }
    return true;
}

enum class OpenStatus { Ok, Unusable, Failed };

struct OpenResult {
    sqlite3* db = nullptr;
    OpenStatus status = OpenStatus::Failed;
    std::string reason;
};

bool IsDamageCode(int rc) {
    const int primary = rc & 0xFF;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Checks that an open database is either brand new (then lays out the schema, unless this is
// a read-only look) or ours.
OpenStatus CheckSchema(sqlite3* db, bool readOnly, std::string& reason) {
    std::string appId, version, objects;
    if (!Exec(db, "PRAGMA application_id", &appId, reason) ||
        !Exec(db, "PRAGMA user_version", &version, reason) ||
        !Exec(db, "SELECT count(*) FROM sqlite_schema", &objects, reason)) {
        return IsDamageCode(sqlite3_errcode(db)) ? OpenStatus::Unusable : OpenStatus::Failed;
    }
    if (appId == "0" && version == "0" && objects == "0") {
        if (readOnly) return OpenStatus::Ok;
        const std::string create = std::string("BEGIN;") + kCreateSchema +
                                   "PRAGMA application_id = " + ToText(kApplicationId) + ";" +
                                   "PRAGMA user_version = " + ToText(kSchemaVersion) + ";" +
                                   "COMMIT;";
        if (!Exec(db, create.c_str(), nullptr, reason)) {
            std::string ignored;
            Exec(db, "ROLLBACK", nullptr, ignored);
            return OpenStatus::Failed;
        }
        return OpenStatus::Ok;
    }
    if (appId != ToText(kApplicationId)) {
        reason = "not a settings store (foreign schema)";
        return OpenStatus::Unusable;
    }
    if (version != ToText(kSchemaVersion)) {
        reason = "unknown settings schema version " + version;
        return OpenStatus::Unusable;
    }
    // Our marks but a mangled table: the statements would fail on every call.
    std::string columns;
    if (!Exec(db,
              "SELECT group_concat(name, ',') FROM (SELECT name FROM pragma_table_info('entries') "
              "ORDER BY cid)",
              &columns, reason)) {
        return OpenStatus::Failed;
    }
    if (columns != "key,type,value") {
        reason = "settings table has unexpected columns '" + columns + "'";
        return OpenStatus::Unusable;
    }
    return OpenStatus::Ok;
}

// readOnly opens only to judge an existing file: a read-write connection would fold a journal
// left beside it into the file on close, changing a file that is about to be moved aside.
OpenResult OpenDatabase(const std::string& path, bool readOnly) {
    OpenResult r;
    const int access = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    const int flags = SQLITE_OPEN_NOMUTEX | access;
    int rc = sqlite3_open_v2(path.c_str(), &r.db, flags, nullptr);
    auto fail = [&](OpenStatus status) {
        sqlite3_close(r.db);
        r.db = nullptr;
        r.status = status;
        return r;
    };
    if (rc != SQLITE_OK) {
        r.reason = r.db ? sqlite3_errmsg(r.db) : sqlite3_errstr(rc);
        return fail(IsDamageCode(rc) ? OpenStatus::Unusable : OpenStatus::Failed);
    }
    sqlite3_extended_result_codes(r.db, 1);
    // Two stores on one file (a second process, a test) wait briefly instead of failing.
    sqlite3_busy_timeout(r.db, 2000);

    std::string check;
    if (!Exec(r.db, "PRAGMA quick_check", &check, r.reason)) {
        return fail(IsDamageCode(sqlite3_errcode(r.db)) ? OpenStatus::Unusable
                                                        : OpenStatus::Failed);
    }
    if (check != "ok") {
        r.reason = "integrity check failed: " + check;
        return fail(OpenStatus::Unusable);
    }
    r.status = CheckSchema(r.db, readOnly, r.reason);
    if (r.status != OpenStatus::Ok) return fail(r.status);
    if (readOnly) return r;

    std::string mode;
    if (!Exec(r.db, "PRAGMA journal_mode = WAL", &mode, r.reason) ||
        !Exec(r.db, "PRAGMA synchronous = FULL", nullptr, r.reason)) {
        return fail(OpenStatus::Failed);
    }
    return r;
}

// Renames the file and its journal files out of the way; returns the new name or empty.
std::filesystem::path MoveAside(const std::filesystem::path& path) {
    namespace fs = std::filesystem;
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
                             std::chrono::system_clock::now().time_since_epoch())
                             .count();
    fs::path target = path.string() + ".corrupt-" + ToText(seconds);
    std::error_code ec;
    for (int n = 1; fs::exists(target, ec); ++n) {
        target = path.string() + ".corrupt-" + ToText(seconds) + "." + ToText(n);
    }
    fs::rename(path, target, ec);
    if (ec) return {};
    // A stale journal left beside a fresh file would be replayed into it.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        const fs::path side = path.string() + suffix;
        if (fs::exists(side, ec)) {
            fs::rename(side, target.string() + suffix, ec);
            if (ec) fs::remove(side, ec);
        }
    }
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
    mutable std::mutex mutex;
    sqlite3_stmt* select = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;

    void Open();
    bool Prepare();
    void Finalize();
    void Close();
    void LogFailure(std::string_view what, std::string_view key) const;

    // Runs fn(stmt) on the row for key; returns false when there is none or the read failed.
    template <typename Fn>
    bool ReadRow(std::string_view key, Fn&& fn) const;
    void Write(std::string_view key, ValueType type, auto&& bindValue);
    bool BindKey(sqlite3_stmt* stmt, std::string_view key) const;
};

void KeyValueStore::Impl::Open() {
    const std::string name = path.string();
    if (name == ":memory:" || name.empty()) {
        OpenResult r = OpenDatabase(":memory:", false);
        db = r.db;
        if (db && !Prepare()) Close();
        if (!db) Debug::LogError("KeyValueStore: could not create an in-memory store");
        return;
    }

    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);

    OpenResult r;
    if (std::filesystem::exists(path, ec)) {
        r = OpenDatabase(name, true);
        if (r.status == OpenStatus::Ok) {
            sqlite3_close(r.db);
            r = OpenDatabase(name, false);
        }
    } else {
        r = OpenDatabase(name, false);
    }
    if (r.status == OpenStatus::Unusable) {
        const auto moved = MoveAside(path);
        if (moved.empty()) {
            Debug::LogError("KeyValueStore: settings file " + name + " is unusable (" + r.reason +
                            ") and could not be moved aside");
        } else {
            Debug::LogError("KeyValueStore: settings file " + name + " is unusable (" + r.reason +
                            "); moved to " + moved.string() + ", starting from defaults");
            r = OpenDatabase(name, false);
        }
    }
    if (r.status == OpenStatus::Ok) {
        db = r.db;
        persistent = true;
        if (Prepare()) return;
        r.reason = sqlite3_errmsg(db);
        Close();
    }

    Debug::LogError("KeyValueStore: cannot use settings file " + name + " (" + r.reason +
                    "); settings will not be kept after exit");
    persistent = false;
    r = OpenDatabase(":memory:", false);
    db = r.db;
    if (db && !Prepare()) Close();
    if (!db) Debug::LogError("KeyValueStore: could not create an in-memory store either");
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

void KeyValueStore::Impl::Write(std::string_view key, ValueType type, auto&& bindValue) {
    std::lock_guard lock(mutex);
    if (!upsert) return;
    StatementUse use{upsert};
    if (!BindKey(upsert, key) || sqlite3_bind_int(upsert, 2, static_cast<int>(type)) != SQLITE_OK ||
        bindValue(upsert) != SQLITE_OK || sqlite3_step(upsert) != SQLITE_DONE) {
        LogFailure("writing", key);
    }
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
    if (!stmt) return;
    StatementUse use{stmt};
    if (!impl_->BindKey(stmt, key) || sqlite3_step(stmt) != SQLITE_DONE) {
        impl_->LogFailure("deleting", key);
    }
}

void KeyValueStore::DeleteAll() {
    std::lock_guard lock(impl_->mutex);
    sqlite3_stmt* stmt = impl_->removeAll;
    if (!stmt) return;
    StatementUse use{stmt};
    if (sqlite3_step(stmt) != SQLITE_DONE) impl_->LogFailure("deleting", "*");
}

void KeyValueStore::Save() {
    std::lock_guard lock(impl_->mutex);
    if (!impl_->db || !impl_->persistent) return;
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
