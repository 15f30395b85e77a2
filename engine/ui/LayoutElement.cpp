/*
 * Answers what size an object wants and which children a layout should handle, for the groups that
 * place them. Sizes come from a group or a graphic first and are then overridden by the layout
 * element's set values. While a layout settles, the reads made here are also noted with
 * LayoutRebuilder, which compares them later. Elements mark the layout dirty when they are
 * enabled, disabled or destroyed.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/core/GameObject.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiObject.h"

namespace engine {

Vector2 GraphicPreferredSize(const GameObject& go) {
    for (Graphic* g : go.GetComponents<Graphic>())
        if (g->enabled()) return g->preferredSize();
    return Vector2::zero;
}

LayoutSizes LayoutSizesOf(const RectTransform& rect) {
    LayoutSizes s;
    GameObject* go = rect.gameObject();
    LayoutGroup* group = go->GetComponent<LayoutGroup>();
    // An enabled group hides the object's graphic, which is then neither measured nor noted.
    if (group && group->enabled()) {
        s.preferred = group->PreferredSize();
    } else {
        s.preferred = GraphicPreferredSize(*go);
        LayoutRebuilder::NoteGraphicSize(rect, s.preferred);
    }
    if (auto* e = go->GetComponent<LayoutElement>()) {
        // Noted even when disabled: the settings include the enabled switch, so turning the
        // element on later shows up as a change.
        LayoutRebuilder::NoteElement(*e);
        if (e->enabled()) {
            // Zero counts as a set value; only negatives fall back to what was measured.
            auto pick = [](float v, float fallback) { return v >= 0 ? v : fallback; };
            s.min = {pick(e->minWidth, s.min.x), pick(e->minHeight, s.min.y)};
            s.preferred = {pick(e->preferredWidth, s.preferred.x),
                           pick(e->preferredHeight, s.preferred.y)};
            s.flexible = {pick(e->flexibleWidth, 0), pick(e->flexibleHeight, 0)};
        }
    }
    // The minimum wins over a smaller preferred size: preferred 50 with minimum 80 gives 80.
    s.preferred = Vector2::Max(s.preferred, s.min);
    return s;
}

std::vector<RectTransform*> LayoutChildrenOf(const RectTransform& rect) {
    std::vector<RectTransform*> out;
    out.reserve(rect.children().size());
    for (Transform* t : rect.children()) {
        auto* r = dynamic_cast<RectTransform*>(t);
        if (!r || !r->gameObject()->activeInHierarchy()) continue;
        auto* e = r->gameObject()->GetComponent<LayoutElement>();
        // Must come before the skip below, or clearing ignoreLayout on a left-out child would go
        // unnoticed.
        if (e) LayoutRebuilder::NoteElement(*e);
        if (e && e->enabled() && e->ignoreLayout) continue;
        out.push_back(r);
    }
    return out;
}

void MarkLayoutDirtyAt(const Component& c) {
    if (RectTransform* rt = RectOf(c.gameObject())) rt->MarkLayoutDirty();
}

LayoutSettings LayoutElement::Settings() const {
    LayoutSettings s;
    // The values are compared by position. A new field that affects layout has to be added here,
    // within the 16 slots of LayoutSettings, past which at() throws.
    s << (enabled() ? 1.0f : 0.0f) << (ignoreLayout ? 1.0f : 0.0f) << minWidth << minHeight
      << preferredWidth << preferredHeight << flexibleWidth << flexibleHeight;
    return s;
}

void LayoutElement::OnEnable() { MarkLayoutDirtyAt(*this); }
void LayoutElement::OnDisable() { MarkLayoutDirtyAt(*this); }
void LayoutElement::OnDestroy() { MarkLayoutDirtyAt(*this); }

void LayoutElement::Register(TypeRegistry& r) {
    r.Add<LayoutElement>("LayoutElement")
        .Field("ignoreLayout", &LayoutElement::ignoreLayout)
        .Field("minWidth", &LayoutElement::minWidth)
        .Field("minHeight", &LayoutElement::minHeight)
        .Field("preferredWidth", &LayoutElement::preferredWidth)
        .Field("preferredHeight", &LayoutElement::preferredHeight)
        .Field("flexibleWidth", &LayoutElement::flexibleWidth)
        .Field("flexibleHeight", &LayoutElement::flexibleHeight);
}

}  // namespace engine
