#include "engine/ui/LayoutRebuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UiObject.h"

namespace engine {

namespace {
void FitUp(RectTransform& rt) {
    if (!rt.gameObject()->activeInHierarchy()) return;
    for (Transform* child : rt.children())
        if (auto* r = dynamic_cast<RectTransform*>(child)) FitUp(*r);
    for (ContentSizeFitter* f : rt.gameObject()->GetComponents<ContentSizeFitter>())
        if (f->enabled()) f->Fit();
}

void ArrangeDown(RectTransform& rt) {
    if (!rt.gameObject()->activeInHierarchy()) return;
    for (LayoutGroup* g : rt.gameObject()->GetComponents<LayoutGroup>())
        if (g->enabled()) g->Arrange();
    for (Transform* child : rt.children())
        if (auto* r = dynamic_cast<RectTransform*>(child)) ArrangeDown(*r);
}

bool HasLayout(const GameObject* go) {
    for (Component* c : go->Components()) {
        auto* b = dynamic_cast<Behaviour*>(c);
        if (b && b->enabled() &&
            (dynamic_cast<LayoutGroup*>(b) || dynamic_cast<ContentSizeFitter*>(b)))
            return true;
    }
    return false;
}
}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
    if (!IsAlive(root)) return;
    for (int pass = 0; pass < 2; ++pass) {
        FitUp(*root);
        ArrangeDown(*root);
    }
}

void LayoutRebuilder::RebuildIfOutermost(const Component& layout) {
    for (Transform* t = layout.transform()->parent(); t; t = t->parent())
        if (HasLayout(t->gameObject())) return;
    ForceRebuildLayoutImmediate(RectOf(layout.gameObject()));
}

}  // namespace engine
