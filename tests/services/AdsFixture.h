#pragma once
// The whole game with the ad stand-ins set as a test needs them: which formats fill, how the
// simulated player treats an ad, and settings written before the game reads them.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../shell/ShellCoreFixture.h"
#include "base/AppConfig.h"
#include "base/Prefs.h"
#include "engine/core/Paths.h"
#include "engine/data/TypeRegistry.h"
#include "game/GameMain.h"
#include "game/GameTypes.h"
#include "playthrough/LevelPlayFixture.h"
#include "services/AdsController.h"
#include "services/AppOpenAdManager.h"
#include "services/MaxAdsController.h"
#include "services/UserDetectController.h"
#include "shell/LevelManager.h"
#include "shell/MainController.h"
#include "support/GameHarness.h"

namespace ads_test {

using engine::sdk::SimulatedAdsConfig;
using Format = engine::sdk::SimulatedMediation::Format;

struct AdsSetup {
    std::function<void(SimulatedAdsConfig&)> ads;
    bool appOpen = false;
    bool throughLoading = false;
    int store = 3;
    nlohmann::json settings = nlohmann::json::object();
    std::function<void()> beforeStart = nullptr;
};

// Every format fills, answers in 1 s and shows for 5 s.
inline void AllFill(SimulatedAdsConfig& c) {
    for (engine::sdk::AdFormatKnobs* k : {&c.banner, &c.interstitial, &c.rewarded, &c.appOpen})
        k->fillRate = 1;
}

// The level-play fixture's set-up and harness, with the stand-ins and settings of AdsSetup.
class AdsTest : public level_play::LevelPlayTest {
protected:
    void TearDown() override {
        LevelPlayTest::TearDown();
        AppConfig::Reload();
    }

    void Start(AdsSetup s = {}) {
        if (game) {
            game.reset();
            shellcore_test::ResetStatics();
        }
        testing_support::GameHarness::Options o;
        o.adsConfig = [s](SimulatedAdsConfig& c) {
            c.initSeconds = 0.1;
            if (s.ads) s.ads(c);
        };
        o.appOpen = s.appOpen;
        o.start = [s](engine::World& w) {
            if (!s.settings.empty()) {
                std::ofstream(AppConfig::OverridePath()) << s.settings.dump();
            }
            AppConfig::Reload();
            Prefs::SetCurrentLevel(s.store);
            Prefs::SetUnlockedLevel(s.store);
            if (s.beforeStart) s.beforeStart();
            StartGame(w);
            if (!s.throughLoading) w.LoadSceneNow(1);
        };
        o.levelRoot = []() -> engine::GameObject* {
            return LevelManager::Instance ? LevelManager::Instance->levelGameObj.get() : nullptr;
        };
        game = std::make_unique<testing_support::GameHarness>(std::move(o));
    }

    AdsController& ads() { return *AdsController::instance; }
    MaxAdsController& max() { return *AdsController::instance->maxAdsController; }
    engine::sdk::SimulatedMediation& net() { return g().ads(); }
    UserDetectController& user() { return *UserDetectController::Instance; }

    // "kind:step" of every ad event so far, of one kind or all.
    std::vector<std::string> Steps(const std::string& kind = {}) const {
        std::vector<std::string> out;
        for (auto& e : game->events())
            if (e.name == "ad" && (kind.empty() || e.fields.value("kind", "") == kind))
                out.push_back(e.fields.value("kind", "") + ":" + e.fields.value("step", ""));
        return out;
    }
    int LogCount(const std::string& text) const {
        int n = 0;
        for (auto& l : game->log().lines()) n += l.text.find(text) != std::string::npos;
        return n;
    }
};

// Counts what the static ad events raise, filed under an object of its own.
struct EventCounter {
    engine::GameObject* owner = engine::GameObject::Create("EventCounter");
    std::vector<std::string> got;
    void Listen(AdsEvent& e, const std::string& name) {
        e.Subscribe(owner, [this, name] { got.push_back(name); });
    }
    int Count(const std::string& name) const {
        return static_cast<int>(std::count(got.begin(), got.end(), name));
    }
};

}  // namespace ads_test
