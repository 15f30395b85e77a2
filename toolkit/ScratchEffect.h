#pragma once
// Free drawing of white lines under the mouse pointer while it lies over this object's
// collider: each press begins a new stroke.

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"

namespace engine {
class TypeRegistry;
}

class ScratchEffect : public engine::Script {
public:
    std::vector<engine::Ref<engine::LineRenderer>> lineRenderers;
    std::vector<std::vector<engine::Vector3>> allLinePoints;
    // Set on the object by its owner; the data files cannot name materials.
    std::shared_ptr<engine::Material> lineMaterial;
    engine::Ref<engine::LineRenderer> currentLineRenderer;
    int lineCount = 0;

    // The stroke being drawn; empty before the first press.
    const std::vector<engine::Vector3>& currentLinePoints() const;

    static void Register(engine::TypeRegistry& r);

protected:
    void Update() override;

private:
    bool PointerOverMe(engine::Vector2 point) const;
    void BeginStroke();

    // Index of the current stroke in both lists, -1 before the first.
    int _current = -1;
};
