/*
 * Works out where a program keeps its data, log and resources, trying overrides first, then
 * environment variables, then fallbacks. The settings sit in one mutex-guarded state, and paths
 * are resolved again on each call, so a changed variable takes effect. Folders are created and
 * Debug is called with the lock released, because the mutex is not recursive and logging may need
 * the data folder.
 */
#include "engine/core/Paths.h"

#include "engine/core/Log.h"

#include <cstdlib>
#include <mutex>
#include <string>
#include <string_view>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

struct PathState {
    std::mutex mutex;
    PathNames names;
    fs::path dataOverride;
    fs::path resourceOverride;
    fs::path lastCreated;  // skip the filesystem once a folder is known to exist
};

// Built on first call, so it is ready even for code that runs during static initialisation.
PathState& State() {
    static PathState state;
    return state;
}

// A variable that is set but empty counts as unset, so the caller moves on to its next choice.
fs::path FromEnv(const std::string& name) {
    if (name.empty()) {
        return {};
    }
    const char* value = std::getenv(name.c_str());
    if (value == nullptr || *value == '\0') {
        return {};
    }
    return fs::path(value);
}

// The caller holds the state lock, since both arguments refer into the shared state. With
// dataFolder "game", no override or variables and HOME=/home/u, the result is
// /home/u/.local/share/game; without HOME it is game-data under the current directory.
fs::path ResolveDataFolder(const fs::path& override, const PathNames& names) {
    if (!override.empty()) {
        return override;
    }
    if (fs::path dir = FromEnv(names.dataDirVariable); !dir.empty()) {
        return dir;
    }
    // Without a name of its own a program would share the user's data root with everyone.
    if (names.dataFolder.empty()) {
        return fs::current_path() / "data";
    }
    if (fs::path xdg = FromEnv("XDG_DATA_HOME"); !xdg.empty()) {
        return xdg / names.dataFolder;
    }
    if (fs::path home = FromEnv("HOME"); !home.empty()) {
        return home / ".local" / "share" / names.dataFolder;
    }
    return fs::current_path() / (names.dataFolder + "-data");
}

}  // namespace

fs::path DataFolder() {
    PathState& state = State();
    fs::path folder;
    {
        std::lock_guard lock(state.mutex);
        folder = ResolveDataFolder(state.dataOverride, state.names);
        if (folder == state.lastCreated) {
            return folder;
        }
    }
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) {
        // Logged after the lock is released: the log file lives in this folder.
        Debug::LogError("Paths",
                        "cannot create data folder " + folder.string() + ": " + error.message());
        // lastCreated stays unchanged, so the next call tries again.
        return folder;
    }
    // A setter may have run since the first lock. A stale folder stored here just fails the next
    // comparison, and the new one is then created.
    std::lock_guard lock(state.mutex);
    state.lastCreated = folder;
    return folder;
}

void SetDataFolder(const fs::path& folder) {
    {
        PathState& state = State();
        std::lock_guard lock(state.mutex);
        state.dataOverride = folder;
        state.lastCreated.clear();
    }
    Debug::CloseFile();
}

void SetPathNames(const PathNames& names) {
    {
        PathState& state = State();
        std::lock_guard lock(state.mutex);
        state.names = names;
        state.lastCreated.clear();
    }
    Debug::CloseFile();
    // Only the exact value "1" silences standard error; nothing here turns it back on.
    if (!names.logQuietVariable.empty()) {
        const char* quiet = std::getenv(names.logQuietVariable.c_str());
        if (quiet != nullptr && std::string_view(quiet) == "1") Debug::SetStderrEnabled(false);
    }
}

std::string LogFileName() {
    PathState& state = State();
    std::lock_guard lock(state.mutex);
    return state.names.logFile.empty() ? std::string("engine.log") : state.names.logFile;
}

fs::path ResourceRoot() {
    PathState& state = State();
    std::string rootVariable;
    {
        std::lock_guard lock(state.mutex);
        if (!state.resourceOverride.empty()) {
            return state.resourceOverride;
        }
        // Copied so that the environment is read after the lock is released.
        rootVariable = state.names.rootVariable;
    }
    if (fs::path root = FromEnv(rootVariable); !root.empty()) {
        return root;
    }
#ifdef ZENTRIX_SOURCE_DIR
    return fs::path(ZENTRIX_SOURCE_DIR);
#else
    return fs::current_path();
#endif
}

void SetResourceRoot(const fs::path& root) {
    PathState& state = State();
    std::lock_guard lock(state.mutex);
    state.resourceOverride = root;
}

fs::path TemporaryCacheFolder() {
    fs::path folder = DataFolder() / "cache";
    std::error_code error;
    // A failure does not throw, and the path is returned either way.
    fs::create_directories(folder, error);
    return folder;
}

}  // namespace engine
