#pragma once
// Small steps the levels of every series share: handlers and delayed steps that reach their
// level only while it lives, objects shown and hidden, the spring-back of a drag tool, the end of
// a scratch surface and the reveal of a masked picture.
//
// A level is left (Next, a reload, a pass) while its tweens and delays may still be running in
// the game-wide tween service; a step of the level that was left must not act on the next one.

#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/render/SpriteRenderer.h"
#include "toolkit/DragObject.h"
#include "toolkit/Scratch.h"

namespace level_steps {

// A handler that calls `method` on `driver` while the driver lives, and does nothing after.
template <class Driver, class Arg>
std::function<void(Arg)> Handler(Driver* driver, void (Driver::*method)(Arg)) {
    engine::Ref<Driver> self(driver);
    return [self, method](Arg arg) {
        if (Driver* d = self.get()) (d->*method)(arg);
    };
}
template <class Driver>
std::function<void()> Handler(Driver* driver, void (Driver::*method)()) {
    engine::Ref<Driver> self(driver);
    return [self, method] {
        if (Driver* d = self.get()) (d->*method)();
    };
}

// `action` after `seconds`, filed under `trans` in the tween service, skipped once `owner` is
// gone.
void DelayCall(engine::Object* owner, engine::Transform* trans, float seconds,
               std::function<void()> action);
// `task` after `delay` seconds of game time as a routine of `behaviour`: dropped when the
// behaviour is not active now, or is deactivated or destroyed before the time comes.
void Schedule(engine::Script* behaviour, float delay, std::function<void()> task);

// The object shown or hidden, when it is there.
void SetActive(const engine::Ref<engine::GameObject>& object, bool active);
// Every object of the list shown or hidden, in list order.
void SetAllActive(const std::vector<engine::Ref<engine::GameObject>>& objects, bool active);

// An item let out to be dragged: its MoveTrigger switched on, and the item moved under
// `parent` (when given) where it stands.
void FreeToDrag(engine::GameObject* item, engine::Transform* parent);

// A picture drawn only inside (or outside) masks, drawn everywhere from now on.
void Unmask(engine::SpriteRenderer* renderer);
// The tool back at its home position and scale, at once.
void SpringBack(DragObject* tool);
// The surface's own tool back home, when it has one.
void SpringBackTool(Scratch* surface);
// The scratch surface's object destroyed, so that it reports completion no more.
void DestroySurface(Scratch* surface);

// A scratch level wired by its tool: the surface's completion goes to `complete`, and the
// tool springs back home whenever it is let go.
template <class Driver>
void WireTool(Driver* driver, Scratch* surface, DragObject* tool,
              void (Driver::*complete)(Scratch*)) {
    if (surface) surface->onCompleteScratch = Handler(driver, complete);
    if (tool) tool->onEndDrag.Set(SpringBack);
}

// A scratch level wired by its surface: the completion goes to `complete`, and the end of each
// stroke on the surface springs the surface's tool back home.
template <class Driver>
void WireSurface(Driver* driver, Scratch* surface, void (Driver::*complete)(Scratch*)) {
    if (!surface) return;
    surface->onCompleteScratch = Handler(driver, complete);
    surface->onEndDrag = SpringBackTool;
}

}  // namespace level_steps
