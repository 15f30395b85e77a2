#pragma once
// Grows its line from one transform to another over a set time.

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/time/Routine.h"

class DrawLineSegment : public engine::Script {
public:
    float drawTime = 1;
    engine::Ref<engine::Transform> startPosition;
    engine::Ref<engine::Transform> endPosition;
    engine::Ref<engine::LineRenderer> lineRenderer;
    float drawTimer = 0;
    bool canDraw = false;

    // Puts both ends at the start, then waits until the line has reached the end.
    engine::Routine StartDraw();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
};
