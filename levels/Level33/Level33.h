#pragma once
// The bowling lane: pinch the ball bigger with two fingers, turn it by circling one finger and
// let go to throw it. Every pin the ball touches falls; all of them down wins, any left standing
// is the cross and the lane is set up again.

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/core/Transform.h"
#include "engine/input/PointerHandlers.h"
#include "engine/physics/Collider2D.h"
#include "levels/TextsGamePlay.h"

namespace engine {
class TypeRegistry;
}

namespace Level33 {

class GamePlay : public level_end::TextsGamePlay {
public:
    static void Register(engine::TypeRegistry& r);
};

// The ball. Two touches on the screen grow or shrink it by how far they spread apart this frame;
// pins it touches fall.
class Bowling : public engine::Script {
public:
    // The pins still standing.
    std::vector<engine::Ref<engine::GameObject>> listCots;
    bool isCanZoom = true;
    float maxScale = 3;
    float minScale = 1;
    float zoomSpeed = 0.3f;

    void OnTriggerEnter2D(engine::Collider2D* other) override;

    static void Register(engine::TypeRegistry& r);

protected:
    void Update() override;
};

// The aiming area over the lane: counts the fingers on it, turns the ball after one finger and
// throws when the last finger of a press without a pinch lets go.
class RotateBowling : public engine::Script,
                      public engine::IPointerDownHandler,
                      public engine::IPointerUpHandler {
public:
    engine::Ref<engine::Transform> bowling;
    engine::Ref<engine::GameObject> arrow;
    engine::Ref<engine::Transform> pointGoing;
    float speed = 5;
    float time = 1;
    bool isCanMoveCircle = false;
    int countPointerDown = 0;
    bool isZooming = false;
    // Degrees from the ball to the finger when it came down.
    float startAngle = 0;

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;

    static void Register(engine::TypeRegistry& r);

protected:
    void Update() override;

private:
    float AngleToBall(engine::Vector2 screen) const;
    void Throw();
    void Thrown();
};

}  // namespace Level33
