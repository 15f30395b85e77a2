/*
 * Lets buttons steer a rabbit that must reach the winning object and keep out of the water. The
 * button methods only store a direction and a jump request, and FixedUpdate passes both to the
 * controller. Water and the winning object both go through End, after which IsOver turns later
 * contacts away. The carrot pauses play instead: input is shut, the rabbit grows, and the callback
 * of that growth gives it more speed and a stronger jump. GamePlay and Buttons fit the scene to
 * the screen at the start.
 */
#include "levels/Level25/Level25.h"

#include "base/TweenControl.h"
#include "engine/anim/CharacterController2D.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/time/Time.h"
#include "levels/LevelEnd.h"
#include "levels/LevelScreen.h"

namespace Level25 {

// GamePlay ---------------------------------------------------------------------------------

void GamePlay::Start() {
    level_end::TextsGamePlay::Start();
    // IsOver reads this shared flag, so one still raised would make the rabbit ignore water,
    // carrot and goal from the outset.
    level_end::SetIsWin(false);
    if (!thanh1) return;
    // The level object stretches over the whole canvas.
    auto* canvas = GetComponent<engine::RectTransform>();
    const float barWidth = thanh1->rect().width;
    // A bar without width would make the division below fail, so the scales are then left alone.
    if (!canvas || barWidth <= 0) return;
    const engine::Vector3 s = thanh1->localScale();
    // Makes the bar a third of the canvas wide: a canvas of 1080 and a bar of 240 give 1080 / 3 /
    // 240 = 1.5, so it spans 360. The second bar takes the same scale, whatever its own width.
    const engine::Vector3 scale{canvas->rect().width / 3 / barWidth, s.y, s.z};
    thanh1->SetLocalScale(scale);
    if (thanh2) thanh2->SetLocalScale(scale);
}

void GamePlay::Register(engine::TypeRegistry& r) {
    AddWithTexts<GamePlay>(r, "Level25.GamePlay")
        .Field("thanh1", &GamePlay::thanh1)
        .Field("thanh2", &GamePlay::thanh2);
}

// Buttons ----------------------------------------------------------------------------------

void Buttons::Start() {
    if (!level_screen::IsTallScreen()) return;
    transform()->SetLocalScale({kTallScale, kTallScale, 1});
    engine::Vector3 at = transform()->localPosition();
    at.y -= kTallDrop;
    transform()->SetLocalPosition(at);
}

void Buttons::Register(engine::TypeRegistry& r) { r.Add<Buttons>("Level25.Buttons"); }

// Rabbit -----------------------------------------------------------------------------------

void Rabbit::Start() { level_end::UnblockInput(); }

bool Rabbit::IsOver() const { return _isOver || level_end::IsWin(); }

void Rabbit::MoveForward() {
    if (CanSteer()) move = 1;
}

void Rabbit::Backwards() {
    if (CanSteer()) move = -1;
}

void Rabbit::Jump() {
    if (CanSteer()) isJump = true;
}

void Rabbit::FixedUpdate() {
    // The button methods set move to 1 or -1, and it keeps its value between steps, so the rabbit
    // runs on until something changes it. With a speed of 40 and a step of 0.02 seconds the
    // controller gets 0.8 or -0.8.
    if (controller)
        controller->Move(move * engine::Time::fixedDeltaTime() * speedMove, false, isJump);
    // A jump request waits for the next physics step and is used up by it, so one press is passed
    // on once.
    isJump = false;
}

void Rabbit::End() {
    _isOver = true;
    // The flag goes up for a fall into the water too: here it says that play is over, and the
    // second argument of ShowState tells win from loss.
    level_end::SetIsWin(true);
    move = 0;
    level_end::BlockInput();
}

void Rabbit::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (IsOver()) return;
    engine::GameObject* other = collision.gameObject();
    // Both the tag and the name must match; touching a "Box" of another name ends nothing.
    if (!other || !other->CompareTag("Box") || other->name != "water") return;
    End();
    level_end::ShowState(engine::Vector3::zero, false, nullptr, 0, level_end::ReloadNow, 0);
}

void Rabbit::OnTriggerEnter2D(engine::Collider2D* other) {
    if (IsOver() || !other) return;
    engine::GameObject* go = other->gameObject();
    if (go->CompareTag("ObjWiner")) {
        engine::Destroy(go);
        End();
        level_end::ShowState(engine::Vector3::zero, true, nullptr, 0, level_end::WinNow, 0);
        return;
    }
    // Anything else it runs into is the carrot; one is enough.
    if (!isCanMove) return;
    // FixedUpdate goes on using move while the input is shut, so without this the rabbit would
    // keep running as it grows.
    move = 0;
    // While this is down, further carrots are passed over; the callback in SetupObj raises it
    // again.
    isCanMove = false;
    level_end::BlockInput();
    engine::Destroy(go);
    SetupObj();
}

void Rabbit::SetupObj() {
    if (right) transform()->SetParent(right.get(), true);
    const engine::Vector3 s = transform()->localScale();
    engine::Ref<Rabbit> self(this);
    // The x scale is multiplied by its current value so that the facing survives: at -1 it becomes
    // -kGrowth and the rabbit still looks the same way. The y scale is set to kGrowth outright.
    TweenControl::GetInstance()->Scale(gameObject(), {kGrowth * s.x, kGrowth, 0}, kGrowSeconds,
                                       [self] {
                                           if (!self) return;
                                           // A water landing during the growth has ended the game;
                                           // the input stays shut.
                                           if (self->IsOver()) return;
                                           level_end::UnblockInput();
                                           self->speedMove = kBigSpeed;
                                           if (self->controller)
                                               self->controller->jumpForce += kExtraJump;
                                           self->isCanMove = true;
                                       });
}

void Rabbit::Register(engine::TypeRegistry& r) {
    r.Add<Rabbit>("Level25.Rabbit")
        .Field("speedMove", &Rabbit::speedMove)
        .Field("controller", &Rabbit::controller)
        .Field("pointSky", &Rabbit::pointSky)
        .Field("pointGround", &Rabbit::pointGround)
        .Field("right", &Rabbit::right)
        .Method("MoveForward", &Rabbit::MoveForward)
        .Method("Backwards", &Rabbit::Backwards)
        .Method("StopMove", &Rabbit::StopMove)
        .Method("Jump", &Rabbit::Jump);
}

}  // namespace Level25

void RegisterLevel25Types(engine::TypeRegistry& r) {
    Level25::GamePlay::Register(r);
    Level25::Buttons::Register(r);
    Level25::Rabbit::Register(r);
}
