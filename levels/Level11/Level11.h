#pragma once
// The boy in love: the things on the shelf spring back when let go; the ring reaching the girl,
// or his heart cloud meeting her dream cloud, lights the scene, makes him happy and wins.

#include "engine/assets/Sprite.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/input/PointerHandlers.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

namespace engine {
class Collider2D;
class TypeRegistry;
}  // namespace engine

namespace Level11 {

// Follows the finger in world space and slides home at a fixed speed when let go.
class MoveAndReturnToStartPosition : public engine::Script,
                                     public engine::IPointerDownHandler,
                                     public engine::IDragHandler,
                                     public engine::IPointerUpHandler {
public:
    // World units a second on the way home, however far the thing was let go.
    static constexpr float kReturnSpeed = 30;
    // Seconds for each step after the finger.
    static constexpr float kFollowTime = 0.1f;

    engine::Vector3 initialPosition;
    engine::Vector2 objectToMouseVector;
    bool hasSetInitialPosition = false;

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;

    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override;

private:
    engine::Vector2 PointerWorld(const engine::PointerEventData& e) const;
};

// Scales its object to 1.1 and back for ever; starts on its first frame and on every PlayAnim.
class ScaleInAndOut : public engine::Script {
public:
    static constexpr float kScale = 1.1f;
    static constexpr float kHalfBeat = 0.3f;

    // Restarts the pulse from the object's own size; a pulse already running is killed first.
    void PlayAnim();
    bool IsPulsing() const;

    static void Register(engine::TypeRegistry& r);

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Tween _pulse;
    engine::Vector3 _baseScale = engine::Vector3::one;
};

class GamePlay : public engine::Script {
public:
    engine::Ref<engine::ParticleSystem> heartParticle;
    engine::Ref<engine::Image> boy;
    engine::Ref<engine::Sprite> happyBoyImage;
    engine::Ref<ScaleInAndOut> lighting;
    bool isWin = false;

    // Once only: the light, the happy boy, the hearts, then the tick and the win.
    void Win();

    static void Register(engine::TypeRegistry& r);

private:
    engine::Routine WinRoutine();
};

// The boy's heart cloud: its first contact stops both clouds and wins.
class Cloud : public engine::Script {
public:
    engine::Ref<GamePlay> gamePlay;
    bool hasTriggered = false;

    void OnTriggerEnter2D(engine::Collider2D* other) override;

    static void Register(engine::TypeRegistry& r);
};

// The ring: every contact it makes is the answer.
class Ring : public engine::Script {
public:
    engine::Ref<GamePlay> gamePlay;

    void OnTriggerEnter2D(engine::Collider2D* other) override;

    static void Register(engine::TypeRegistry& r);
};

}  // namespace Level11
