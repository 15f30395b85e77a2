#pragma once
// A toolkit world with one tiny level object from tests/fixtures/toolkit and a first finger
// that lands on world points through the level's camera.

#include <string>

#include "engine/core/Math.h"
#include "engine/data/ObjectFile.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "support/GameListeners.h"
#include "tests/toolkit/ToolkitFixture.h"
#include "ui/DialogController.h"

namespace toolkit_test {

class TouchFixture : public ToolkitFixture {
protected:
    // Loads and wakes the fixture, then runs its first frame (Start).
    void LoadLevel(const std::string& file) {
        testing_support::ResetGameListeners();
        auto loaded = engine::LoadObjectFile(
            std::string(ZENTRIX_SOURCE_DIR) + "/tests/fixtures/toolkit/" + file,
            engine::FileShape::Template);
        ASSERT_TRUE(loaded.ok());
        level = engine::Instantiate(loaded.roots[0]);
        StepFrames(1);
    }
    void TearDown() override {
        testing_support::ResetGameListeners();
        ToolkitFixture::TearDown();
    }

    engine::GameObject* Obj(const std::string& path) {
        return level->transform()->Find(path)->gameObject();
    }

    // Pixels of a world point, so that a step lands exactly on it.
    engine::Vector2 Screen(engine::Vector2 world) {
        engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint({world.x, world.y, 0});
        return {s.x, s.y};
    }
    void Down(engine::Vector2 world) {
        engine::Input::source().TouchDown(0, Screen(world));
        StepFrames(1);
    }
    void Move(engine::Vector2 world) {
        engine::Input::source().TouchMove(0, Screen(world));
        StepFrames(1);
    }
    void Up() {
        engine::Input::source().TouchUp(0);
        StepFrames(1);
    }
    void Cancel() {
        engine::Input::source().TouchCancel(0);
        StepFrames(1);
    }

    engine::GameObject* level = nullptr;
};

}  // namespace toolkit_test
