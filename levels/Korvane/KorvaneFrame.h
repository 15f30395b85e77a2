#pragma once
// What the Korvane levels share: the win with its tick, the guarded win of the levels that also
// play without the shell, handlers that reach their driver only while it lives, the reveal of a
// masked picture, the spring-back of the rubbing tool and delayed steps that die with their level.
//
// Every driver wires itself in its Start by plain assignment, so its handler replaces whatever
// the field held: `scratch->onCompleteScratch = Korvane::Handler(this, &GamePlay::OnComplete);`
// and `dragObject->onEndDrag.Set(Korvane::Handler(this, &GamePlay::OnEndDrag));`. The scratch
// levels wire through WireTool or WireSurface.

#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"
#include "toolkit/DragObject.h"
#include "toolkit/Scratch.h"

namespace Korvane {

// The tick at the middle of the screen after `delay` seconds, then the shell's win
// `delayCallBack` seconds after it has come and gone. Input is left as it is.
void WinCall(float delay = 0, float delayCallBack = 0.5f);
// Input blocked, then WinCall: the standard win (the shell's win 1.9 s later).
void Win(float delay = 0, float delayCallBack = 0.5f);
// Win when the game manager and the end-of-level object are both there; nothing (false)
// otherwise, so the level's own ending plays alone.
bool GuardedWin(float delay = 0, float delayCallBack = 0.5f);

// A picture drawn only inside (or outside) masks, drawn everywhere from now on.
void Unmask(engine::SpriteRenderer* renderer);
// The object shown or hidden, when it is there.
void SetActive(const engine::Ref<engine::GameObject>& object, bool active);
// Every object of the list shown or hidden, in list order.
void SetAllActive(const std::vector<engine::Ref<engine::GameObject>>& objects, bool active);

// The tool back at its home position and scale, at once.
void SpringBack(DragObject* tool);
// The surface's own tool back home, when it has one.
void SpringBackTool(Scratch* surface);
// The scratch surface's object destroyed, so that it reports completion no more.
void DestroySurface(Scratch* surface);

// `action` after `seconds`, filed under `trans` in the tween service, skipped once `owner` is
// gone (a delayed step of a level that was left must not act on the next one).
void DelayCall(engine::Object* owner, engine::Transform* trans, float seconds,
               std::function<void()> action);

// A handler that calls `method` on `driver` while the driver lives, and does nothing after.
template <class Driver, class Arg>
std::function<void(Arg)> Handler(Driver* driver, void (Driver::*method)(Arg)) {
    engine::Ref<Driver> self(driver);
    return [self, method](Arg arg) {
        if (Driver* d = self.get()) (d->*method)(arg);
    };
}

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

}  // namespace Korvane
