/*
 * Keeps the open or closed state of a ring of gates and moves a mouse between them. A tap starts a
 * coroutine that hides the mouse, waits, and only then looks for an open gate, so gates toggled
 * during the wait still count. If none is found the level is won, and isWin then blocks further
 * taps.
 */
#include "levels/Level27/GamePlay.h"

#include "base/TweenControl.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "levels/LevelEnd.h"

namespace Level27 {

namespace {

template <class V>
bool InRange(const V& v, int i) {
    return i >= 0 && i < static_cast<int>(v.size());
}

}  // namespace

void GamePlay::CloseOrOpen(int gate) {
    if (!InRange(gateStates, gate)) return;
    const size_t i = static_cast<size_t>(gate);
    // The mouse holds its own gate open while it sits there in sight.
    if (gateStates[i] && gate == activeMousePosition && !mouseIsHiding) return;
    // The state flips even when the gate has no picture. The picture shows a closed gate, so it is
    // active exactly when the state is false.
    gateStates[i] = !gateStates[i];
    if (InRange(gateObjs, gate) && gateObjs[i]) gateObjs[i]->SetActive(!gateStates[i]);
}

void GamePlay::MouseClick() {
    if (mouseIsHiding || isWin) return;
    StartCoroutine(HideMouse());
}

engine::Routine GamePlay::HideMouse() {
    ShowMouse(activeMousePosition, false);
    // While this is set, further taps are ignored and the gate the mouse has just left can be
    // closed.
    mouseIsHiding = true;
    co_await engine::WaitForSeconds(hideTime);
    mouseIsHiding = false;
    const int next = GetNextMousePosition();
    if (next == -1) {
        Win(nullptr);
        co_return;
    }
    activeMousePosition = next;
    ShowMouse(activeMousePosition, true);
}

int GamePlay::GetNextMousePosition() const {
    const int count = static_cast<int>(gateStates.size());
    if (count == 0) return -1;
    // The remainder wraps the ring: with 4 gates and the mouse at 2 the order is 3, 0, 1, so its
    // own gate is left out. With 3 gates the third step comes back to its own gate.
    for (int i = 1; i <= 3; ++i) {
        const int gate = (activeMousePosition + i) % count;
        if (gateStates[static_cast<size_t>(gate)]) return gate;
    }
    return -1;
}

void GamePlay::Win(engine::Transform* transformParam) {
    if (isWin) return;
    isWin = true;
    WinAnimation(transformParam);
    level_end::Win(transformParam, 0.25f);
}

void GamePlay::WinAnimation(engine::Transform* transformParam) {
    // A little bounce of whatever the tick shows on.
    if (!transformParam) return;
    TweenControl::GetInstance()->PunchScale(transformParam, {0.15f, 0.15f, 0}, 0.4f, 6, 1, 1,
                                            engine::LoopType::Restart);
}

void GamePlay::ShowMouse(int gate, bool on) {
    if (InRange(mouses, gate) && mouses[static_cast<size_t>(gate)])
        mouses[static_cast<size_t>(gate)]->SetActive(on);
}

void GamePlay::Register(engine::TypeRegistry& r) {
    r.Add<GamePlay>("Level27.GamePlay")
        .Field("gateStates", &GamePlay::gateStates)
        .Field("mouses", &GamePlay::mouses)
        .Field("gateObjs", &GamePlay::gateObjs)
        .Field("activeMousePosition", &GamePlay::activeMousePosition)
        .Field("hideTime", &GamePlay::hideTime)
        .Method("CloseOrOpen", &GamePlay::CloseOrOpen)
        .Method("MouseClick", &GamePlay::MouseClick)
        .Method("Win", &GamePlay::Win);
}

}  // namespace Level27
