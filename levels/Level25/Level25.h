#pragma once
// The rabbit and the river: hold-buttons walk and jump it. Too small to leap the water, it first
// jumps for the carrot hanging over its head, grows, and then clears the river to its burrow.
// The water ends the level and it starts again.

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "levels/TextsGamePlay.h"

namespace engine {
class CharacterController2D;
class Collider2D;
class Collision2D;
class TypeRegistry;
}  // namespace engine

namespace Level25 {

// Hands over the texts, opens the game and stretches both banks over a third of the screen.
class GamePlay : public level_end::TextsGamePlay {
public:
    engine::Ref<engine::RectTransform> thanh1;
    engine::Ref<engine::RectTransform> thanh2;

    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override;
};

// The button row, a little larger and lower on tall screens.
class Buttons : public engine::Script {
public:
    static constexpr float kTallScale = 1.2f;
    static constexpr float kTallDrop = 45;

    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override;
};

class Rabbit : public engine::Script {
public:
    static constexpr float kGrowth = 1.7f;
    static constexpr float kGrowSeconds = 1;
    static constexpr float kBigSpeed = 19;
    static constexpr float kExtraJump = 230;

    float move = 0;
    bool isJump = false;
    float speedMove = 2;
    engine::Ref<engine::CharacterController2D> controller;
    engine::Ref<engine::Transform> pointSky;
    engine::Ref<engine::Transform> pointGround;
    engine::Ref<engine::Transform> right;
    bool isCanMove = true;

    // The held buttons: walk on, walk back, jump; each does nothing once the game is over or
    // while the rabbit grows.
    void MoveForward();
    void Backwards();
    void Jump();
    void StopMove() { move = 0; }

    // Water or burrow reached: the one flag that ends play either way.
    bool IsOver() const;

    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    bool CanSteer() const { return isCanMove && !IsOver(); }
    // The carrot eaten: the rabbit grows, then runs fast and jumps high.
    void SetupObj();
    void End();

    bool _isOver = false;
};

}  // namespace Level25
