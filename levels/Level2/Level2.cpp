/*
 * Judges a tapped object by its tag: a wrong one gets the failure state at once, the right one
 * starts a coroutine that shuts the input, shows the circle, lets the line grow and only then
 * shows the win. That coroutine awaits StartDraw, which raises canDraw and then watches drawTimer
 * while Update advances it frame by frame. The win therefore goes on when the timer reaches
 * drawTime, or when the drawer is destroyed.
 */
#include "levels/Level2/Level2.h"

#include <algorithm>

#include "engine/data/TypeRegistry.h"
#include "engine/time/Time.h"
#include "levels/LevelEnd.h"

void DrawLineSegment::Awake() { lineRenderer = GetComponent<engine::LineRenderer>(); }

void DrawLineSegment::Start() { drawTimer = 0; }

void DrawLineSegment::Update() {
    if (!canDraw || drawTimer >= drawTime) return;
    // Time counts before the references are checked, so with no renderer or no end nothing is
    // drawn, yet StartDraw's caller still gets to go on.
    drawTimer += engine::Time::deltaTime();
    if (!lineRenderer || !startPosition || !endPosition) return;
    engine::Vector3 start = startPosition->position();
    engine::Vector3 end = endPosition->position();
    // The clamp catches the overshoot of the last frame: with drawTime 1 and drawTimer 1.02, t is
    // 1 and the line stops at the end instead of running past it.
    float t = drawTime > 0 ? std::clamp(drawTimer / drawTime, 0.0f, 1.0f) : 1.0f;
    lineRenderer->SetPosition(1, start + (end - start) * t);
}

engine::Routine DrawLineSegment::StartDraw() {
    engine::Ref<DrawLineSegment> self(this);
    if (lineRenderer && startPosition) {
        // Point 1 is written here and in Update, so the line needs at least two points; a longer
        // line keeps its count.
        if (lineRenderer->positionCount() < 2) lineRenderer->SetPositionCount(2);
        engine::Vector3 start = startPosition->position();
        lineRenderer->SetPosition(0, start);
        lineRenderer->SetPosition(1, start);
    }
    canDraw = true;
    // Frame by frame rather than through a predicate: a drawer destroyed on the way ends the
    // wait instead of holding its caller for ever.
    while (self && self->drawTimer < self->drawTime) co_await engine::NextFrame();
}

namespace Level2 {

void GamePlay::CheckIfWin(engine::GameObject* objToCheck) {
    // isWin goes up before the coroutine starts, so taps during its waits do nothing, right or
    // wrong.
    if (isWin || !objToCheck) return;
    if (objToCheck->CompareTag("ObjWiner")) {
        isWin = true;
        StartCoroutine(WinRoutine(engine::Ref<engine::GameObject>(objToCheck)));
        return;
    }
    level_end::ShowState(objToCheck->transform()->localPosition(), false, nullptr, 0, nullptr, 0);
}

engine::Routine GamePlay::WinRoutine(engine::Ref<engine::GameObject> obj) {
    level_end::BlockInput();
    if (circleIndicator) circleIndicator->SetActive(true);
    co_await engine::WaitForSeconds(0.5f);
    if (lineDrawer) co_await lineDrawer->StartDraw();
    co_await engine::WaitForSeconds(0.25f);
    if (lineDrawer && lineDrawer->lineRenderer) lineDrawer->lineRenderer->sortingOrder = 0;
    // The object may be destroyed during the waits; the win is then shown at the origin.
    engine::Vector3 at = obj ? obj->transform()->localPosition() : engine::Vector3{0, 0, 0};
    level_end::ShowState(at, true, nullptr, 0, level_end::WinNow, 0);
}

}  // namespace Level2

void RegisterLevel2Types(engine::TypeRegistry& r) {
    r.Add<DrawLineSegment>("DrawLineSegment")
        .Field("drawTime", &DrawLineSegment::drawTime)
        .Field("startPosition", &DrawLineSegment::startPosition)
        .Field("endPosition", &DrawLineSegment::endPosition)
        .Field("drawTimer", &DrawLineSegment::drawTimer)
        .Field("canDraw", &DrawLineSegment::canDraw);
    r.Add<Level2::GamePlay>("Level2.GamePlay")
        .Field("circleIndicator", &Level2::GamePlay::circleIndicator)
        .Field("lineDrawer", &Level2::GamePlay::lineDrawer)
        .Field("isWin", &Level2::GamePlay::isWin)
        .Method("CheckIfWin", &Level2::GamePlay::CheckIfWin);
}
