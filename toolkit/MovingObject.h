#pragma once
// The shared service that moves a rectangle to the pointer, kept on the screen.

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "toolkit/EnumMove.h"

namespace engine {
class Transform;
class PointerEventData;
}  // namespace engine

namespace engine {
class PointerEventData;
class RectTransform;
class TypeRegistry;
}  // namespace engine

class MovingObject : public engine::Script {
public:
    static inline engine::Ref<MovingObject> moving;
    engine::Vector3 farTwoPoint;

    void MovePosition(const engine::PointerEventData& data, engine::RectTransform* rect,
                      engine::Vector3 farTwoPoint2, EnumMove move, bool isCanMove);

    // A screen point in world space through the main camera at depth 0 (pixels without one).
    static engine::Vector3 ScreenToWorld(engine::Vector2 screen);
    // A point of the level canvas's local space in world space (as is without a canvas).
    static engine::Vector3 CanvasToWorld(engine::Vector3 local);
    // Upper limit first, then lower, so a bound narrower than the piece gives the upper one.
    static float Limit(float v, float lower, float upper);
    // The lose cross of a wrong piece, in world space; logged and skipped without a LevelCommon.
    static void LoseCrossAt(engine::Vector3 world);
    // The release of a canvas drag: with `comeBack` the piece slides back to its local `home`
    // over `duration`; with `cross` the lose cross shows at the finger (`crossAtFinger`) or at
    // the world origin.
    static void ReleaseDrag(engine::Transform* piece, engine::Vector3 home, bool comeBack,
                            float duration, bool cross, bool crossAtFinger,
                            const engine::PointerEventData& e);

    static void Register(engine::TypeRegistry& r);

protected:
    void Awake() override;
};
