/*
 * Moves runners to the right frame by frame and brings them round to the left, while GamePlay
 * turns a tap into the win or the cross. Start works out the turning points once from the area's
 * rectangle and the runner's width, and Update relies on them.
 */
#include "levels/Level22/Level22.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "engine/time/Time.h"
#include "levels/LevelEnd.h"

namespace Level22 {

void MoveForward::Awake() { rectTransform = dynamic_cast<engine::RectTransform*>(transform()); }

void MoveForward::Start() {
    if (!moveArea || !rectTransform) {
        engine::Debug::LogWarning("Level22 " + name() + ": no move area or own rectangle");
        return;
    }
    const engine::Rect area = moveArea->rect();
    const float half = rectTransform->rect().width / 2;
    // Half a width beyond each edge puts a runner with a centred pivot just out of sight: an area
    // from -400 to 400 and a width of 100 give -450 and 450.
    minXBoundary = area.xMin() - half;
    maxXBoundary = area.xMax() + half;
}

void MoveForward::Update() {
    transform()->Translate(engine::Vector3::right * (moveSpeed * engine::Time::deltaTime()));
    const engine::Vector3 at = transform()->localPosition();
    // With a right boundary of 450 the runner comes round once its x is above 452. Its y is kept,
    // so it stays in its own lane.
    if (at.x > maxXBoundary + kWrapSlack) transform()->SetLocalPosition({minXBoundary, at.y, 0});
}

void MoveForward::Register(engine::TypeRegistry& r) {
    r.Add<MoveForward>("Level22.MoveForward")
        .Field("moveArea", &MoveForward::moveArea)
        .Field("moveSpeed", &MoveForward::moveSpeed)
        .Field("minXBoundary", &MoveForward::minXBoundary)
        .Field("maxXBoundary", &MoveForward::maxXBoundary);
}

void GamePlay::Win(engine::Transform* transformParam) {
    if (isWin) return;
    isWin = true;
    // The winner stops so that its tick stays in view.
    if (transformParam) {
        // A winner without MoveForward still wins; there is just nothing to halt.
        if (auto* run = transformParam->gameObject()->GetComponent<MoveForward>())
            run->SetEnabled(false);
    }
    level_end::Win(transformParam, 0.25f, 0);
}

void GamePlay::Lose(engine::Transform* transform) { level_end::Cross(transform); }

void GamePlay::Register(engine::TypeRegistry& r) {
    r.Add<GamePlay>("Level22.GamePlay")
        .Field("isWin", &GamePlay::isWin)
        .Method("Win", &GamePlay::Win)
        .Method("Lose", &GamePlay::Lose);
}

}  // namespace Level22

void RegisterLevel22Types(engine::TypeRegistry& r) {
    Level22::MoveForward::Register(r);
    Level22::GamePlay::Register(r);
}
