#pragma once
// A fresh world for each toolkit test: fixed 1/60 s frames, the toolkit's types registered, no
// outside systems hooked in, and a new tween service.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "base/TweenControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "support/GameListeners.h"
#include "toolkit/ToolkitTypes.h"

namespace toolkit_test {

constexpr int kFps = 60;

class ToolkitFixture : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterToolkitTypes(engine::TypeRegistry::Instance());
        testing_support::ResetGameListeners();
        world = std::make_unique<engine::World>();
        world->SetFixedFrameTime(1.0 / kFps);
        tc = TweenControl::GetInstance();
        // Frame time is zero before the first frame; motions that step in the call need one.
        StepFrames(1);
    }

    void TearDown() override {
        world.reset();
        testing_support::ResetGameListeners();
    }

    void StepFrames(int n) {
        for (int i = 0; i < n; ++i) world->Step();
    }
    void StepSeconds(double seconds) { StepFrames(static_cast<int>(std::lround(seconds * kFps))); }

    engine::GameObject* Make(const std::string& name = "Item") {
        return engine::GameObject::Create(name);
    }

    std::unique_ptr<engine::World> world;
    TweenControl* tc = nullptr;
};

inline bool Near(engine::Vector3 a, engine::Vector3 b, float tolerance = 1e-3f) {
    return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance &&
           std::fabs(a.z - b.z) <= tolerance;
}

}  // namespace toolkit_test
