/*
 * Provides the drag arithmetic and release effects that the draggable pieces share. MovePosition
 * takes a pointer event to world space, subtracts the caller's grab offset, limits the result to
 * the screen and tweens the rectangle there. The static helpers need no instance, but MovePosition
 * is reached through `moving`, which Awake fills. LevelCommon supplies the canvas and the cross,
 * and the conversions have fallbacks when it is absent.
 */
#include "toolkit/MovingObject.h"

#include "base/TweenControl.h"
#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/input/PointerEventData.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "shell/LevelCommon.h"

void MovingObject::Awake() {
    // The first instance to wake becomes the shared one; a later one does not replace it.
    if (!moving) moving = this;
}

engine::Vector3 MovingObject::ScreenToWorld(engine::Vector2 screen) {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return {screen.x, screen.y, 0};
    engine::Vector3 p = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
    // Flattened so that pieces and offsets stay in the plane at depth 0, whatever depth the camera
    // returns.
    p.z = 0;
    return p;
}

engine::Vector3 MovingObject::CanvasToWorld(engine::Vector3 local) {
    LevelCommon* lc = LevelCommon::levelCommon.get();
    if (!lc || !lc->rectCanvas) return local;
    // This converts a point, so the canvas position is included; a size passed in comes out as a
    // size only while the canvas sits at the world origin.
    return lc->rectCanvas->TransformPoint(local);
}

float MovingObject::Limit(float v, float lower, float upper) {
    // Needs `lower` not above `upper` for the result to lie between them. Limit(7, -4, 4) gives 4.
    if (v > upper) return upper;
    if (v < lower) return lower;
    return v;
}

void MovingObject::LoseCrossAt(engine::Vector3 world) {
    LevelCommon* lc = LevelCommon::levelCommon.get();
    if (!lc) {
        engine::Debug::LogWarning("No LevelCommon to show the cross");
        return;
    }
    lc->ShowStateWithPosition(world, false, nullptr, 0, nullptr, 0);
}

void MovingObject::ReleaseDrag(engine::Transform* piece, engine::Vector3 home, bool comeBack,
                               float duration, bool cross, bool crossAtFinger,
                               const engine::PointerEventData& e) {
    // The slide home and the cross are independent, so one release can start both.
    if (comeBack)
        TweenControl::GetInstance()->MoveLocal(piece, home, duration, nullptr, EaseType::Linear);
    if (cross)
        LoseCrossAt(crossAtFinger ? e.pointerCurrentRaycast.worldPosition : engine::Vector3::zero);
}

void MovingObject::MovePosition(const engine::PointerEventData& data, engine::RectTransform* rect,
                                engine::Vector3 farTwoPoint2, EnumMove move, bool isCanMove) {
    if (!isCanMove) return;
    if (!rect) {
        engine::Debug::LogWarning("MovingObject: no rectangle to move");
        return;
    }
    const engine::Vector3 pos{data.position.x, data.position.y, 0};
    LevelCommon* lc = LevelCommon::levelCommon.get();
    const engine::Vector3 p = lc ? lc->ConvertPosToWorldSpace(pos) : ScreenToWorld(data.position);
    float x = p.x - farTwoPoint2.x;
    float y = p.y - farTwoPoint2.y;
    // The screen's far corner in world space serves as the half size of the view, which holds
    // while the camera is centred on the world origin.
    const engine::Vector3 b = ScreenToWorld({static_cast<float>(engine::Screen::width()),
                                             static_cast<float>(engine::Screen::height())});
    const engine::Rect r = rect->rect();
    const engine::Vector3 scale = rect->localScale();
    const engine::Vector3 s = CanvasToWorld({r.width * scale.x, r.height * scale.y, 0});
    if (move == EnumMove::MoveAround || move == EnumMove::MoveHorizontal) {
        // Half the scaled piece is kept free at each side: with b.x 5 and s.x 2, x stays within -4
        // and 4.
        x = Limit(x, s.x / 2 - b.x, b.x - s.x / 2);
    }
    if (move == EnumMove::MoveAround) {
        y = Limit(y, s.y / 2 - b.y, b.y - s.y / 2);
    } else if (move == EnumMove::MoveHorizontal) {
        y = rect->position().y;
    }
    TweenControl::GetInstance()->Move(rect, {x, y, 0}, 0.05f, nullptr, EaseType::Linear);
}

void MovingObject::Register(engine::TypeRegistry& r) {
    r.Add<MovingObject>("MovingObject").Field("farTwoPoint", &MovingObject::farTwoPoint);
}
