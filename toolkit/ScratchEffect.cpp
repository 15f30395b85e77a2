/*
 * Records the pointer's path as points and mirrors them into line renderers, one per stroke. Each
 * frame Update first checks that the pointer is over this object, then lets a press open a stroke
 * through BeginStroke, and adds the current point while the button is held. lineRenderers and
 * allLinePoints grow together, so _current indexes both.
 */
#include "toolkit/ScratchEffect.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/data/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"

const std::vector<engine::Vector3>& ScratchEffect::currentLinePoints() const {
    static const std::vector<engine::Vector3> none;
    // The reference points into allLinePoints; a new stroke may reallocate that list, so do not
    // keep it across presses.
    return _current >= 0 ? allLinePoints[_current] : none;
}

void ScratchEffect::Update() {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    engine::Vector3 world = camera->ScreenToWorldPoint(engine::Input::mousePosition());
    if (!PointerOverMe({world.x, world.y})) return;
    if (engine::Input::GetMouseButtonDown(0)) BeginStroke();
    if (!engine::Input::GetMouseButton(0) || _current < 0 || !currentLineRenderer) return;
    std::vector<engine::Vector3>& points = allLinePoints[_current];
    const engine::Vector3 point{world.x, world.y, -8};
    // A point already in the stroke is skipped, so a resting pointer does not lengthen the line.
    if (std::find(points.begin(), points.end(), point) != points.end()) return;
    points.push_back(point);
    // The count must grow first so that the new index exists: the third point sets the count to 3
    // and fills index 2.
    currentLineRenderer->SetPositionCount(static_cast<int>(points.size()));
    currentLineRenderer->SetPosition(static_cast<int>(points.size()) - 1, point);
}

bool ScratchEffect::PointerOverMe(engine::Vector2 point) const {
    const int all = engine::Physics2D::kAllLayers;
    // Looks at every collider under the point, so one overlapping this object's does not block
    // drawing.
    for (engine::Collider2D* c : engine::Physics2D::OverlapPointAll(point, all))
        if (c->gameObject() == gameObject()) return true;
    return false;
}

void ScratchEffect::BeginStroke() {
    ++lineCount;
    engine::GameObject* go = engine::GameObject::Create("Line " + std::to_string(lineCount));
    auto* line = go->AddComponent<engine::LineRenderer>();
    line->SetPositionCount(0);
    line->SetColor(engine::Color::white);
    line->startWidth = line->endWidth = 1;
    line->useWorldSpace = true;
    if (lineMaterial) line->SetSharedMaterial(lineMaterial);
    lineRenderers.push_back(line);
    allLinePoints.emplace_back();
    // lineCount - 1 while only this code counts strokes; the list bound keeps it safe.
    _current = std::min(lineCount, static_cast<int>(lineRenderers.size())) - 1;
    currentLineRenderer = lineRenderers[_current];
}

void ScratchEffect::Register(engine::TypeRegistry& r) { r.Add<ScratchEffect>("ScratchEffect"); }
