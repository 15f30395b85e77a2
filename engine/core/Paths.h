#pragma once

#include <filesystem>

namespace engine {

// Where saves, caches and zentrix.log live: the SetDataFolder override, else $ZENTRIX_DATA_DIR,
// else $XDG_DATA_HOME/zentrix, else $HOME/.local/share/zentrix. Created on first use.
std::filesystem::path DataFolder();
// An empty path drops the override.
void SetDataFolder(const std::filesystem::path& folder);

// Folder holding resources/, scenes/ and assets/: the SetResourceRoot override, else
// $ZENTRIX_ROOT, else the source tree the engine was built from.
std::filesystem::path ResourceRoot();
// An empty path drops the override.
void SetResourceRoot(const std::filesystem::path& root);

}  // namespace engine
