#pragma once
// A fresh game for each interface test: the play harness's world, data folder and input, every
// type registered, the tiny dialog templates under fixtures/data_root as the resource root, the
// dialog sorting layer, and no hooks left from an earlier test.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/Sound.h"
#include "engine/assets/AudioClip.h"
#include "engine/audio/AudioService.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Paths.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Screen.h"
#include "engine/render/SortingLayers.h"
#include "game/GameTypes.h"
#include "support/GameHarness.h"
#include "support/GameListeners.h"
#include "ui/DialogController.h"

namespace ui_test {

class UiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SetResourceRoot(std::string(ZENTRIX_SOURCE_DIR) + "/tests/ui/fixtures/data_root");
        RegisterGameTypes(engine::TypeRegistry::Instance());
        engine::SortingLayers::SetLayers({"Default", "UI2"});
        testing_support::ResetGameListeners();
        game = std::make_unique<testing_support::GameHarness>();
    }

    void TearDown() override {
        game.reset();
        testing_support::ResetGameListeners();
        engine::SortingLayers::SetLayers({"Default"});
        engine::Screen::Reset();
        engine::SetResourceRoot({});
    }

    void Frames(int n) { game->Frames(n); }
    void Wait(double seconds) { game->Wait(seconds); }

    // A sound player whose two slide clips the tests can hear.
    Sound* MakeSound() {
        for (const char* name : {"ui_slider_show", "ui_slider_hide"}) {
            auto clip = std::make_unique<engine::AudioClip>(name);
            clip->length = 0.2f;
            clips.push_back(std::move(clip));
        }
        auto* go = engine::GameObject::Create("Sound");
        auto* sound = go->AddComponent<Sound>();
        sound->audioSource = go->AddComponent<engine::AudioSource>();
        sound->ui_slider_show = clips[0].get();
        sound->ui_slider_hide = clips[1].get();
        return sound;
    }
    // Clip names played so far, in order.
    std::vector<std::string> Played() {
        auto& backend = static_cast<engine::NullAudioBackend&>(
            game->world().Service<engine::AudioService>().backend());
        std::vector<std::string> out;
        for (auto& call : backend.CallsOf("Play")) out.push_back(call.clip);
        return out;
    }

    std::unique_ptr<testing_support::GameHarness> game;
    std::vector<std::unique_ptr<engine::AudioClip>> clips;
};

}  // namespace ui_test
