/*
 * Wins on the first phone reading whose length passes acceleTriggerMagitude. Start shows the empty
 * bucket; Update asks for the win, swaps in the filled bucket and hides the apples, and isWon
 * stops later readings.
 */
#include "levels/Level132/GamePlay.h"

#include "engine/data/TypeRegistry.h"
#include "levels/LevelEnd.h"
#include "levels/LevelSteps.h"
#include "toolkit/PhonePose.h"

namespace Level132 {

namespace {

// The tick comes a moment after the apples have dropped into the bucket.
constexpr float kTickDelay = 0.5f;

}  // namespace

void GamePlay::Start() {
    level_steps::SetActive(emptyBucket, true);
    level_steps::SetActive(filledBucket, false);
}

void GamePlay::Update() {
    if (isWon) return;
    // Length ignores direction, so it doesn't matter which way the phone is shaken. At a threshold
    // of 2, (0, -2, 0) is not enough, while (1.5, -1.5, 0), about 2.12 long, is.
    if (!(phone_pose::Reading().magnitude() > acceleTriggerMagitude)) return;
    isWon = true;
    level_end::DisplayWin(gameObject(), nullptr, kTickDelay);
    level_steps::SetActive(emptyBucket, false);
    level_steps::SetActive(filledBucket, true);
    level_steps::SetActive(apples, false);
}

void GamePlay::Register(engine::TypeRegistry& r) {
    r.Add<GamePlay>("Level132.GamePlay")
        .Field("acceleTriggerMagitude", &GamePlay::acceleTriggerMagitude)
        .Field("apples", &GamePlay::apples)
        .Field("emptyBucket", &GamePlay::emptyBucket)
        .Field("filledBucket", &GamePlay::filledBucket)
        .Field("isWon", &GamePlay::isWon);
}

}  // namespace Level132

void RegisterLevel132Types(engine::TypeRegistry& r) { Level132::GamePlay::Register(r); }
