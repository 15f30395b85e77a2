/*
 * Plays a penalty shootout as a ring of tweens and callbacks between GamePlay and Ball. An aim
 * hops between points and a keeper sweeps until ShootBall fixes the aim and sends the ball; its
 * arrival or its touch of a trigger, whichever is first, ends the shot through RotateKeeper. A
 * goal ticks off one marker in pointBlacks and a save none, and both lead back to ReloadMove and
 * ReloadGamePlay. With one marker left, either result goes to Ball::SetShake instead, where a
 * draining bar must be kept up until BallWin is called.
 */
#include "levels/Level35/Penalty.h"

#include <algorithm>

#include "base/TweenControl.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "levels/LevelEnd.h"

namespace Level35 {

namespace {
void ShowImage(engine::Component* owner, bool on) {
    if (!owner) return;
    if (auto* image = owner->GetComponent<engine::Image>()) image->SetEnabled(on);
}
}  // namespace

// GamePlay ---------------------------------------------------------------------------------

void GamePlay::Start() {
    MoveRedBall();
    MoveGoalKeeper();
}

// The aim's loop and the keeper's sweep are filed under objects of this level: they go with it.
void GamePlay::OnDestroy() {
    auto* tweens = TweenControl::GetInstance();
    if (red) tweens->KillDelayCall(red.get(), false);
    tweens->KillDelayCall(transform(), false);
}

void GamePlay::End() {
    // With this flag set MoveRedBall, MoveGoalKeeper, ShootBall and both reloads return at once,
    // so a callback still under way can't start play again.
    _ended = true;
    isBallCanMove = false;
    KeeperStopMove();
    if (red) TweenControl::GetInstance()->KillDelayCall(red.get(), false);
}

void GamePlay::MoveRedBall() {
    if (_ended || !red) return;
    ++_aimSteps;
    // While a shot is on, the aim stands still but the loop keeps rescheduling itself, so
    // ReloadMove only has to set the flag again. With three points the index runs 0, 1, 2, 0.
    if (isBallCanMove && !posRedMoves.empty()) {
        posPoint = (posPoint + 1) % static_cast<int>(posRedMoves.size());
        if (auto& point = posRedMoves[static_cast<size_t>(posPoint)])
            red->SetLocalPosition(point->localPosition());
    }
    engine::Ref<GamePlay> self(this);
    TweenControl::GetInstance()->DelayCall(red.get(), kAimSeconds, [self] {
        if (self) self->MoveRedBall();
    });
}

void GamePlay::MoveGoalKeeper() {
    if (_ended || !isGoalKeeperCanMove || !gon || !goalKeeper) return;
    // Farthest the keeper goes to either side: a goal 600 wide and a keeper 100 wide give 300 - 50
    // = 250, less kPostGap.
    const float d = gon->sizeDelta().x / 2 - goalKeeper->sizeDelta().x / 2 - kPostGap;
    engine::Ref<GamePlay> self(this);
    TweenControl::GetInstance()->MoveRectX(goalKeeper.get(), d, timeMoveGoalKeeper, [self, d] {
        if (!self || !self->goalKeeper) return;
        // One round is a leg to d and a leg to -d, after which the method calls itself again. Each
        // leg reads timeMoveGoalKeeper when it starts, so a change shows from the next leg on.
        TweenControl::GetInstance()->MoveRectX(self->goalKeeper.get(), -d, self->timeMoveGoalKeeper,
                                               [self] {
                                                   if (self) self->MoveGoalKeeper();
                                               });
    });
}

void GamePlay::ShootBall() {
    if (!isCanClickBtn || _ended || !ball || posRedMoves.empty()) return;
    if (btnShoot) btnShoot->SetActive(false);
    // Holding the aim also holds posPoint, which RotateKeeper reads later to know where this shot
    // went.
    isBallCanMove = false;
    isCanClickBtn = false;
    const int at = std::max(posPoint, 0) % static_cast<int>(posRedMoves.size());
    engine::Ref<engine::Transform> aim = posRedMoves[static_cast<size_t>(at)];
    if (!aim) return;
    _inFlight = true;
    engine::Ref<GamePlay> self(this);
    TweenControl::GetInstance()->MoveLocal(ball->transform(), aim->localPosition(), kShotSeconds,
                                           [self] {
                                               if (self) self->RotateKeeper(false);
                                           });
}

void GamePlay::KeeperStopMove() {
    // Paused and not killed, so ReloadMove can let the same sweep run on from where it stopped;
    // starting MoveGoalKeeper anew would put a second sweep beside it.
    if (goalKeeper) TweenControl::GetInstance()->PauseTweener(goalKeeper.get());
    isGoalKeeperCanMove = false;
}

void GamePlay::RotateKeeper(bool saved) {
    // One ending a shot: the arrival and a touch of the keeper in the same step count once.
    if (!_inFlight) return;
    _inFlight = false;
    KeeperStopMove();
    ShowImage(goalKeeper.get(), false);
    if (!keeperPos) {
        saved ? SaveStep() : GoalStep();
        return;
    }
    keeperPos->SetActive(true);
    float aimX = 0;
    if (posPoint >= 0 && posPoint < static_cast<int>(posRedMoves.size()) &&
        posRedMoves[static_cast<size_t>(posPoint)])
        aimX = posRedMoves[static_cast<size_t>(posPoint)]->localPosition().x;
    const float keeperX = goalKeeper ? goalKeeper->localPosition().x : 0;
    // A keeper to the right of the aim gives 90 degrees, otherwise 0: keeper at 120 and aim at -50
    // gives 90, keeper at -200 gives 0.
    const float z = keeperX > aimX ? 90.0f : 0.0f;
    engine::Ref<GamePlay> self(this);
    TweenControl::GetInstance()->LocalRotateFast(keeperPos->transform(), {0, 0, z}, kDiveSeconds,
                                                 [self, saved] {
                                                     if (!self) return;
                                                     saved ? self->SaveStep() : self->GoalStep();
                                                 });
}

void GamePlay::GoalStep() {
    if (!ball) return;
    if (pointBlacks.size() == 1) {
        if (ballPos) {
            ballPos->gameObject()->SetActive(true);
            ball->transform()->SetPosition(ballPos->position());
        }
        ball->SetShake();
        return;
    }
    if (auto* c = ball->GetComponent<engine::CircleCollider2D>()) c->SetEnabled(false);
    CreateTick();
    engine::Ref<GamePlay> self(this);
    TweenControl::GetInstance()->DelayCall(transform(), kGoalPause, [self] {
        if (!self) return;
        self->timeMoveGoalKeeper -= kQuicker;
        self->ReloadMove();
        self->ReloadGamePlay();
    });
}

void GamePlay::SaveStep() {
    if (ball) ball->Rotated();
}

void GamePlay::CreateTick() {
    if (pointBlacks.empty()) return;
    engine::Ref<engine::Transform> marker = pointBlacks.front();
    // Taken off the front for good, so the size of the list is the number of goals still needed;
    // an unset marker is used up as well.
    pointBlacks.erase(pointBlacks.begin());
    if (!marker) return;
    if (yes) {
        engine::GameObject* tick = engine::Instantiate(yes.get(), marker.get(), false);
        tick->SetActive(true);
        tick->transform()->SetLocalPosition({0, 0, 0});
    }
    // Only the marker's own Image goes off; its object must stay active, as the tick is its child.
    ShowImage(marker.get(), false);
}

void GamePlay::ReloadGamePlay() {
    if (_ended) return;
    isCanClickBtn = true;
    if (keeperPos) keeperPos->SetActive(false);
    if (ball) ball->ReloadPos();
    ShowImage(goalKeeper.get(), true);
    if (ballPos) ballPos->gameObject()->SetActive(false);
    if (ball)
        if (auto* c = ball->GetComponent<engine::CircleCollider2D>()) c->SetEnabled(true);
    if (btnShoot) btnShoot->SetActive(true);
}

void GamePlay::ReloadMove() {
    if (_ended) return;
    isBallCanMove = true;
    isGoalKeeperCanMove = true;
    if (goalKeeper) TweenControl::GetInstance()->PlayTweener(goalKeeper.get());
}

void GamePlay::Register(engine::TypeRegistry& r) {
    r.Add<GamePlay>("Level35.GamePlay")
        .Field("posRedMoves", &GamePlay::posRedMoves)
        .Field("pointBlacks", &GamePlay::pointBlacks)
        .Field("timeMoveGoalKeeper", &GamePlay::timeMoveGoalKeeper)
        .Field("red", &GamePlay::red)
        .Field("gon", &GamePlay::gon)
        .Field("goalKeeper", &GamePlay::goalKeeper)
        .Field("ball", &GamePlay::ball)
        .Field("keeperPos", &GamePlay::keeperPos)
        .Field("yes", &GamePlay::yes)
        .Field("btnShoot", &GamePlay::btnShoot)
        .Field("ballPos", &GamePlay::ballPos)
        .Method("ShootBall", &GamePlay::ShootBall);
}

// Ball -------------------------------------------------------------------------------------

void Ball::Start() {
    if (auto* rect = dynamic_cast<engine::RectTransform*>(transform()))
        startPos = rect->anchoredPosition();
}

engine::Transform* Ball::Filling() const {
    if (!loadBar || loadBar->childCount() == 0) return nullptr;
    return loadBar->GetChild(0);
}

void Ball::SetShake() {
    isCanshake = true;
    // The trembling is drawn around this spot, so the ball must be placed before SetShake is
    // called, as GoalStep and Rotated do.
    temp = transform()->position();
    if (coin) coin->SetActive(true);
    if (loadBar) loadBar->gameObject()->SetActive(true);
    if (btncon) btncon->SetActive(false);
}

void Ball::Update() {
    if (!isCanshake) return;
    const engine::Vector2 jitter = engine::Random::insideUnitCircle() * kTremble;
    transform()->SetPosition({temp.x + jitter.x, temp.y + jitter.y, temp.z});
    if (!redBar) return;
    // The drain works on redBar while AddTimeScale pushes the object from Filling; pushes hold off
    // the loss only if both are the same object. A full bar of 1 lasts 1 / kDrain seconds without
    // a push.
    engine::Vector3 s = redBar->localScale();
    if (s.x > 0) {
        s.x -= engine::Time::deltaTime() * kDrain;
        redBar->SetLocalScale(s);
        return;
    }
    // Cleared first, so the loss is shown once and not again every frame. The callback then sets
    // up the last shot again, with the ticks already earned kept.
    isCanshake = false;
    engine::Ref<Ball> self(this);
    level_end::ShowState(
        engine::Vector3::zero, false, nullptr, 0,
        [self] {
            if (!self) return;
            self->UnEnableShake();
            if (self->gameLv35) {
                self->gameLv35->ReloadMove();
                self->gameLv35->ReloadGamePlay();
            }
        },
        0);
}

void Ball::AddTimeScale() {
    // Only the bar of the last shot takes pushes, and never past full.
    engine::Transform* filling = Filling();
    if (!isCanshake || !filling) return;
    const engine::Vector3 s = filling->localScale();
    TweenControl::GetInstance()->Scale(filling->gameObject(),
                                       {std::min(1.0f, s.x + kPush), s.y, s.z}, kPushSeconds);
}

void Ball::UnEnableShake() {
    isCanshake = false;
    if (engine::Transform* filling = Filling()) {
        // An unfinished push would go on writing its own scale over the full bar set next.
        TweenControl::GetInstance()->KillTweener(filling, false);
        filling->SetLocalScale({1, 1, 1});
    }
    if (coin) coin->SetActive(false);
    if (loadBar) loadBar->gameObject()->SetActive(false);
    if (btncon) btncon->SetActive(true);
}

void Ball::BallWin() {
    if (!isCanshake || _won) return;
    // Stops Update from setting the position each frame, which would fight the move into the goal
    // below.
    isCanshake = false;
    _won = true;
    if (gameLv35) gameLv35->End();
    if (engine::Transform* filling = Filling())
        TweenControl::GetInstance()->KillTweener(filling, false);
    level_end::BlockInput();
    engine::Ref<Ball> self(this);
    TweenControl::GetInstance()->Move(transform(), {0, 0, 0}, kIntoGoalSeconds, [self] {
        if (!self) return;
        if (self->gameLv35) self->gameLv35->CreateTick();
        level_end::ShowState(engine::Vector3::zero, true, nullptr, 0, level_end::WinNow, 0);
    });
}

void Ball::ReloadPos() {
    if (auto* rect = dynamic_cast<engine::RectTransform*>(transform()))
        rect->SetAnchoredPosition(startPos);
}

void Ball::Rotated() {
    if (ballPos) {
        ballPos->gameObject()->SetActive(true);
        transform()->SetPosition(ballPos->position());
    }
    // After a touch in mid-flight the shot's tween may still be running and would pull the ball
    // off the spot it was just put on.
    TweenControl::GetInstance()->KillTweener(transform(), false);
    if (gameLv35 && gameLv35->pointBlacks.size() == 1) {
        SetShake();
        return;
    }
    engine::Ref<Ball> self(this);
    TweenControl::GetInstance()->DelayCall(transform(), GamePlay::kSavePause, [self] {
        if (!self || !self->gameLv35) return;
        self->gameLv35->ReloadMove();
        self->gameLv35->ReloadGamePlay();
    });
}

void Ball::OnTriggerEnter2D(engine::Collider2D*) {
    // Whatever trigger the ball enters during a shot counts as the save; once RotateKeeper has
    // cleared the flight, later contacts do nothing.
    if (gameLv35 && gameLv35->inFlight()) gameLv35->RotateKeeper(true);
}

void Ball::Register(engine::TypeRegistry& r) {
    r.Add<Ball>("Level35.Ball")
        .Field("ballPos", &Ball::ballPos)
        .Field("loadBar", &Ball::loadBar)
        .Field("redBar", &Ball::redBar)
        .Field("coin", &Ball::coin)
        .Field("btncon", &Ball::btncon)
        .Field("gameLv35", &Ball::gameLv35)
        .Field("time", &Ball::time)
        .Method("AddTimeScale", &Ball::AddTimeScale)
        .Method("BallWin", &Ball::BallWin);
}

}  // namespace Level35
