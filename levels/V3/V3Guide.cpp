/*
 * Shows, hides and brings back the hand guide of a scratch level. The start shows it, the touch
 * handlers hide it, and a release counts the check points still active to decide whether it
 * returns. While the shell's IsShowGuide is set, it is neither shown at the start nor brought
 * back.
 */
#include "levels/V3/V3Guide.h"

#include "levels/LevelShell.h"
#include "levels/LevelSteps.h"

namespace V3 {

void ShowGuideAtStart(const engine::Ref<engine::GameObject>& guide) {
    level_steps::SetActive(guide, !level_shell::IsShowGuide());
}

void HideGuideOnTouch(engine::Script* driver, Scratch* surface, DragObject* tool,
                      const engine::Ref<engine::GameObject>& guide) {
    const engine::Ref<engine::Script> self(driver);
    auto hide = [self, guide] {
        if (self.get()) level_steps::SetActive(guide, false);
    };
    if (tool) tool->onDrag.Set([hide](DragObject*) { hide(); });
    if (surface) surface->onBeginDrag = [hide](Scratch*) { hide(); };
}

int ChecksLeft(const Scratch* surface) {
    if (!surface) return 0;
    int left = 0;
    for (const auto& check : surface->objsBoxCheck)
        if (check && check->gameObject()->activeInHierarchy()) ++left;
    return left;
}

// The bound is strict: with 10 points, 8 left bring the guide back and 7 do not. A cover without
// points gives 0 > 0, so the guide stays down.
bool GuideComesBack(const Scratch* surface, int countPoint, bool cleared) {
    if (cleared || level_shell::IsShowGuide()) return false;
    return ChecksLeft(surface) > 0.7 * countPoint;
}

void ReleaseGuided(DragObject* tool, const Scratch* surface, int countPoint, bool cleared,
                   const engine::Ref<engine::GameObject>& guide) {
    level_steps::SpringBack(tool);
    if (GuideComesBack(surface, countPoint, cleared)) level_steps::SetActive(guide, true);
}

}  // namespace V3
