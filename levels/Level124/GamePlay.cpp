/*
 * Hides the gift at the start, brings it out on the first face-down reading and wins when it is
 * then taken. Despite its name, isEnded marks the gift coming out, not the end of the level: it
 * stops Update from repeating and lets TakeGift through. After that isTaken allows a single win.
 */
#include "levels/Level124/GamePlay.h"

#include "base/TweenControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "levels/LevelEnd.h"
#include "toolkit/MObject.h"
#include "toolkit/PhonePose.h"

namespace Level124 {

namespace {

constexpr float kWinAfterTick = 0.5f;

void SetTouchable(engine::RectTransform* gift, bool on) {
    if (auto* image = gift ? gift->GetComponent<engine::Image>() : nullptr)
        image->SetRaycastTarget(on);
}

}  // namespace

void GamePlay::Start() {
    if (!giftTrans) return;
    giftTrans->gameObject()->SetActive(false);
    // The gift takes no touches until its rise is over, when the tween's callback turns the
    // raycast target on.
    SetTouchable(giftTrans.get(), false);
}

void GamePlay::Update() {
    if (isEnded || !giftTrans) return;
    if (!phone_pose::Is(EnumAccention::TurnedFaceDown, phone_pose::Reading())) return;
    isEnded = true;
    engine::RectTransform* gift = giftTrans.get();
    gift->gameObject()->SetActive(true);
    // Placed before the rise is worked out, because the goal is the anchored y after this move
    // plus kRise: 40 here would end at 160.
    if (appearPos) gift->SetPosition(appearPos->position());
    if (tat) tat->StopMoving();
    engine::Ref<engine::RectTransform> risen(gift);
    TweenControl::GetInstance()->MoveRectY(gift, gift->anchoredPosition().y + kRise, kRiseSeconds,
                                           [risen] { SetTouchable(risen.get(), true); });
}

void GamePlay::TakeGift() {
    if (!isEnded || isTaken) return;
    isTaken = true;
    engine::Debug::Log("Winer");
    level_end::Win(nullptr, 0, kWinAfterTick);
}

void GamePlay::Register(engine::TypeRegistry& r) {
    r.Add<GamePlay>("Level124.GamePlay")
        .Field("giftTrans", &GamePlay::giftTrans)
        .Field("appearPos", &GamePlay::appearPos)
        .Field("tat", &GamePlay::tat)
        .Method("TakeGift", &GamePlay::TakeGift);
}

}  // namespace Level124
