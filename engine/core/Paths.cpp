#include "engine/core/Paths.h"

#include "engine/core/Log.h"

#include <cstdlib>
#include <mutex>
#include <string>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

struct PathState {
    std::mutex mutex;
    fs::path dataOverride;
    fs::path resourceOverride;
    fs::path lastCreated;  // skip the filesystem once a folder is known to exist
};

PathState& State() {
    static PathState state;
    return state;
}

fs::path FromEnv(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') {
        return {};
    }
    return fs::path(value);
}

fs::path ResolveDataFolder(const fs::path& override) {
    if (!override.empty()) {
        return override;
    }
    if (fs::path dir = FromEnv("ZENTRIX_DATA_DIR"); !dir.empty()) {
        return dir;
    }
    if (fs::path xdg = FromEnv("XDG_DATA_HOME"); !xdg.empty()) {
        return xdg / "zentrix";
    }
    if (fs::path home = FromEnv("HOME"); !home.empty()) {
        return home / ".local" / "share" / "zentrix";
    }
    return fs::current_path() / "zentrix-data";
}

}  // namespace

fs::path DataFolder() {
    PathState& state = State();
    fs::path folder;
    {
        std::lock_guard lock(state.mutex);
        folder = ResolveDataFolder(state.dataOverride);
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
        return folder;
    }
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

fs::path ResourceRoot() {
    PathState& state = State();
    {
        std::lock_guard lock(state.mutex);
        if (!state.resourceOverride.empty()) {
            return state.resourceOverride;
        }
    }
    if (fs::path root = FromEnv("ZENTRIX_ROOT"); !root.empty()) {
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

}  // namespace engine
