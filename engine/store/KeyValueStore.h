#pragma once

// The stored-settings store: typed int, float and string values under text keys, kept in one
// SQLite file (DataFolder()/settings.db for the shared store).
//
// - Write-through: every Set/Delete commits on its own, so a crash or kill loses nothing.
//   Save() only folds the journal back into the main file. WriteTogether() commits several
//   writes as one: all are kept or none.
// - Never throws. Opening lets SQLite finish what a killed run left (a journal to roll back,
//   a write-ahead journal to read), so a file that is merely unfinished is used as it is.
// - A file that is not a readable store (damaged, another program's, a newer layout) is moved
//   aside with its journal files to "<file>.corrupt-<unix seconds>", as it was found, logged,
//   and the store starts empty.
// - A file that can be read but not written (read-only folder or file, full disk) is served
//   read-only: one error line names it, writes do nothing and log nothing, IsPersistent() is
//   false. A write that fails on a writable file is logged; when the cause lasts (a full
//   disk), the failures after it stay quiet until a write succeeds again.
// - Anything but a regular file (or a link to one) at the path or its journal paths, such as
//   a named pipe, folder, device or socket, is refused with one error line, as is a file that
//   cannot be made or read at all: the store then runs in memory for the session.
// - Several processes may open one file, even a new one, at once: opening waits for the
//   others (a few seconds at most) instead of failing.
// - Failed reads return the caller's default.
// - A Get of a key stored with another type returns the default; a Set replaces the entry
//   whatever its previous type.
// - Instances are thread-safe.
//
// Game code uses the process-wide store through KeyValueStore::Shared(). Tests point it at a
// temporary file with ResetShared(path), or build their own KeyValueStore on a path.

#include <cstdint>
#include <filesystem>
#include <functional>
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

    // Runs writes (Set*/Delete* calls on this store) as one transaction, so the values of one
    // step are kept together:
    //
    //     settings.WriteTogether([&] {
    //         settings.SetInt("level", 12);
    //         settings.SetInt("coins", 340);
    //     });
    //
    // True when every write was committed. If a write inside or the commit fails (a full
    // disk), none of them is kept, later writes of the call are skipped, an error line is
    // logged and false is returned. Nested calls fold into the outermost one: their result
    // says whether the batch is still whole, and only the outermost commits. Reads inside see
    // the batch's writes; calls of other threads on this store wait until it ends. A store
    // served read-only returns false (its writes do nothing). An exception from writes undoes
    // the batch and is passed on.
    bool WriteTogether(const std::function<void()>& writes);

    // Checkpoints the write-ahead journal into the main file. Values are already durable.
    void Save();

    // The file the store was opened at (the requested one, even if it fell back to memory).
    const std::filesystem::path& Path() const;
    // False when changes are not kept after exit: the store lives in memory only, or serves
    // a file it cannot write.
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
