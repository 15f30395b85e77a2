/*
 * Measures from the piece to its target in world space and compares the result with a limit; a
 * missing target counts as too far.
 */
#include "toolkit/CheckDistanceLimit.h"

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"

bool CheckDistanceLimit::CheckDistanceTarget() const {
    if (!target) {
        engine::Debug::LogWarning(name() + ": no target to measure to");
        return false;
    }
    const engine::Vector3 a = transform()->position();
    const engine::Vector3 b = target->position();
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    // Comparing squares saves the root. With a limit of 2, offsets 1 and 1 give 2, within 4;
    // offsets 2 and 0 give exactly 4, still near enough.
    return dx * dx + dy * dy <= limitDistance * limitDistance;
}

void CheckDistanceLimit::Register(engine::TypeRegistry& r) {
    r.Add<CheckDistanceLimit>("CheckDistanceLimit")
        .Field("id", &CheckDistanceLimit::id)
        .Field("target", &CheckDistanceLimit::target)
        .Field("limitDistance", &CheckDistanceLimit::limitDistance);
}
