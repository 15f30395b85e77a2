/*
 * Declares the surface's level settings, the callbacks that code must set because they are not
 * registered as fields, and the state of the current stroke.
 */
#pragma once
// The scratch-off surface: rubbing with the first touch places mask stamps inside the cover
// sprites and hides the check objects it passes; no check object left means complete.

#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "toolkit/DragObject.h"

namespace engine {
class TypeRegistry;
}

class Scratch : public engine::Script {
public:
    using Callback = std::function<void(Scratch*)>;

    engine::Ref<DragObject> dragObject;
    Callback onBeginDrag;
    Callback onDrag;
    Callback onEndDrag;
    Callback onCompleteScratch;
    engine::Ref<engine::GameObject> maskObj;
    // Grows by one point for each stamp placed, in the order of the stroke.
    std::vector<engine::Vector2> lstCurrentPos;
    std::vector<engine::Ref<engine::Transform>> objsBoxCheck;
    // Reach for hiding check objects, measured from the drag point; radiusInstantiate is the
    // separate spacing test for stamps.
    float radius = 0.3f;
    float radiusInstantiate = 0.3f;
    engine::Ref<engine::Transform> transParent;
    float scale = 1;
    // True measures the cover in Start; false leaves it to a call of Init.
    bool isStartInitLstRenderers = true;
    bool inCollecionDialog = false;
    std::vector<engine::Ref<engine::SpriteRenderer>> lstRenderers;
    // widths and heights run parallel to lstRenderers, index by index, in world units.
    std::vector<float> widths;
    std::vector<float> heights;

    void Init();
    void CancelScratch();

    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override;
    void Update() override;

private:
    void MeasureCover();
    void DragStep();
    bool InsideCover(engine::Vector2 p) const;
    bool AlreadyCovered(engine::Vector2 p) const;
    void PlaceStamp(engine::Vector2 p);
    void Raise(const Callback& callback, const char* what);

    bool _selected = false;
};
