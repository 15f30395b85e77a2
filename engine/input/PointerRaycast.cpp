/*
 * Finds what lies under a screen point and returns it front to back. Hits are gathered into two
 * lists, one for overlay canvases and one for things seen through a camera, because the two are
 * ordered by different rules. Graphics come from the canvases and colliders from the picker; the
 * latter join the camera list, so a sprite can cover a world canvas or be covered by it. Both
 * lists are sorted and then joined, overlay first.
 */
#include "engine/input/PointerRaycast.h"

#include <algorithm>

#include "engine/input/PhysicsPicker.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderList.h"
#include "engine/render/SortingLayers.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {
struct Entry {
    RaycastResult hit;
    int canvas;  // hierarchy position of the canvas; later canvases win ties
    int rank;    // position within the canvas or the picker's list, front first
};

// Settles hits that the sorting values leave equal: canvas 3 at rank 5 goes before canvas 1 at
// rank 0, and within one canvas the lower rank wins.
bool CanvasTieBreak(const Entry& a, const Entry& b) {
    if (a.canvas != b.canvas) return a.canvas > b.canvas;
    return a.rank < b.rank;
}
}  // namespace

std::vector<RaycastResult> RaycastScreenPoint(Vector2 screenPoint, PhysicsPicker* picker) {
    std::vector<Entry> overlay;
    std::vector<Entry> seen;  // through a camera
    std::vector<Canvas*> canvases = Canvas::SortingCanvases();
    // Placement is brought up to date before the graphics are tested, since the tests below depend
    // on where each canvas now stands.
    for (Canvas* c : canvases) c->rootCanvas()->UpdatePlacement();

    for (int ci = 0; ci < static_cast<int>(canvases.size()); ++ci) {
        const Canvas* canvas = canvases[static_cast<size_t>(ci)];
        bool isOverlay = canvas->effectiveRenderMode() == RenderMode::ScreenSpaceOverlay;
        const Camera* cam = canvas->eventCamera();
        if (!isOverlay && !cam) continue;
        std::vector<Graphic*> graphics = canvas->GraphicsInDrawOrder();
        int rank = 0;
        // Walks the draw order backwards, so the hit graphic drawn last gets rank 0.
        for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
            Vector3 world;
            if (!(*it)->Raycast(screenPoint, cam, world)) continue;
            RaycastResult r;
            r.gameObject = (*it)->gameObject();
            r.worldPosition = world;
            r.screenPosition = screenPoint;
            r.sortingLayer = SortingLayers::OrderOf(canvas->sortingLayerID);
            r.sortingOrder = canvas->sortingOrder;
            if (cam) {
                const Transform* ct = cam->transform();
                // Depth along the camera's forward axis, not straight-line distance, so hits on a
                // plane facing the camera tie wherever they lie on it.
                r.distance = Vector3::Dot(world - ct->position(), ct->forward());
            }
            (isOverlay ? overlay : seen).push_back({r, ci, rank++});
        }
    }

    const Camera* main = Camera::main();
    if (picker && main) {
        Vector2 point = main->ScreenToWorldPoint(Vector3(screenPoint.x, screenPoint.y, 0));
        int rank = 0;
        for (const PickHit& h : picker->PickAll(point, *main)) {
            GameObject* go = h.object.get();
            // The picked object may be gone, inactive or on a layer the main camera does not draw;
            // such hits take no rank.
            if (!go || !go->activeInHierarchy() || !main->SeesLayer(go->layer)) continue;
            RaycastResult r;
            r.gameObject = go;
            r.worldPosition =
                Vector3(h.worldPoint.x, h.worldPoint.y, go->transform()->position().z);
            r.screenPosition = screenPoint;
            r.distance = h.depth;
            r.sortingLayer = h.sortingLayer;
            r.sortingOrder = h.sortingOrder;
            // Canvas -1 is below every real canvas index, so a collider that ties with a graphic
            // on layer, order and distance lands behind it.
            seen.push_back({r, -1, rank++});
        }
    }

    std::stable_sort(overlay.begin(), overlay.end(), [](const Entry& a, const Entry& b) {
        if (a.hit.sortingOrder != b.hit.sortingOrder)
            return a.hit.sortingOrder > b.hit.sortingOrder;
        return CanvasTieBreak(a, b);
    });
    // Front first: the reverse of the order the frame renderer draws in.
    std::stable_sort(seen.begin(), seen.end(), [](const Entry& a, const Entry& b) {
        // A positive result means a is drawn after b, and so lies in front.
        int c = CompareDrawOrder({a.hit.sortingLayer, a.hit.sortingOrder, a.hit.distance},
                                 {b.hit.sortingLayer, b.hit.sortingOrder, b.hit.distance});
        return c != 0 ? c > 0 : CanvasTieBreak(a, b);
    });

    std::vector<RaycastResult> out;
    out.reserve(overlay.size() + seen.size());
    for (auto& e : overlay) out.push_back(std::move(e.hit));
    for (auto& e : seen) out.push_back(std::move(e.hit));
    return out;
}

}  // namespace engine
