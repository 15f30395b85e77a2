/*
 * Places canvases on screen and answers which canvas an object belongs to. Each lookup walks up
 * the transform parents afresh, with nothing cached, so reparenting or disabling a canvas takes
 * effect at the next call. Render mode, event camera and scale come from the root canvas, while
 * sorting stops at the nearest override. The draw order is a depth-first walk from one canvas that
 * leaves out nested canvases sorting on their own.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiObject.h"

namespace engine {

namespace {
bool IsOn(const Canvas* c) { return c && c->enabled() && c->gameObject()->activeInHierarchy(); }
}  // namespace

Canvas* Canvas::Of(const GameObject* go) {
    // Starts at the object itself, so a canvas finds itself here; callers that want the one above
    // must pass the parent. Disabled canvases are skipped and the walk goes on upward.
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
        for (Canvas* c : t->gameObject()->GetComponents<Canvas>())
            if (c->enabled()) return c;
    return nullptr;
}

const Camera* Canvas::EventCameraFor(const GameObject* go) {
    const Canvas* c = Of(go);
    return c ? c->eventCamera() : nullptr;
}

bool Canvas::isRootCanvas() const {
    Transform* p = transform()->parent();
    // Only enabled canvases above count, so a nested canvas becomes a root when all those above it
    // are disabled.
    return !p || !Of(p->gameObject());
}

Canvas* Canvas::rootCanvas() const {
    // Not being a root means there is a parent with an enabled canvas above, so neither the parent
    // nor the result of Of is null inside the loop.
    const Canvas* c = this;
    while (!c->isRootCanvas()) c = Of(c->transform()->parent()->gameObject());
    return const_cast<Canvas*>(c);
}

const Canvas* Canvas::sortingCanvas() const {
    const Canvas* c = this;
    while (!c->isRootCanvas() && !c->overrideSorting)
        c = Of(c->transform()->parent()->gameObject());
    return c;
}

RenderMode Canvas::effectiveRenderMode() const {
    const Canvas* root = rootCanvas();
    if (root->renderMode == RenderMode::ScreenSpaceCamera && !root->worldCamera)
        return RenderMode::ScreenSpaceOverlay;
    return root->renderMode;
}

const Camera* Canvas::eventCamera() const {
    const Canvas* root = rootCanvas();
    switch (effectiveRenderMode()) {
        case RenderMode::ScreenSpaceOverlay:
            return nullptr;
        case RenderMode::ScreenSpaceCamera:
            return root->worldCamera.get();
        case RenderMode::WorldSpace:
            return root->worldCamera ? root->worldCamera.get() : Camera::main();
    }
    return nullptr;
}

float Canvas::scaleFactor() const {
    const Canvas* root = rootCanvas();
    auto* scaler = root->GetComponent<CanvasScaler>();
    // World space canvases keep their own size, so a scaler has no effect on them.
    if (!scaler || !scaler->enabled() || root->renderMode == RenderMode::WorldSpace) return 1;
    float s = scaler->ComputeScaleFactor(
        {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())});
    // Callers divide by this, so a zero, negative or NaN result becomes 1.
    return s > 0 ? s : 1;
}

void Canvas::UpdatePlacement() {
    if (!isRootCanvas() || renderMode == RenderMode::WorldSpace) return;
    RectTransform* rt = RectOf(gameObject());
    if (!rt) return;
    float s = scaleFactor();
    Vector2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    // The position set below is the centre of the screen or view, so the pivot has to be the
    // centre as well.
    if (rt->pivot() != Vector2(0.5f, 0.5f)) rt->SetPivot({0.5f, 0.5f});
    // Size times scale covers the screen: at 1080x1920 with a factor of 2 the rectangle is 540x960
    // units.
    rt->SetSizeDelta(screen / s);

    Vector3 position{screen.x / 2, screen.y / 2, 0};
    Quaternion rotation = Quaternion::identity;
    float unit = s;
    const Camera* cam =
        effectiveRenderMode() == RenderMode::ScreenSpaceCamera ? worldCamera.get() : nullptr;
    if (cam) {
        const Transform* ct = cam->transform();
        position = ct->position() + ct->forward() * planeDistance;
        rotation = ct->rotation();
        // Height of the camera's view at the canvas plane; in perspective it grows with
        // planeDistance.
        float viewHeight =
            cam->orthographic
                ? 2 * cam->orthographicSize
                : 2 * planeDistance * std::tan(cam->fieldOfView * 0.5f * Mathf::Deg2Rad);
        // Makes the rectangle's height, screen.y / s, fill the view. With a view 10 high, a screen
        // of 1000 and s = 2, the unit is 0.02 and 500 units span 10.
        unit = viewHeight * s / screen.y;
    }
    if (rt->position() != position) rt->SetPosition(position);
    if (rt->rotation() != rotation) rt->SetRotation(rotation);
    if (rt->localScale() != Vector3(unit, unit, unit)) rt->SetLocalScale({unit, unit, unit});
}

std::vector<GameObject*> Canvas::ObjectsInDrawOrder() const {
    std::vector<GameObject*> out;
    auto visit = [&](auto&& self, GameObject* go) -> void {
        // An inactive object takes its whole subtree out of the list.
        if (!go->activeInHierarchy()) return;
        // The starting canvas is exempt, otherwise an overriding canvas would list nothing of its
        // own.
        if (go != gameObject())
            for (Canvas* c : go->GetComponents<Canvas>())
                if (c->enabled() && c->overrideSorting) return;
        out.push_back(go);
        Transform* t = go->transform();
        for (int i = 0; i < t->childCount(); ++i) self(self, t->GetChild(i)->gameObject());
    };
    visit(visit, gameObject());
    return out;
}

std::vector<Graphic*> Canvas::GraphicsInDrawOrder() const {
    std::vector<Graphic*> out;
    for (GameObject* go : ObjectsInDrawOrder())
        for (Graphic* g : go->GetComponents<Graphic>())
            if (g->isActiveAndEnabled()) out.push_back(g);
    return out;
}

std::vector<Canvas*> Canvas::SortingCanvases() {
    std::vector<Canvas*> out;
    if (!World::HasCurrent()) return out;
    // A canvas that is its own sorting canvas is a root or an override; the others are already
    // drawn by one of those.
    for (Canvas* c : World::Current().FindObjectsOfType<Canvas>())
        if (IsOn(c) && c->sortingCanvas() == c) out.push_back(c);
    return out;
}

void Canvas::Register(TypeRegistry& r) {
    r.Enum<RenderMode>("RenderMode",
                       {{"ScreenSpaceOverlay", 0}, {"ScreenSpaceCamera", 1}, {"WorldSpace", 2}});
    r.Add<Canvas>("Canvas")
        .Field("renderMode", &Canvas::renderMode)
        .Field("worldCamera", &Canvas::worldCamera)
        .Field("planeDistance", &Canvas::planeDistance)
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("sortingLayerID", &Canvas::sortingLayerID)
        .Field("overrideSorting", &Canvas::overrideSorting)
        .Field("referencePixelsPerUnit", &Canvas::referencePixelsPerUnit);
}

}  // namespace engine
