#pragma once

// The stored-settings store: typed int, float and string values under text keys, kept in one
// SQLite file (DataFolder()/settings.db for the shared store).
//
// - Write-through: every Set/Delete commits on its own, so a crash or kill loses nothing.
//   Save() only folds the journal back into the main file.
// - Never throws. A file that is not a readable store is moved aside to
//   "<file>.corrupt-<unix seconds>", logged, and the store starts empty; if no file can be
//   made at all, it runs in memory. Failed reads return the caller's default.
// - A Get of a key stored with another type returns the default; a Set replaces the entry
//   whatever its previous type.
// - Instances are thread-safe.
//
// Game code uses the process-wide store through KeyValueStore::Shared(). Tests point it at a
// temporary file with ResetShared(path), or build their own KeyValueStore on a path.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class KeyValueStore {
public:
    // Opens (or creates) the store at path. Use ":memory:" for a store without a file.
    explicit KeyValueStore(std::filesystem::path path);
    ~KeyValueStore();

    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    void SetInt(std::string_view key, std::int32_t value);

    // NaN and infinities round-trip too.
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    void SetFloat(std::string_view key, float value);

    // Strings are byte strings: UTF-8 and embedded NULs are kept as given.
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Checkpoints the write-ahead journal into the main file. Values are already durable.
    void Save();

    // The file the store was opened at (the requested one, even if it fell back to memory).
    const std::filesystem::path& Path() const;
    // False when the file could not be used and the store lives in memory only.
    bool IsPersistent() const;

    // The process store, opened on first use at DataFolder()/settings.db.
    static KeyValueStore& Shared();
    // Replaces the process store with one at path. For tests and start-up only: references
    // from an earlier Shared() call dangle afterwards.
    static void ResetShared(const std::filesystem::path& path);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
