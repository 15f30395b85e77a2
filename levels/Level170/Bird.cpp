/*
 * Moves the bird along a straight line by a share, timeMove, that grows while the phone is upside
 * down and shrinks otherwise. Growth starts only after enough upside-down time has been gathered
 * in time, which is never reset here. Reaching share 1 wins and ends the updates.
 */
#include "levels/Level170/Bird.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "engine/time/Time.h"
#include "levels/LevelEnd.h"
#include "toolkit/PhonePose.h"

namespace Level170 {

namespace {

// The upside-down time the glide waits for.
constexpr float kHoldNeeded = 2;

}  // namespace

void Bird::Start() {
    const engine::Vector3 at = transform()->position();
    startPos = {at.x, at.y};
}

void Bird::Update() {
    if (isWin) return;
    const float dt = engine::Time::deltaTime();
    if (!phone_pose::Is(EnumAccention::TurnedFaceDown, phone_pose::Reading())) {
        timeMove = engine::Mathf::Clamp(timeMove - speedMove * dt, 0.0f, 1.0f);
        PlaceAt(timeMove);
        return;
    }
    // At speed 2 the limit of 2 is passed after about one second. Once past it, later turns glide
    // at once.
    if (time <= kHoldNeeded) {
        time += dt * speed;
        return;
    }
    // At speedMove 2 the full way takes half a second. The clamp stops the share at exactly 1,
    // which the test below relies on.
    timeMove = engine::Mathf::Clamp(timeMove + speedMove * dt, 0.0f, 1.0f);
    PlaceAt(timeMove);
    if (timeMove < 1) return;
    isWin = true;
    engine::Debug::Log("Winner");
    level_end::Win(nullptr, 0, 0);
}

void Bird::PlaceAt(float t) {
    if (!point) return;
    const engine::Vector3 from{startPos.x, startPos.y, 0};
    engine::Vector3 at = engine::Vector3::Lerp(from, point->position(), t);
    // The bird keeps its own depth; only x and y follow the line.
    at.z = transform()->position().z;
    transform()->SetPosition(at);
}

void Bird::Register(engine::TypeRegistry& r) {
    r.Add<Bird>("Level170.Bird")
        .Field("point", &Bird::point)
        .Field("speed", &Bird::speed)
        .Field("speedMove", &Bird::speedMove)
        .Field("time", &Bird::time)
        .Field("timeMove", &Bird::timeMove)
        .Field("startPos", &Bird::startPos)
        .Field("isWin", &Bird::isWin);
}

}  // namespace Level170

void RegisterLevel170Types(engine::TypeRegistry& r) { Level170::Bird::Register(r); }
