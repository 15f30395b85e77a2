#pragma once
// A fresh data folder a test, with the store's file in it, for the settings-store tests.

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"

namespace engine::store_test {

namespace fs = std::filesystem;

inline std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class StoreFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        static std::atomic<int> counter{0};
        dir_ = fs::temp_directory_path() /
               ("zentrix-store-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        SetDataFolder(dir_);
        file_ = dir_ / "settings.db";
    }
    void TearDown() override {
        Debug::CloseFile();
        SetDataFolder({});
        std::error_code ec;
        // A case may have left the folder read-only.
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir_, ec);
    }

    // Names in the folder that contain `part`.
    std::vector<std::string> Leftovers(std::string_view part) const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(dir_)) {
            const std::string name = e.path().filename().string();
            if (name.find(part) != std::string::npos) out.push_back(name);
        }
        return out;
    }
    // The store files moved aside, without the journal files that went with them.
    std::vector<fs::path> MovedAside() const {
        std::vector<fs::path> out;
        for (const auto& name : Leftovers("settings.db.corrupt-")) {
            if (!name.ends_with("-wal") && !name.ends_with("-shm") && !name.ends_with("-journal"))
                out.push_back(dir_ / name);
        }
        return out;
    }

    fs::path dir_;
    fs::path file_;
};

}  // namespace engine::store_test
