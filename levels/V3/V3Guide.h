#pragma once
// The first-time guide of the tutorial scratch levels: a hand that shows how to rub the cover,
// up until the player has once cleared a guided cover. It hides as soon as the player works the
// tool or the cover, and comes back after a release while most of the cover is still on.

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "levels/LevelShell.h"
#include "levels/LevelSteps.h"
#include "toolkit/DragObject.h"
#include "toolkit/Scratch.h"

namespace V3 {

// Shown at the start unless a guided cover has been cleared before.
void ShowGuideAtStart(const engine::Ref<engine::GameObject>& guide);

// Every move of the tool and every stroke that begins on the surface hide the guide, for as long
// as `driver` lives. Plain assignment: the tool's move handler and the surface's stroke handler
// are replaced.
void HideGuideOnTouch(engine::Script* driver, Scratch* surface, DragObject* tool,
                      const engine::Ref<engine::GameObject>& guide);

// The check points of the surface still to be passed (none for a surface that is gone).
int ChecksLeft(const Scratch* surface);

// After a release: the guide comes back while no guided cover was ever cleared, this one is not
// cleared either, and more than 70 % of its `countPoint` check points are still to be passed
// (less than 30 % scratched away).
bool GuideComesBack(const Scratch* surface, int countPoint, bool cleared);

// A tutorial scratch level set up as it starts: the surface's completion goes to `complete`
// and the tool's release to `release` (both reach the driver only while it lives), the guide
// hides on touch and shows at the start, and the hint and pass buttons are hidden. Returns the
// cover's number of check points (its `countPoint`).
template <class Driver>
int StartGuidedScratch(Driver* driver, Scratch* surface, DragObject* tool,
                       const engine::Ref<engine::GameObject>& guide,
                       void (Driver::*complete)(Scratch*), void (Driver::*release)(DragObject*)) {
    if (surface) surface->onCompleteScratch = level_steps::Handler(driver, complete);
    if (tool) tool->onEndDrag.Set(level_steps::Handler(driver, release));
    HideGuideOnTouch(driver, surface, tool, guide);
    ShowGuideAtStart(guide);
    level_shell::HideHintAndPass();
    return surface ? static_cast<int>(surface->objsBoxCheck.size()) : 0;
}

// The tool let go: home at once, and the guide back when GuideComesBack says so (the surface is
// gone once the cover is cleared: nothing is counted then).
void ReleaseGuided(DragObject* tool, const Scratch* surface, int countPoint, bool cleared,
                   const engine::Ref<engine::GameObject>& guide);

}  // namespace V3
