#include "levels/Level149/CheckTurnUp.h"

#include <algorithm>

#include "base/TweenControl.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Image.h"
#include "levels/LevelEnd.h"
#include "levels/LevelSteps.h"
#include "toolkit/PhonePose.h"

namespace Level149 {

namespace {

// The tray's win: the tick, then the shell's win half a second later.
constexpr float kWinCallDelay = 0.5f;

bool UpsideDown() { return phone_pose::Is(EnumAccention::TurnedFaceDown, phone_pose::Reading()); }

// A new gravity for the candy, woken up so that a candy resting against a wall feels it too.
void Pull(engine::Rigidbody2D* body, float scale) {
    if (!body || body->gravityScale() == scale) return;
    body->SetGravityScale(scale);
    body->WakeUp();
}

}  // namespace

void Candy::Start() {
    myBody = GetComponent<engine::Rigidbody2D>();
    level_steps::DelayCall(this, transform(), kSettleSeconds, [this] {
        // A candy that is out already, or a phone already upside down, keeps the gravity
        // it has.
        if (!isTrigger || !myBody) return;
        if (checkTurnUp && checkTurnUp->isUp) return;
        Pull(myBody.get(), kGravity);
    });
}

void Candy::Update() {
    if (!checkTurnUp || !checkTurnUp->isUpAll || !myBody) return;
    // 3 upright, -1 upside down: the loose candies fall towards the phone's lower edge.
    Pull(myBody.get(), (phone_pose::Reading().y - 0.5f) * -2);
}

void Candy::OnTriggerExit2D(engine::Collider2D*) {
    if (!isTrigger) return;
    isTrigger = false;
    if (checkTurnUp) checkTurnUp->RemoveObj(myBody.get());
}

void Candy::Register(engine::TypeRegistry& r) {
    r.Add<Candy>("Level149.Candy")
        .Field("checkTurnUp", &Candy::checkTurnUp)
        .Field("isTrigger", &Candy::isTrigger);
}

void CheckTurnUp::Update() {
    if (isUpAll) return;
    const bool upsideDown = UpsideDown();
    if (upsideDown && !isUp) {
        isUp = true;
        SetGravity(-Candy::kGravity);
    } else if (!upsideDown && isUp) {
        isUp = false;
        SetGravity(Candy::kGravity);
    }
    // A candy that is gone is no longer in the pumpkin either.
    bodies.erase(
        std::remove_if(bodies.begin(), bodies.end(), [](const auto& body) { return !body; }),
        bodies.end());
    if (bodies.empty()) Emptied();
}

void CheckTurnUp::SetGravity(float scale) {
    for (const auto& body : bodies) Pull(body.get(), scale);
}

void CheckTurnUp::Emptied() {
    isUpAll = true;
    if (pumkin) {
        engine::Ref<engine::GameObject> gone(pumkin->gameObject());
        TweenControl::GetInstance()->FadeAnfa(pumkin.get(), 0, kFadeSeconds, [gone] {
            if (gone) engine::Destroy(gone.get());
        });
    }
    level_steps::SetActive(lmBottom, true);
}

void CheckTurnUp::RemoveObj(engine::Rigidbody2D* body) {
    if (!body) return;
    bodies.erase(std::remove_if(bodies.begin(), bodies.end(),
                                [body](const auto& held) { return held.get() == body; }),
                 bodies.end());
    Pull(body, kLeftGravity);
}

void CheckTurnUp::WinGame() {
    if (!isUpAll || _won) return;
    _won = true;
    engine::Debug::Log("Winner");
    level_end::Win(nullptr, 0, kWinCallDelay);
}

void CheckTurnUp::Register(engine::TypeRegistry& r) {
    r.Add<CheckTurnUp>("Level149.CheckTurnUp")
        .Field("bodies", &CheckTurnUp::bodies)
        .Field("pumkin", &CheckTurnUp::pumkin)
        .Field("lmBottom", &CheckTurnUp::lmBottom)
        .Field("isUp", &CheckTurnUp::isUp)
        .Field("isUpAll", &CheckTurnUp::isUpAll)
        .Method("WinGame", &CheckTurnUp::WinGame);
}

}  // namespace Level149

void RegisterLevel149Types(engine::TypeRegistry& r) {
    Level149::CheckTurnUp::Register(r);
    Level149::Candy::Register(r);
}
