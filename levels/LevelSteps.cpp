/*
 * Carries out the small steps that levels share; those that act on an object skip a missing one.
 * Delayed steps go two ways: DelayCall uses the tween service and checks its owner itself, while
 * Schedule leaves the task to Timer under a behaviour.
 */
#include "levels/LevelSteps.h"

#include <utility>

#include "base/Timer.h"
#include "base/TweenControl.h"
#include "engine/core/World.h"
#include "toolkit/MoveTrigger.h"

namespace level_steps {

void DelayCall(engine::Object* owner, engine::Transform* trans, float seconds,
               std::function<void()> action) {
    // A Ref, not the raw pointer, since the owner may be destroyed before the delay ends; with a
    // null owner the action never runs.
    engine::Ref<engine::Object> alive(owner);
    TweenControl::GetInstance()->DelayCall(trans, seconds, [alive, action = std::move(action)] {
        if (alive && action) action();
    });
}

void Schedule(engine::Script* behaviour, float delay, std::function<void()> task) {
    Timer::Schedule(behaviour, delay, std::move(task));
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

void SetAllActive(const std::vector<engine::Ref<engine::GameObject>>& objects, bool active) {
    for (const auto& obj : objects) SetActive(obj, active);
}

void FreeToDrag(engine::GameObject* item, engine::Transform* parent) {
    if (!item) return;
    if (auto* drag = item->GetComponent<MoveTrigger>()) drag->SetEnabled(true);
    // Passing true keeps the world position, so the item does not jump when its parent changes.
    if (parent) item->transform()->SetParent(parent, true);
}

void Unmask(engine::SpriteRenderer* renderer) {
    if (renderer) renderer->maskInteraction = engine::SpriteMaskInteraction::None;
}

void SpringBack(DragObject* tool) {
    if (tool) tool->ResetPosAndScale();
}

void SpringBackTool(Scratch* surface) {
    if (surface) SpringBack(surface->dragObject.get());
}

void DestroySurface(Scratch* surface) {
    // The whole object goes, with its other components, not just the Scratch.
    if (surface) engine::Destroy(surface->gameObject());
}

}  // namespace level_steps
