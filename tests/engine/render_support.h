#pragma once
// Shared by the drawing tests: the main camera a frame is drawn through.

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/render/Camera.h"

namespace render_test {

// A camera tagged as the main one, clearing to black unless told otherwise.
inline engine::Camera* MainCamera(engine::Color background = engine::Color(0, 0, 0, 1)) {
    engine::GameObject* go = engine::GameObject::Create("Main Camera");
    go->tag = "MainCamera";
    auto* cam = go->AddComponent<engine::Camera>();
    cam->backgroundColor = background;
    return cam;
}

}  // namespace render_test
