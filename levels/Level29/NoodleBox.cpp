/*
 * Judges the noodle box on the tap that closes it. The first tap swaps in the closed sprite and
 * reads the ActionCount on the same object: finished steps bring the smoke and the win, anything
 * else loses and reloads.
 */
#include "levels/Level29/NoodleBox.h"

#include "base/TweenControl.h"
#include "engine/core/GameObject.h"
#include "engine/data/TypeRegistry.h"
#include "levels/Level29/Pour.h"
#include "levels/LevelEnd.h"
#include "toolkit/ActionCount.h"

namespace Level29 {

namespace {
// The smoke waits 0.5 seconds and fades in for 0.5, so it is full at 1.0, before the win delay of
// 1.5 runs out.
constexpr float kWinDelay = 1.5f;
constexpr float kLoseDelay = 1.0f;
constexpr float kSmokeDelay = 0.5f;
constexpr float kSmokeSeconds = 0.5f;
}  // namespace

void NoodleBox::Start() {
    if (!waterSmoke) return;
    engine::Color c = waterSmoke->color();
    // The later fade only raises the alpha to 1, so it has to start from a clear image.
    c.a = 0;
    waterSmoke->SetColor(c);
    waterSmoke->gameObject()->SetActive(false);
}

void NoodleBox::OnPointerClick(engine::PointerEventData&) {
    if (_isClosed) return;
    // Set before the outcome is decided, so a second tap can neither win nor lose again.
    _isClosed = true;
    if (auto* image = GetComponent<engine::Image>(); image && closedNoodleBoxSprite) {
        image->SetSprite(closedNoodleBoxSprite.get());
        image->SetNativeSize();
    }
    const auto* count = GetComponent<ActionCount>();
    // A box without an ActionCount is treated as unfinished and loses.
    if (count && count->IsFinished()) {
        if (waterSmoke) {
            waterSmoke->gameObject()->SetActive(true);
            TweenControl::GetInstance()->FadeAnfa(waterSmoke.get(), 1, kSmokeSeconds, nullptr,
                                                  engine::Ease::Linear, kSmokeDelay);
        }
        level_end::DisplayWin(gameObject(), transform(), kWinDelay);
    } else {
        level_end::LoseAndReload(transform(), kLoseDelay);
    }
}

void NoodleBox::Register(engine::TypeRegistry& r) {
    r.Add<NoodleBox>("Level29.NoodleBox")
        .Field("closedNoodleBoxSprite", &NoodleBox::closedNoodleBoxSprite)
        .Field("waterSmoke", &NoodleBox::waterSmoke);
}

void GamePlay::Register(engine::TypeRegistry& r) { r.Add<GamePlay>("Level29.GamePlay"); }

}  // namespace Level29

void RegisterLevel29Types(engine::TypeRegistry& r) {
    Level29::Kettle::Register(r);
    Level29::SpicePack::Register(r);
    Level29::NoodleBox::Register(r);
    Level29::GamePlay::Register(r);
}
