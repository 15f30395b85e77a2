/*
 * The pointer handlers only keep a pressed flag; the per-frame update reads the touches and scales
 * the target while that flag is set and scaling is not stopped.
 */
#pragma once
// Two-finger pinch scaling of a target, held between a minimum and a maximum scale.

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/core/Transform.h"
#include "engine/input/PointerHandlers.h"

namespace engine {
class TypeRegistry;
}

class ZoomImage : public engine::Script,
                  public engine::IPointerDownHandler,
                  public engine::IPointerUpHandler {
public:
    float zoomSpeed = 0.15f;
    // Both limits need values before use: with 0 and 0, a pinch brings the target's scale to 0.
    float minScale = 0;
    float maxScale = 0;
    engine::Ref<engine::Transform> targetToZoom;
    bool pointerDown = false;
    // How near to a limit counts as reached: at 0.1 and a maximum of 2, a scale of 1.95 is already
    // at the maximum.
    float reachTargetThreshold = 0.1f;
    bool IsStopped = false;

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;

    bool IsScaleMax() const;
    bool IsScaleMin() const;
    // Pinching ends for good.
    void StopScaling();

    static void Register(engine::TypeRegistry& r);

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Transform* Target() const;
};
