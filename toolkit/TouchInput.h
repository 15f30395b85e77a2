#pragma once
// The first touch and the pointer that follows it, as the toolkit's touch-polling components
// read them once per frame.

#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "ui/DialogController.h"

namespace touch_input {

inline bool FirstTouchIs(engine::TouchPhase phase) {
    return engine::Input::touchCount() > 0 && engine::Input::GetTouch(0).phase == phase;
}

// Ended or cancelled: a lifted finger and one the system took away both end the stroke.
inline bool FirstTouchEnded() {
    return engine::Input::touchCount() > 0 && engine::Input::GetTouch(0).ended();
}

// The pointer follows the first touch and stays where it was lifted.
inline engine::Vector2 PointerScreen() {
    engine::Vector3 p = engine::Input::mousePosition();
    return {p.x, p.y};
}

// The pointer in world space through the main camera; none without a camera.
inline std::optional<engine::Vector2> PointerWorld() {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) {
        engine::Debug::LogWarning("no main camera for the touch point");
        return std::nullopt;
    }
    engine::Vector2 s = PointerScreen();
    engine::Vector3 w = camera->ScreenToWorldPoint({s.x, s.y, 0});
    return engine::Vector2{w.x, w.y};
}

// A scene without a dialog controller still counts the collection screen.
inline bool IsDialogShowing() {
    if (DialogController* dc = DialogController::instance.get()) return dc->IsDialogShowing();
    return DialogController::CollectionDialogOpen();
}

}  // namespace touch_input
