#pragma once
// The darts game: three throws at random balloons. The first two pop theirs, the third lands a
// balloon's width beside its own; then a three-second clock runs, and the dart must be on a
// balloon when it shows 0. Tapping the clock stops time and lets the dart be moved by hand; a
// second tap starts the clock again.

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/input/PointerHandlers.h"
#include "engine/time/Routine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class MoveTrigger;

namespace engine {
class AudioSource;
class Collider2D;
class TypeRegistry;
}  // namespace engine

namespace Level35 {

class Ballon;
class Dart;

class GamePlayy : public engine::Script {
public:
    static constexpr int kPoppingThrows = 2;

    int numBallonExplose = 0;
    bool isCanMove = true;
    engine::Ref<engine::GameObject> clock;
    engine::Ref<MoveTrigger> dartMove;
    engine::Ref<engine::AudioSource> audioEx;
    engine::Ref<engine::GameObject> buttonn;
    std::vector<engine::Ref<Ballon>> ballons;
    std::string winText;
    std::string tipText;
    bool _isWinLose = false;

    void ClickBtn();
    void ShowTime();
    void PlayAudio();
    void CheckWin(bool isCheck);
    // The win, `delay` seconds from now, kept here so that it outlives the dart and the balloon.
    void CheckWinAfter(float delay);

    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override;

private:
    engine::Routine WinAfter(float delay);
};

class Ballon : public engine::Script,
               public engine::IPointerDownHandler,
               public engine::IPointerClickHandler {
public:
    static constexpr float kBurstSeconds = 0.5f;

    engine::Ref<GamePlayy> playy;
    engine::Ref<Dart> dart;
    engine::Ref<engine::RectTransform> point;
    int vectorr = 1;

    void ClickBtn();
    void Explose();
    void SetPosOriginPoint();

    void OnPointerDown(engine::PointerEventData&) override {}
    void OnPointerClick(engine::PointerEventData&) override {}

    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override;

private:
    engine::Routine Burst();
    engine::Vector3 _startPoint;
    bool _started = false;
    bool _bursting = false;
};

class Dart : public engine::Script {
public:
    static constexpr float kFlightSeconds = 0.7f;
    static constexpr float kWinDelay = 1.5f;

    engine::Ref<engine::Transform> bTop;
    engine::Ref<GamePlayy> playy;
    engine::Ref<engine::Transform> gameplay;
    bool isTrigger = false;

    void MoveToPoint(engine::RectTransform* point, std::function<void()> callBack, int vectorr);
    float CaculateRadius(float x, float y, int vectorr) const;
    void SetupOrigin();
    void CheckWhenWin();
    // The balloon the dart is on, the first of them when it touches several; null when none.
    Ballon* Touched();

    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;

    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override;

private:
    // Every balloon the dart touches now; other things it brushes arm nothing.
    std::vector<engine::Ref<Ballon>> _ballons;
    engine::Vector3 _startPos;
    bool _started = false;
};

class Clock : public engine::Script, public engine::IPointerDownHandler {
public:
    static constexpr float kTick = 1;

    engine::Ref<engine::Text> seconds;
    engine::Ref<GamePlayy> playy;
    engine::Ref<Dart> dart;
    int currentTime = 3;
    bool _isCountDown = true;
    bool _isTimeStop = false;
    bool _isWin = false;

    void OnPointerDown(engine::PointerEventData& e) override;
    void StopCountDown() { _isCountDown = false; }
    // Countdowns started so far, for the checks that only one runs.
    int countdowns() const { return _countdowns; }

    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override;

private:
    void StartCountDown();
    engine::Routine CountDown();
    engine::Coroutine _routine;
    int _countdowns = 0;
};

}  // namespace Level35
