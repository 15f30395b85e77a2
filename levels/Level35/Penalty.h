#pragma once
// The penalty game: the aim jumps along the goal while the keeper sweeps between the posts; a
// shot the keeper touches is saved and taken again, each goal makes him quicker, and the last
// shot stops on the line, trembling, while a red bar drains: a tap on the ball pushes it in.

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class Collider2D;
class TypeRegistry;
}  // namespace engine

namespace Level35 {

class Ball;

class GamePlay : public engine::Script {
public:
    static constexpr float kAimSeconds = 0.6f;
    static constexpr float kShotSeconds = 0.6f;
    static constexpr float kDiveSeconds = 0.1f;
    static constexpr float kGoalPause = 0.8f;
    static constexpr float kSavePause = 0.5f;
    static constexpr float kQuicker = 0.6f;
    static constexpr float kPostGap = 5;

    std::vector<engine::Ref<engine::Transform>> posRedMoves;
    std::vector<engine::Ref<engine::Transform>> pointBlacks;
    float timeMoveGoalKeeper = 1.5f;
    engine::Ref<engine::Transform> red;
    engine::Ref<engine::RectTransform> gon;
    engine::Ref<engine::RectTransform> goalKeeper;
    engine::Ref<Ball> ball;
    engine::Ref<engine::GameObject> keeperPos;
    engine::Ref<engine::GameObject> yes;
    engine::Ref<engine::GameObject> btnShoot;
    engine::Ref<engine::Transform> ballPos;
    int posPoint = -1;
    bool isBallCanMove = true;
    bool isGoalKeeperCanMove = true;
    bool isCanClickBtn = true;

    void MoveRedBall();
    void MoveGoalKeeper();
    void ShootBall();
    // The keeper dives; then the goal (saved false) or the save (saved true).
    void RotateKeeper(bool saved);
    void KeeperStopMove();
    void CreateTick();
    void ReloadGamePlay();
    void ReloadMove();
    // The game is over: the aim and the keeper stop for good.
    void End();

    bool inFlight() const { return _inFlight; }
    bool ended() const { return _ended; }
    // Rounds of the aim's loop run so far, for the checks that it stops with the level.
    int aimSteps() const { return _aimSteps; }

    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void GoalStep();
    void SaveStep();
    bool _inFlight = false;
    bool _ended = false;
    int _aimSteps = 0;
};

class Ball : public engine::Script {
public:
    static constexpr float kTremble = 0.01f;
    static constexpr float kDrain = 0.5f;
    static constexpr float kPush = 0.03f;
    static constexpr float kPushSeconds = 0.1f;
    static constexpr float kIntoGoalSeconds = 0.5f;

    engine::Ref<engine::Transform> ballPos;
    engine::Ref<engine::Transform> loadBar;
    engine::Ref<engine::Transform> redBar;
    engine::Ref<engine::GameObject> coin;
    engine::Ref<engine::GameObject> btncon;
    engine::Ref<GamePlay> gameLv35;
    float time = 0;
    bool isCanshake = false;
    engine::Vector3 temp;
    engine::Vector2 startPos;

    void SetShake();
    void AddTimeScale();
    void UnEnableShake();
    void BallWin();
    void ReloadPos();
    // The save: the keeper touched the ball in flight.
    void Rotated();

    void OnTriggerEnter2D(engine::Collider2D* other) override;

    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override;
    void Update() override;

private:
    engine::Transform* Filling() const;
    bool _won = false;
};

}  // namespace Level35
