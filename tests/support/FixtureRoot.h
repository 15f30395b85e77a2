/*
 * Builds a throwaway resource root in the temp folder that mirrors the source tree through
 * symbolic links and replaces chosen resources with fixture copies. The constructor links first
 * and copies second, and the destructor deletes the whole root. Whatever gets written must replace
 * a link and never go through it, since the far end is the source tree.
 */
#pragma once
// A resource root for tests and benchmarks: the source tree's data folders by link, with the
// shell's fixture level objects copied over them.

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>

namespace testing_support {

namespace fs = std::filesystem;

// A resource root: the source tree's folders by link, with fixture files copied over them.
class FixtureRoot {
public:
    FixtureRoot() {
        static std::atomic<int> counter{0};
        // Process id and counter together keep parallel test programs, and several roots within
        // one program, apart.
        _dir = fs::temp_directory_path() / ("zentrix-shellroot-" + std::to_string(::getpid()) +
                                            "-" + std::to_string(counter++));
        // An earlier process with the same id may have left a folder behind.
        fs::remove_all(_dir);
        const fs::path src = ZENTRIX_SOURCE_DIR;
        fs::create_directories(_dir / "resources");
        for (const char* top : {"scenes", "assets", "config"})
            if (fs::exists(src / top)) fs::create_directory_symlink(src / top, _dir / top);
        const fs::path fixtures = src / "tests/fixtures/shell/resources";
        for (auto& e : fs::directory_iterator(src / "resources")) {
            fs::path name = e.path().filename();
            // A folder that also has fixtures is made as a real directory with its files linked
            // one by one; were it a single link, the fixture copies below would land in the source
            // tree.
            if (e.is_directory() && fs::exists(fixtures / name)) {
                fs::create_directories(_dir / "resources" / name);
                for (auto& f : fs::recursive_directory_iterator(e.path())) {
                    fs::path rel = fs::relative(f.path(), e.path());
                    if (f.is_directory())
                        fs::create_directories(_dir / "resources" / name / rel);
                    else
                        fs::create_symlink(f.path(), _dir / "resources" / name / rel);
                }
            } else if (e.is_directory()) {
                fs::create_directory_symlink(e.path(), _dir / "resources" / name);
            } else {
                fs::create_symlink(e.path(), _dir / "resources" / name);
            }
        }
        for (auto& f : fs::recursive_directory_iterator(fixtures)) {
            fs::path to = _dir / "resources" / fs::relative(f.path(), fixtures);
            if (f.is_directory()) {
                fs::create_directories(to);
            } else {
                // The link has to go first: copy_file refuses a target that exists. Removing a
                // link leaves the file it points to.
                fs::remove(to);
                fs::copy_file(f.path(), to);
            }
        }
    }
    ~FixtureRoot() {
        std::error_code ec;
        // The error code form does not throw on file system errors, which matters in a destructor;
        // remove_all deletes links without following them.
        fs::remove_all(_dir, ec);
    }
    FixtureRoot(const FixtureRoot&) = delete;
    FixtureRoot& operator=(const FixtureRoot&) = delete;

    const fs::path& dir() const { return _dir; }
    // Replaces the level-mapping table of this root.
    void WriteMapping(const std::string& text) const {
        // Opening the link for writing would overwrite the source tree's own table, so the link is
        // removed and a real file takes its place.
        fs::remove(_dir / "resources/LevelMapping.csv");
        std::ofstream(_dir / "resources/LevelMapping.csv") << text;
    }

private:
    fs::path _dir;
};

}  // namespace testing_support
