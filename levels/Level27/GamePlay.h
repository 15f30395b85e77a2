#pragma once
// A mouse at one gate of a ring: close gates, scare the mouse, and it runs to the next open gate
// until it has none left.

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"

namespace engine {
class Transform;
class TypeRegistry;
}  // namespace engine

namespace Level27 {

class GamePlay : public engine::Script {
public:
    // true = open.
    std::vector<bool> gateStates;
    // The mouse picture at each gate.
    std::vector<engine::Ref<engine::GameObject>> mouses;
    // The closed-gate picture at each gate.
    std::vector<engine::Ref<engine::GameObject>> gateObjs;
    int activeMousePosition = 0;
    // Seconds the mouse stays out of sight after a tap.
    float hideTime = 1;
    bool mouseIsHiding = false;
    bool isWin = false;

    void CloseOrOpen(int gate);
    void MouseClick();
    // The first open gate of the next three in ring order; -1 when all three are closed.
    int GetNextMousePosition() const;
    void Win(engine::Transform* transformParam);

    static void Register(engine::TypeRegistry& r);

private:
    engine::Routine HideMouse();
    void WinAnimation(engine::Transform* transformParam);
    void ShowMouse(int gate, bool on);
};

}  // namespace Level27
