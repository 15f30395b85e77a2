#pragma once
// The trace-the-path surface: one stroke of the first touch must pass near every checkpoint
// and never stray farther than `radius` from the nearest one.

#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"

namespace engine {
class TypeRegistry;
}

class Paint : public engine::Script {
public:
    std::function<void(bool)> onPaintDone;
    engine::Color lineColor = engine::Color::white;
    float radius = 0.4f;
    float width = 0.05f;
    engine::Ref<engine::LineRenderer> lineRenderer;
    std::vector<engine::Ref<engine::Transform>> points;
    std::vector<engine::Vector3> pointLine;
    engine::Vector2 lastPoint;
    std::vector<engine::Ref<engine::Transform>> pointsCheck;

    float GetPerCentDraw() const;
    void ResetLine();

    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override;
    void Update() override;

private:
    void LineStep();
    void TestPoint(engine::Vector2 q);
    void Redraw();
    void Judge();
    bool Checked(const engine::Transform* t) const;

    bool _paintOutSide = false;
    bool _isWin = false;
};
