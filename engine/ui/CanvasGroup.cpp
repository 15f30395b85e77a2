/*
 * Combines the canvas groups at and above an object into one answer for pointer blocking,
 * interaction or alpha. The three queries share one upward walk and differ only in how they fold
 * the groups. Without groups the object blocks, allows interaction and is fully opaque.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

namespace {
// Visits the enabled groups that apply to the object, nearest first.
template <class F>
void ForEachGroup(const GameObject* go, F&& f) {
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
        bool stop = false;
        for (CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            f(*g);
            // Takes effect only after the whole object is visited, so other enabled groups beside
            // this one still count whatever their order.
            stop = stop || g->ignoreParentGroups;
        }
        if (stop) return;
    }
}
}  // namespace

bool CanvasGroup::BlocksRaycasts(const GameObject* go) {
    bool blocks = true;
    ForEachGroup(go, [&](const CanvasGroup& g) { blocks = blocks && g.blocksRaycasts; });
    return blocks;
}

bool CanvasGroup::AllowsInteraction(const GameObject* go) {
    bool on = true;
    ForEachGroup(go, [&](const CanvasGroup& g) { on = on && g.interactable; });
    return on;
}

float CanvasGroup::Alpha(const GameObject* go) {
    float a = 1;
    // Nested fades multiply: 0.5 inside 0.5 gives 0.25. Nothing is clamped here.
    ForEachGroup(go, [&](const CanvasGroup& g) { a *= g.alpha(); });
    return a;
}

void CanvasGroup::Register(TypeRegistry& r) {
    r.Add<CanvasGroup>("CanvasGroup")
        .Field("alpha", &CanvasGroup::_alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups)
        .Method("SetAlpha", &CanvasGroup::SetAlpha)
        .Method("SetInteractable", &CanvasGroup::SetInteractable)
        .Method("SetBlocksRaycasts", &CanvasGroup::SetBlocksRaycasts);
}

}  // namespace engine
