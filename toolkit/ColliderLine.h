#pragma once
// Turns a drawn line into a 2D edge collider; bound in the level object.

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/render/LineRenderer.h"

namespace engine {
class TypeRegistry;
}

class ColliderLine : public engine::Script {
public:
    engine::Ref<engine::EdgeCollider2D> edgeCollider;

    void SetEdgeCollider(engine::LineRenderer* myLine);

    static void Register(engine::TypeRegistry& r);
};
