/*
 * Counts a hidden-object puzzle's moving parts: the bucket and the ball poll the phone's pose
 * every frame and each acts once, while apples change parent when something touches them. The
 * scripts never call one another. The picker's buttons pass through to a shared helper along with
 * the displayed text and the configured answer.
 */
#include "levels/Level15/Level15.h"

#include "base/TweenControl.h"
#include "engine/data/TypeRegistry.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/RectTransform.h"
#include "levels/LevelEnd.h"
#include "levels/LevelScreen.h"
#include "toolkit/PhonePose.h"

namespace Level15 {

void GamePlay::Start() { level_end::HandOverTexts(winText, tipText); }

void GamePlay::ClickBtn(engine::GameObject* button) {
    level_end::UpDownNumber(text.get(), condition, button);
}

void GamePlay::Register(engine::TypeRegistry& r) {
    r.Add<GamePlay>("Level15.GamePlay")
        .Field("text", &GamePlay::text)
        .Field("condition", &GamePlay::condition)
        .Field("winText", &GamePlay::winText)
        .Field("tipText", &GamePlay::tipText)
        .Method("ClickBtn", &GamePlay::ClickBtn);
}

void Bucket::Update() {
    if (isLeftRight) return;
    const engine::Vector3 reading = phone_pose::Reading();
    // Right is tested first and left uses the same sample, so both tests judge one pose. With
    // neither, the bucket stays armed for the next frame.
    const bool right = phone_pose::Is(EnumAccention::TiltRight, reading);
    if (!right && !phone_pose::Is(EnumAccention::TiltLeft, reading)) return;
    isLeftRight = true;
    // 255 and 105 mirror each other: 255 is 360 - 105, the same angle as -105.
    TweenControl::GetInstance()->LocalRotateFast(transform(),
                                                 {0, 0, right ? kTippedRight : kTippedLeft}, 0.5f);
}

void Bucket::Register(engine::TypeRegistry& r) {
    r.Add<Bucket>("Level15.Bucket").Field("isLeftRight", &Bucket::isLeftRight);
}

void Ball::Update() {
    if (!_isCanRotate || !phone_pose::Is(EnumAccention::TurnedFaceDown, phone_pose::Reading()))
        return;
    // Put back at startPos first, so the tween covers the whole way. Without a RectTransform this
    // step is skipped.
    if (auto* rect = dynamic_cast<engine::RectTransform*>(transform()))
        rect->SetAnchoredPosition({startPos.x, startPos.y});
    // Aimed at the ball, so the fall goes with it.
    engine::Tweens::LocalMove(transform(), endPos, 1);
    _isCanRotate = false;
}

void Ball::Register(engine::TypeRegistry& r) {
    r.Add<Ball>("Level15.Ball").Field("startPos", &Ball::startPos).Field("endPos", &Ball::endPos);
}

void Apple::Start() {
    if (game) transform()->SetParent(game.get(), true);
}

// Whatever touches it counts; a later contact just names the same parent again.
void Apple::OnTriggerEnter2D(engine::Collider2D*) {
    if (outPr) transform()->SetParent(outPr.get(), true);
}

void Apple::Register(engine::TypeRegistry& r) {
    r.Add<Apple>("Level15.Apple").Field("game", &Apple::game).Field("outPr", &Apple::outPr);
}

void ChangePosBtn::Start() {
    if (!level_screen::IsTallScreen()) return;
    // Only the height changes; x keeps its laid-out value.
    if (auto* rect = dynamic_cast<engine::RectTransform*>(transform()))
        rect->SetAnchoredPosition({rect->anchoredPosition().x, kTallY});
}

void ChangePosBtn::Register(engine::TypeRegistry& r) {
    r.Add<ChangePosBtn>("Level15.ChangePosBtn");
}

}  // namespace Level15

void RegisterLevel15Types(engine::TypeRegistry& r) {
    Level15::GamePlay::Register(r);
    Level15::Bucket::Register(r);
    Level15::Ball::Register(r);
    Level15::Apple::Register(r);
    Level15::ChangePosBtn::Register(r);
}
