/*
 * Turns rubbing into a fading film and tallies the finished glasses towards a win. Drag events go
 * to a SwipeableObject, which measures the pointer's path in world space, lowers the alpha of its
 * mask and finally reports once to the GamePlay it refers to. GamePlay holds the tally and the
 * isWin flag; both ways to win test that flag before they start the ending.
 */
#include "levels/Level30/Level30.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/input/PointerEventData.h"
#include "engine/time/Time.h"
#include "levels/LevelEnd.h"
#include "toolkit/PointerWorldHit.h"

namespace Level30 {

namespace {

constexpr int kGlasses = 4;

}  // namespace

void GamePlay::IncreaseCleanGlass() {
    ++cleanGlassNums;
    // The test is for equality, so a fifth report would not win again, and a win that already came
    // through Win() keeps the fourth glass from starting a second ending.
    if (cleanGlassNums != kGlasses || isWin) return;
    isWin = true;
    DisplayWinAnimation();
}

void GamePlay::Win() {
    if (isWin) return;
    isWin = true;
    DisplayWinAnimation();
}

void GamePlay::DisplayWinAnimation() { level_end::Win(nullptr, 0.25f, 0); }

void GamePlay::Register(engine::TypeRegistry& r) {
    r.Add<GamePlay>("Level30.GamePlay")
        .Field("isWin", &GamePlay::isWin)
        .Field("cleanGlassNums", &GamePlay::cleanGlassNums)
        .Method("IncreaseCleanGlass", &GamePlay::IncreaseCleanGlass)
        .Method("Win", &GamePlay::Win);
}

void SwipeableObject::OnBeginDrag(engine::PointerEventData& e) {
    previousPointerPosition = PointerWorldHit(e);
}

void SwipeableObject::OnDrag(engine::PointerEventData& e) {
    const engine::Vector3 hit = PointerWorldHit(e);
    const float d = engine::Vector3::Distance(previousPointerPosition, hit);
    // Stored before the early returns, so the next event measures from this point and not from an
    // older one.
    previousPointerPosition = hit;
    if (isFinished) return;
    if (!darkMask) {
        engine::Debug::LogWarning("Level30: glass " + name() + " has no dark mask");
        return;
    }
    engine::Color c = darkMask->color();
    // The alpha is tested before this event's share is taken off, so a film at exactly 0 needs one
    // more rub to go below zero and another event to be counted.
    if (c.a < 0) {
        // Set before the report, so that a further drag event on this component returns early and
        // cannot count the same glass twice.
        isFinished = true;
        if (gamePlay) gamePlay->IncreaseCleanGlass();
        engine::Destroy(this);
        return;
    }
    // With a distance of 0.5, a frame of 0.02 s and fadeoutSpeed 2 the share is 0.02; a maximum of
    // 0.01 would cut it to 0.01. The maximum must not be negative, as std::clamp needs ordered
    // bounds, and at its default of 0 the film does not fade.
    decreaseAmountEachDrag =
        std::clamp(d * engine::Time::deltaTime() * fadeoutSpeed, 0.0f, maxDecreaseAmountEachDrag);
    c.a -= decreaseAmountEachDrag;
    darkMask->SetColor(c);
}

void SwipeableObject::Register(engine::TypeRegistry& r) {
    r.Add<SwipeableObject>("Level30.SwipeableObject")
        .Field("fadeoutSpeed", &SwipeableObject::fadeoutSpeed)
        .Field("darkMask", &SwipeableObject::darkMask)
        .Field("gamePlay", &SwipeableObject::gamePlay)
        .Field("maxDecreaseAmountEachDrag", &SwipeableObject::maxDecreaseAmountEachDrag)
        .Field("isFinished", &SwipeableObject::isFinished);
}

}  // namespace Level30

void RegisterLevel30Types(engine::TypeRegistry& r) {
    Level30::GamePlay::Register(r);
    Level30::SwipeableObject::Register(r);
}
