#include "engine/render/LineRenderer.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/ComponentAccess.h"

namespace engine {

namespace {
bool CheckIndex(const LineRenderer& line, int index) {
    if (index >= 0 && index < line.positionCount()) return true;
    Debug::LogError("Render", "LineRenderer position index " + std::to_string(index) +
                                  " is out of range (count " +
                                  std::to_string(line.positionCount()) + ") on '" +
                                  line.DisplayName() + "'");
    return false;
}
}  // namespace

void LineRenderer::SetPositionCount(int count) { _positions.resize(count < 0 ? 0 : count); }

void LineRenderer::SetPosition(int index, const Vector3& position) {
    if (CheckIndex(*this, index)) _positions[index] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    return CheckIndex(*this, index) ? _positions[index] : Vector3{};
}

void LineRenderer::SetPositions(const std::vector<Vector3>& positions) { _positions = positions; }

Vector3 LineRenderer::GetWorldPosition(int index) const {
    Vector3 p = GetPosition(index);
    return useWorldSpace ? p : transform()->TransformPoint(p);
}

void LineRenderer::Register(TypeRegistry& r) {
    r.Add<LineRenderer>("LineRenderer")
        .Base<Renderer>()
        .Field("startWidth", &LineRenderer::startWidth)
        .Field("endWidth", &LineRenderer::endWidth)
        .Field("startColor", &LineRenderer::startColor)
        .Field("endColor", &LineRenderer::endColor)
        .Field("useWorldSpace", &LineRenderer::useWorldSpace)
        .Field("loop", &LineRenderer::loop)
        .Field("positions", &LineRenderer::_positions);
    AddColorAccess<LineRenderer>();
}

}  // namespace engine
