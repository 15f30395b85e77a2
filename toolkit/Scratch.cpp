/*
 * Turns the first touch into a stroke over the cover and reports it through four callbacks. Update
 * arms _selected when a touch begins on this object's collider, runs DragStep for each move while
 * armed, and disarms when the touch ends. DragStep places stamps and hides check objects as two
 * separate tests on the same point, then looks whether any check is left. Stamps depend on the
 * sizes taken by MeasureCover, so the cover must be measured, by Start or by Init, before a stroke
 * can leave a mark.
 */
#include "toolkit/Scratch.h"

#include <algorithm>

#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/Physics2D.h"
#include "toolkit/TouchInput.h"

void Scratch::Start() {
    if (isStartInitLstRenderers) MeasureCover();
}

void Scratch::Update() {
    // An open dialog stops all scratching, except on a surface that is flagged as belonging to a
    // dialog itself.
    if (touch_input::IsDialogShowing() && !inCollecionDialog) return;
    if (touch_input::FirstTouchIs(engine::TouchPhase::Began)) {
        if (auto point = touch_input::PointerWorld()) {
            // A ray of zero length reports the colliders lying at the point. All hits are
            // searched, so a collider overlapping this one does not keep the stroke from starting.
            for (const engine::RaycastHit2D& hit :
                 engine::Physics2D::RaycastAll(*point, engine::Vector2{0, 0})) {
                if (!hit) continue;
                engine::GameObject* go = hit.collider->gameObject();
                engine::Debug::Log(go->name);
                if (go->GetComponent<Scratch>() == this) {
                    _selected = true;
                    Raise(onBeginDrag, "onBeginDrag");
                    break;
                }
            }
        }
    }
    if (touch_input::FirstTouchIs(engine::TouchPhase::Moved) && _selected) DragStep();
    if (touch_input::FirstTouchEnded() && _selected) {
        _selected = false;
        Raise(onEndDrag, "onEndDrag");
    }
}

void Scratch::Init() {
    // The flag gives the measuring to either Start or Init: with it set, this call does nothing.
    if (!isStartInitLstRenderers) MeasureCover();
}

// Ends the stroke silently: with _selected false, Update raises no onEndDrag and ignores further
// moves until a new touch begins here.
void Scratch::CancelScratch() { _selected = false; }

void Scratch::MeasureCover() {
    widths.clear();
    heights.clear();
    for (const auto& renderer : lstRenderers) {
        const engine::Sprite* sprite = renderer ? renderer->sprite.get() : nullptr;
        if (!sprite) {
            // Kept as an empty rectangle so that the lists stay in step with the renderers.
            engine::Debug::LogWarning("Scratch on " + gameObject()->name +
                                      ": a cover renderer without a sprite");
            widths.push_back(0);
            heights.push_back(0);
            continue;
        }
        // Pixels over pixels per unit, times scale, gives world units: a sprite 200 pixels wide at
        // 100 per unit and scale 1.5 is 3 units wide.
        engine::Vector3 s = renderer->transform()->localScale();
        widths.push_back(s.x * sprite->width() / sprite->pixelsPerUnit);
        heights.push_back(s.y * sprite->height() / sprite->pixelsPerUnit);
    }
}

void Scratch::DragStep() {
    auto point = touch_input::PointerWorld();
    if (!point) return;
    engine::Vector2 p = *point;
    // From here on p is the shifted point, so stamps and check objects follow the dragged item's
    // offset and not the bare finger.
    if (dragObject && dragObject->enableOffset) p.y += dragObject->OffsetPosFinger();

    if (InsideCover(p) && !AlreadyCovered(p)) PlaceStamp(p);
    // A handler may destroy the surface at once; nothing of it is touched after that.
    const engine::Ref<Scratch> self = this;
    // Raised for every step that has a pointer position, whether or not a stamp was placed.
    Raise(onDrag, "onDrag");
    if (!self) return;

    for (const auto& check : objsBoxCheck) {
        if (!check || !check->gameObject()->activeInHierarchy()) continue;
        engine::Vector3 c = check->position();
        if (engine::Vector2::Distance({c.x, c.y}, p) <= radius)
            check->gameObject()->SetActive(false);
    }
    // A destroyed check, or one hidden through its parent, counts as done. An empty list has
    // nothing left either, so it is complete at the first move.
    bool anyLeft = std::any_of(objsBoxCheck.begin(), objsBoxCheck.end(), [](const auto& check) {
        return check && check->gameObject()->activeInHierarchy();
    });
    if (!anyLeft) Raise(onCompleteScratch, "onCompleteScratch");
}

bool Scratch::InsideCover(engine::Vector2 p) const {
    // The smallest of the three sizes bounds the index. Before any measuring the size lists are
    // empty, so no point is inside and no stamp is placed.
    const size_t n = std::min({widths.size(), heights.size(), lstRenderers.size()});
    for (size_t i = 0; i < n; ++i) {
        if (!lstRenderers[i]) continue;
        engine::Vector3 c = lstRenderers[i]->transform()->position();
        // Half the size on either side of the centre, edges included: centre x 2 and width 3
        // accept x from 0.5 to 3.5. Centres are read live but sizes are not, so a cover may move
        // freely, while a new scale or sprite needs measuring again.
        if (std::abs(p.x - c.x) <= widths[i] / 2 && std::abs(p.y - c.y) <= heights[i] / 2)
            return true;
    }
    return false;
}

bool Scratch::AlreadyCovered(engine::Vector2 p) const {
    int near = 0;
    for (engine::Collider2D* collider : engine::Physics2D::OverlapCircleAll(p, radiusInstantiate)) {
        engine::Vector3 c = collider->transform()->position();
        // One collider positioned near the point is tolerated; the second makes it covered. With a
        // radius of 0.3, positions 0.1 and 0.25 away block the stamp, while 0.1 and 0.35 do not.
        // The distance test drops large colliders that touch the circle but are positioned outside
        // it.
        if (engine::Vector2::Distance({c.x, c.y}, p) <= radiusInstantiate && ++near > 1)
            return true;
    }
    return false;
}

void Scratch::PlaceStamp(engine::Vector2 p) {
    if (!maskObj) {
        engine::Debug::LogWarning("Scratch on " + gameObject()->name + ": no mask template");
        return;
    }
    engine::GameObject* stamp = engine::Instantiate(maskObj.get(), transParent.get());
    stamp->transform()->SetPosition({p.x, p.y, 0});
    stamp->transform()->SetLocalScale({scale, scale, scale});
    lstCurrentPos.push_back(p);
}

void Scratch::Raise(const Callback& callback, const char* what) {
    // An unset callback is skipped, so handlers are optional; what names the event for the guard.
    if (callback) engine::Guarded(this, what, [&] { callback(this); });
}

void Scratch::Register(engine::TypeRegistry& r) {
    r.Add<Scratch>("Scratch")
        .Field("dragObject", &Scratch::dragObject)
        .Field("maskObj", &Scratch::maskObj)
        .Field("objsBoxCheck", &Scratch::objsBoxCheck)
        .Field("radius", &Scratch::radius)
        .Field("radiusInstantiate", &Scratch::radiusInstantiate)
        .Field("transParent", &Scratch::transParent)
        .Field("scale", &Scratch::scale)
        .Field("isStartInitLstRenderers", &Scratch::isStartInitLstRenderers)
        .Field("inCollecionDialog", &Scratch::inCollecionDialog)
        .Field("lstRenderers", &Scratch::lstRenderers)
        .Method("Init", &Scratch::Init)
        .Method("CancelScratch", &Scratch::CancelScratch);
}
