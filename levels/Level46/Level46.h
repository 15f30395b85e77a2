#pragma once
// The guard on patrol: four swipes turn the weather laptop to a storm, the opened crate lets
// the hammer out when the phone is turned upside down, and the hammer sent at the guard calls
// the lightning down on him. Sent before the storm, it only meets his shield and the level
// starts again.

#include "engine/assets/Sprite.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/data/BoundEvent.h"
#include "engine/input/PointerHandlers.h"

namespace engine {
class Collider2D;
class TypeRegistry;
}  // namespace engine

namespace Level46 {

class Cop : public engine::Script {
public:
    static constexpr float kWalkSeconds = 2;
    static constexpr float kRestSeconds = 1;

    engine::Ref<engine::Transform> point;
    engine::Ref<engine::GameObject> shield;
    engine::Vector3 startPos;
    bool IsChangeLapt = false;
    bool IsCanMove = true;

    // One round: to `point`, a rest, and back; a call during a round does nothing.
    void MoveToPoint();
    // Everything filed under him stops: the walk and the rest.
    void StopMove();
    void CanMove() { IsCanMove = !IsCanMove; }
    void ChangeLapt() { IsChangeLapt = true; }
    void ActiveAndUnActiveShield();

    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override;
};

// The laptop: each separate drag counts once; the fourth turns it to the storm.
class Lapt : public engine::Script,
             public engine::IPointerDownHandler,
             public engine::IDragHandler,
             public engine::IPointerUpHandler {
public:
    static constexpr float kNudge = 0.1f;
    static constexpr float kNudgeSeconds = 0.1f;

    engine::Ref<engine::Sprite> whiteLapt;
    engine::Ref<Cop> cop;
    engine::Ref<engine::GameObject> backgr;
    bool isCanLapt = true;
    int countDragLapt = 4;

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void ChangeIsCanLapt() { isCanLapt = true; }

    static void Register(engine::TypeRegistry& r);
};

// Lets the hammer out once, the first frame the phone is upside down with the crate open.
class GamePlay : public engine::Script {
public:
    static constexpr float kSlideSeconds = 1;

    engine::Ref<engine::GameObject> nap;
    engine::Ref<engine::GameObject> hamer;
    bool isCanHamer = true;

    static void Register(engine::TypeRegistry& r);

protected:
    void Update() override;
};

class Hamer : public engine::Script {
public:
    static constexpr float kThrowSeconds = 1.5f;
    static constexpr float kFlashSeconds = 0.5f;

    engine::Ref<engine::Transform> rectCop;
    engine::Ref<Cop> cop;
    engine::Ref<engine::GameObject> lightning;
    engine::Ref<engine::Transform> pointHamer;
    engine::Ref<engine::GameObject> btnExit;
    engine::Ref<engine::Transform> pointHamerInCop;
    bool isHamerNow = false;
    // Set by the first throw; a second one does nothing.
    bool isSent = false;

    void ChangeHamerNow() { isHamerNow = true; }
    void SetPosition();
    // Input blocked and the guard stopped, the hammer swings over to him: the lightning when
    // the storm is on, else his shield, the cross and the level again.
    void MoveToCop();
    // The flash grows, shrinks and grows on the guard, then the level is won.
    void Lightning();

    void OnTriggerEnter2D(engine::Collider2D* other) override;

    static void Register(engine::TypeRegistry& r);
};

// The guard's beat: raises `onBeat` every `interval` seconds, the first after one interval,
// until stopped.
class Patrol : public engine::Script {
public:
    float interval = 1;
    engine::BoundEvent onBeat;
    bool isStopped = false;

    void Stop() { isStopped = true; }

    static void Register(engine::TypeRegistry& r);

protected:
    void Update() override;

private:
    float _timer = 0;
};

}  // namespace Level46
