#include "levels/Korvane/KorvaneFrame.h"

#include <utility>

#include "base/TweenControl.h"
#include "engine/core/World.h"
#include "levels/LevelEnd.h"

namespace Korvane {

void WinCall(float delay, float delayCallBack) {
    level_end::ShowState(engine::Vector3::zero, true, nullptr, delay, level_end::WinNow,
                         delayCallBack);
}

void Win(float delay, float delayCallBack) {
    level_end::BlockInput();
    WinCall(delay, delayCallBack);
}

bool GuardedWin(float delay, float delayCallBack) {
    if (!level_end::ShellReady()) return false;
    Win(delay, delayCallBack);
    return true;
}

void Unmask(engine::SpriteRenderer* renderer) {
    if (renderer) renderer->maskInteraction = engine::SpriteMaskInteraction::None;
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

void SetAllActive(const std::vector<engine::Ref<engine::GameObject>>& objects, bool active) {
    for (const auto& obj : objects) SetActive(obj, active);
}

void SpringBack(DragObject* tool) {
    if (tool) tool->ResetPosAndScale();
}

void SpringBackTool(Scratch* surface) {
    if (surface) SpringBack(surface->dragObject.get());
}

void DestroySurface(Scratch* surface) {
    if (surface) engine::Destroy(surface->gameObject());
}

void DelayCall(engine::Object* owner, engine::Transform* trans, float seconds,
               std::function<void()> action) {
    engine::Ref<engine::Object> alive(owner);
    TweenControl::GetInstance()->DelayCall(trans, seconds, [alive, action = std::move(action)] {
        if (alive && action) action();
    });
}

}  // namespace Korvane
