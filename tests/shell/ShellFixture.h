#pragma once
// A fresh install for each test: its own data folder and settings file, its own world, the
// shipped config, a fixed clock and no back office.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "base/AppConfig.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "engine/time/Clock.h"
#include "support/GameListeners.h"

namespace shell_test {

namespace fs = std::filesystem;

class ShellFixture : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dataDir = fs::temp_directory_path() /
                  ("zentrix-shell-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(dataDir);
        fs::create_directories(dataDir);
        engine::SetDataFolder(dataDir);
        engine::KeyValueStore::ResetShared(StorePath());
        AppConfig::Reload();
        testing_support::ResetGameListeners();
        world = std::make_unique<engine::World>();
        world->SetFixedFrameTime(1.0 / 60);
    }

    void TearDown() override {
        world.reset();
        testing_support::ResetGameListeners();
        engine::KeyValueStore::ResetShared(":memory:");
        engine::Debug::CloseFile();
        engine::SetDataFolder({});
        AppConfig::Reload();
        std::error_code ignored;
        fs::remove_all(dataDir, ignored);
    }

    fs::path StorePath() const { return dataDir / "settings.db"; }

    // Closes and opens the settings file again, as a new start of the game does.
    void ReopenStore() { engine::KeyValueStore::ResetShared(StorePath()); }

    // Overrides settings of the shipped config for this install.
    void WriteOverride(const std::string& json) {
        std::ofstream(dataDir / "settings.json") << json;
        AppConfig::Reload();
    }

    void StepFrames(int n) {
        for (int i = 0; i < n; ++i) world->Step();
    }
    void StepSeconds(double seconds) { StepFrames(static_cast<int>(seconds * 60 + 0.5)); }

    fs::path dataDir;
    std::unique_ptr<engine::World> world;
};

// The local clock stands at `local` (UTC offset `offset`) until moved.
struct FixedLocalClock {
    explicit FixedLocalClock(engine::DateTime local, engine::TimeSpan offset = {})
        : clock(std::make_shared<engine::FixedClock>(
              engine::DateTime(local.Ticks() - offset.ticks, engine::DateTimeKind::Utc), offset)),
          scope(clock) {}
    void Advance(double seconds) { clock->Advance(engine::TimeSpan::FromSeconds(seconds)); }

    std::shared_ptr<engine::FixedClock> clock;
    engine::ScopedClock scope;
};

}  // namespace shell_test
