#pragma once
// The race: the runners cross their track to the right at their own speeds and come round again
// from the left edge; tapping the fastest one wins, tapping another shows the cross.

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class Transform;
class TypeRegistry;
}  // namespace engine

namespace Level22 {

// Runs to the right across its area, a child of that area, so the area's edges and its own local
// x are measured in one space.
class MoveForward : public engine::Script {
public:
    // Past the right end by more than this, the thing comes round to the left end.
    static constexpr float kWrapSlack = 2;

    engine::Ref<engine::RectTransform> moveArea;
    // World units a second (a world unit is 160 canvas pixels).
    float moveSpeed = 10;
    engine::Ref<engine::RectTransform> rectTransform;
    // Where the thing stands just outside the area's left and right edges.
    float minXBoundary = 0;
    float maxXBoundary = 0;

    static void Register(engine::TypeRegistry& r);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
};

class GamePlay : public engine::Script {
public:
    bool isWin = false;

    // Bound to the right runner with its own transform; once only: the tick on it, then the win.
    void Win(engine::Transform* transformParam);
    // Bound to the other runners: the cross on the tapped one; play goes on.
    void Lose(engine::Transform* transform);

    static void Register(engine::TypeRegistry& r);
};

}  // namespace Level22
