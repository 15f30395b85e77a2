#include "toolkit/ColliderLine.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"

void ColliderLine::SetEdgeCollider(engine::LineRenderer* myLine) {
    // A binding to a missing line or collider is a data fault: say so and keep the old edge.
    if (!myLine || !edgeCollider) {
        engine::Debug::LogWarning("ColliderLine on " + gameObject()->name +
                                  ": no line or no edge collider");
        return;
    }
    std::vector<engine::Vector2> points;
    for (const engine::Vector3& p : myLine->GetPositions()) points.push_back({p.x, p.y});
    edgeCollider->SetPoints(std::move(points));
}

void ColliderLine::Register(engine::TypeRegistry& r) {
    r.Add<ColliderLine>("ColliderLine")
        .Field("edgeCollider", &ColliderLine::edgeCollider)
        .Method("SetEdgeCollider", &ColliderLine::SetEdgeCollider);
}
