/*
 * Decides when a layout subtree must be rebuilt and runs the rebuild. A layout component's request
 * stops early if its subtree is settled or an enabled layout sits above it; otherwise two passes
 * run, and the second records what it reads. That record is kept per world under the root's
 * instance id and compared on later requests. The recording goes through one static pointer, which
 * the layout code reaches by way of the note functions.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UiObject.h"

namespace engine {

namespace {

// What a settled layout read that no rectangle reports when it changes.
struct LayoutRecord {
    template <class T>
    struct Kept {
        Ref<T> component;
        LayoutSettings settings;
    };
    struct Order {
        Ref<RectTransform> group;
        // Kept only to compare with the current list: the pointers may outlive their objects and
        // must not be dereferenced.
        std::vector<Transform*> children;
    };
    struct Measure {
        Ref<RectTransform> rect;
        Vector2 size;
    };

    Ref<RectTransform> root;
    bool settled = false;
    std::vector<Kept<LayoutGroup>> groups;
    std::vector<Kept<ContentSizeFitter>> fitters;
    std::vector<Kept<LayoutElement>> elements;
    std::vector<Order> orders;
    std::vector<Measure> graphics;

    bool Changed() const {
        auto altered = [](const auto& kept) {
            // A reference that has gone empty counts as a change, since the layout read something
            // that no longer exists.
            for (auto& k : kept)
                if (!k.component || k.component->Settings() != k.settings) return true;
            return false;
        };
        if (altered(groups) || altered(fitters) || altered(elements)) return true;
        for (auto& o : orders)
            if (!o.group || o.group->children() != o.children) return true;
        for (auto& m : graphics) {
            if (!m.rect) return true;
            // Measures again through the same function as the original read, so that equal content
            // gives equal numbers.
            Vector2 now = GraphicPreferredSize(*m.rect->gameObject());
            if (now.x != m.size.x || now.y != m.size.y) return true;
        }
        return false;
    }
};

// The records of a world's settled layouts, by their root rectangle.
struct LayoutRecords {
    std::unordered_map<uint64_t, LayoutRecord> byRoot;
};

// Null except while a Noting object lives, which makes the note functions do nothing outside the
// recorded pass.
LayoutRecord* s_noting = nullptr;
long s_rebuilds = 0;

// Notes the reads into `record` for as long as it lives.
class Noting {
public:
    // Remembers the previous target, so a nested recording hands back to the outer one when it
    // ends.
    explicit Noting(LayoutRecord& record) : _previous(s_noting) { s_noting = &record; }
    ~Noting() { s_noting = _previous; }
    Noting(const Noting&) = delete;
    Noting& operator=(const Noting&) = delete;

private:
    LayoutRecord* _previous;
};

void FitUp(RectTransform& rt) {
    if (!rt.gameObject()->activeInHierarchy()) return;
    // Children come first because a parent's fitter may measure sizes that theirs have just set.
    for (Transform* child : rt.children())
        if (auto* r = dynamic_cast<RectTransform*>(child)) FitUp(*r);
    for (ContentSizeFitter* f : rt.gameObject()->GetComponents<ContentSizeFitter>())
        if (f->enabled()) {
            if (s_noting) s_noting->fitters.push_back({f, f->Settings()});
            f->Fit();
        }
}

void ArrangeDown(RectTransform& rt) {
    if (!rt.gameObject()->activeInHierarchy()) return;
    for (LayoutGroup* g : rt.gameObject()->GetComponents<LayoutGroup>())
        if (g->enabled()) {
            if (s_noting) {
                // Settings and child order are noted before arranging, as the state this
                // arrangement is based on.
                s_noting->groups.push_back({g, g->Settings()});
                s_noting->orders.push_back({&rt, rt.children()});
            }
            g->Arrange();
        }
    // Runs after this object's groups have sized the children, so inner groups arrange within
    // their new rectangles.
    for (Transform* child : rt.children())
        if (auto* r = dynamic_cast<RectTransform*>(child)) ArrangeDown(*r);
}

void Pass(RectTransform& root) {
    FitUp(root);
    ArrangeDown(root);
}

bool HasLayout(const GameObject* go) {
    for (Component* c : go->Components()) {
        auto* b = dynamic_cast<Behaviour*>(c);
        // A disabled layout does not count, so it cannot keep a layout below it from rebuilding
        // itself.
        if (b && b->enabled() &&
            (dynamic_cast<LayoutGroup*>(b) || dynamic_cast<ContentSizeFitter*>(b)))
            return true;
    }
    return false;
}

// Nothing the subtree's layout reads has changed since it last settled there.
bool Settled(const RectTransform& root) {
    // The dirty flag is the cheap test; comparing the whole record comes last.
    if (root.layoutDirty()) return false;
    const auto& records = World::Current().Service<LayoutRecords>().byRoot;
    auto it = records.find(root.GetInstanceID());
    return it != records.end() && it->second.settled && !it->second.Changed();
}

// Rebuilds the subtree, keeping what it read to tell later whether it must again.
void Settle(RectTransform& root) {
    ++s_rebuilds;
    // This pass runs unrecorded and applies pending changes. Clearing the flag after it means that
    // only movement in the second pass counts against being settled.
    Pass(root);
    // The second pass marks the root again if it still moves anything.
    root.ClearLayoutDirty();
    auto& records = World::Current().Service<LayoutRecords>().byRoot;
    LayoutRecord& record = records[root.GetInstanceID()];
    // Starts from an empty record, or the notes of earlier rebuilds would pile up and compare as
    // changed.
    record = LayoutRecord{};
    {
        Noting noting(record);
        Pass(root);
    }
    // Must be set before the cleanup below, which erases records with an empty root and would
    // otherwise drop this one too.
    record.root = &root;
    record.settled = !root.layoutDirty();
    std::erase_if(records, [](const auto& entry) { return !entry.second.root; });
}

}  // namespace

// Runs both passes whatever the dirty flag says and leaves flag and record alone, so the next late
// update still judges for itself. Counts as one rebuild.
void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
    if (!IsAlive(root)) return;
    ++s_rebuilds;
    Pass(*root);
    Pass(*root);
}

void LayoutRebuilder::RebuildIfOutermost(const Component& layout) {
    RectTransform* root = RectOf(layout.gameObject());
    // A settled subtree has nothing to do whether it is outermost or not: ask that first.
    if (!IsAlive(root) || Settled(*root)) return;
    // Looks at all ancestors, not just the parent, since a pass from a higher root also walks down
    // through objects without a layout.
    for (Transform* t = layout.transform()->parent(); t; t = t->parent())
        if (HasLayout(t->gameObject())) return;
    Settle(*root);
}

long LayoutRebuilder::rebuildCount() { return s_rebuilds; }

void LayoutRebuilder::NoteElement(const LayoutElement& element) {
    // The const is cast away only so that the record can hold a reference to the element.
    if (s_noting)
        s_noting->elements.push_back({const_cast<LayoutElement*>(&element), element.Settings()});
}

void LayoutRebuilder::NoteGraphicSize(const RectTransform& rect, Vector2 size) {
    if (s_noting) s_noting->graphics.push_back({const_cast<RectTransform*>(&rect), size});
}

}  // namespace engine
