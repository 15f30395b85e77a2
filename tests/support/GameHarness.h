#pragma once
// Plays the game in a test as a player would: a world at a fixed frame time, a temporary data
// folder, a fixed device clock, a seeded random generator and silent audio; touches and sensors
// go in through the input source, and events, log lines and stored settings come out.

#include <filesystem>
#include <functional>
#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/app/GameEvents.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/sdk/ReviewFlow.h"
#include "engine/sdk/SimulatedAds.h"
#include "engine/time/Clock.h"
#include "engine/time/DateTime.h"

namespace testing_support {

class GameHarness {
public:
    struct Options {
        uint32_t seed = 1;
        engine::DateTime clock{2026, 12, 27, 10, 0, 0, engine::DateTimeKind::Utc};
        // Called after the world exists; starts the game (or builds a fixture).
        std::function<void(engine::World&)> start;
        // The level object on screen, searched first by selectors.
        std::function<engine::GameObject*()> levelRoot;
        // The ad stand-ins of the run: no ad fills unless a test says so here (or later
        // through ads()); the app-open network is there only when asked for.
        std::function<void(engine::sdk::SimulatedAdsConfig&)> adsConfig;
        bool appOpen = false;
        // Every rewarded video asked for is there and watched at once (`--videos grant`).
        bool grantVideos = false;
    };

    GameHarness();
    explicit GameHarness(Options options);
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    // Starts the game again as `zentrix --level S --level-object PATH` starts it: a fresh world
    // (the data folder, clock and seed stay) with those startup values, then Options::start.
    // Events and log lines begin anew. The values stay until the harness goes.
    void StartAtLevelObject(const std::string& path, int storeLevel = 1);

    engine::World& world() { return *_world; }
    // The scripted ad networks (the app-open one only with Options::appOpen).
    engine::sdk::SimulatedMediation& ads();
    engine::sdk::SimulatedAppOpen* appOpen();
    // The store's review flow: every ticket request fails ("NoStoreOnDevice") unless a test
    // queues answers.
    engine::sdk::SimulatedReviewFlow& review();
    const std::filesystem::path& dataFolder() const { return _dataFolder; }

    // Time.
    void Frames(int n = 1);
    void Wait(double seconds);
    // Steps until the event comes (true) or the timeout passes (false).
    bool WaitFor(const std::string& event, double timeout = 10);

    // Fingers and sensors; a selector is as in play scripts ("Foods/Apple", "name:X", "tag:X",
    // "type:T", "text:X") or screen pixels. False (with `failure()`) when it found nothing.
    bool Tap(const nlohmann::json& selector);
    bool Press(const nlohmann::json& selector);
    bool Release(const nlohmann::json& selector);
    bool Drag(const nlohmann::json& selector, const nlohmann::json& to, double duration = 0.5);
    bool Swipe(const nlohmann::json& selector, const std::string& dir, double distance = 300,
               double duration = 0.2);
    bool Pinch(const nlohmann::json& selector, double scale, double duration = 0.6);
    bool Hold(const nlohmann::json& selector, double duration);
    void Accel(float x, float y, float z);
    void TiltLeft() { Accel(-0.9f, 0, -0.2f); }
    void TiltRight() { Accel(0.9f, 0, -0.2f); }
    void FaceDown() { Accel(0, 0, 0.9f); }
    void UpsideDown() { Accel(0, 0.9f, 0); }
    void Upright() { Accel(0, -0.9f, 0); }
    void FaceUp() { Accel(0, 0, -1); }
    void Shake(double seconds = 0.5);
    void Key(const std::string& name);
    // Runs one play-script line as the headless runner would.
    bool Do(const nlohmann::json& step);
    // Runs a whole play script (JSON lines) as the headless runner would; false with
    // `failure()` naming the line when a step fails.
    bool Play(std::istream& script);
    bool PlayFile(const std::filesystem::path& file);
    const std::string& failure() const { return _failure; }

    // What came out.
    const std::vector<engine::GameEventRecord>& events() const;
    int Count(const std::string& event) const;
    bool Saw(const std::string& event) const { return Count(event) > 0; }
    bool Logged(const std::string& text) const { return _log.Contains(text); }
    const engine::LogCapture& log() const { return _log; }
    engine::GameObject* Find(const std::string& selector);

private:
    Options _options;
    std::filesystem::path _dataFolder;
    engine::LogCapture _log;
    std::unique_ptr<engine::ScopedClock> _clock;
    std::unique_ptr<engine::RandomScope> _random;
    std::unique_ptr<engine::World> _world;
    std::string _failure;

    void MakeWorld();
    void InstallAds();
};

}  // namespace testing_support
