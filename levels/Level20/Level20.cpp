/*
 * Deals the objects over their places at the start, then keeps a counter that follows balloons in
 * and out of the bunch. SetUpWhenTrigger is the hub: each call flips a balloon between bunch and
 * play area, changes the counter in GamePlay and rewrites the money text. The bow tie judges by
 * that text, so the two classes meet in its exact wording. Pointer events only decide whether a
 * balloon glides back and whether a tap earns the cross.
 */
#include "levels/Level20/Level20.h"

#include "base/TweenControl.h"
#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "levels/LevelEnd.h"
#include "levels/LevelPlaces.h"
#include "levels/LevelScreen.h"

namespace Level20 {

namespace {
// The balloons that change places at every load.
constexpr size_t kShuffled = 4;
}  // namespace

void GamePlay::Start() {
    level_end::HandOverTexts(winText, tipText);
    _listPosObjs = level_places::PlacesOf<level_places::World>(listObjs);
    // The deal runs only with one place for each object and at least four objects; otherwise they
    // stay where they are.
    if (_listPosObjs.size() != listObjs.size() || listObjs.size() < kShuffled) {
        engine::Debug::LogError("Level20 " + name() + ": listObjs needs four live objects");
        return;
    }
    level_places::Deal<level_places::World>(listObjs, _listPosObjs, kShuffled);
}

void GamePlay::Register(engine::TypeRegistry& r) {
    r.Add<GamePlay>("Level20.GamePlay")
        .Field("listObjs", &GamePlay::listObjs)
        .Field("countBallon", &GamePlay::countBallon)
        .Field("winText", &GamePlay::winText)
        .Field("tipText", &GamePlay::tipText);
}

void Baloon::Start() {
    _startPos = transform()->localPosition();
    level_screen::SetupAlphaThreshHold(GetComponent<engine::Image>(), threshold);
}

void Baloon::OnDrag(engine::PointerEventData&) { _isDrag = true; }

void Baloon::OnPointerClick(engine::PointerEventData&) {
    // _isTrigger holds while the balloon is in the bunch, so a plain tap on a bunched balloon
    // draws the cross while the counter is above 0. A click with a drag before it draws none, and
    // the flag is cleared for the next one.
    if (_isTrigger && game && game->countBallon > 0 && !_isDrag) level_end::Cross(ballons.get());
    _isDrag = false;
}

void Baloon::OnPointerUp(engine::PointerEventData&) {
    // A balloon outside the bunch is left where it was let go; one still inside glides back to its
    // starting place.
    if (!_isTrigger) return;
    engine::Image* image = GetComponent<engine::Image>();
    // The image takes no pointer hits during the glide, so the balloon cannot be grabbed halfway;
    // the callback turns them on again if the image still lives.
    if (image) image->SetRaycastTarget(false);
    engine::Ref<engine::Image> back(image);
    TweenControl::GetInstance()->MoveLocal(transform(), _startPos, 0.1f, [back] {
        if (back) back->SetRaycastTarget(true);
    });
}

void Baloon::SetUpWhenTrigger() {
    if (!gamePlay || !ballons || !game) {
        engine::Debug::LogWarning("Baloon " + name() + ": play area, bunch or game missing");
        return;
    }
    // The flag starts false, so the first call puts the balloon into the bunch and the second
    // takes it out. From a count of 0 the first call gives 1 and "$1", the second 0 and "$0".
    if (_isTrigger) {
        transform()->SetParent(gamePlay.get(), true);
        // Taking the bunch's own index sets the balloon next to it in the play area's order rather
        // than last.
        transform()->SetSiblingIndex(ballons->GetSiblingIndex());
        game->countBallon -= 1;
        if (childMoney) childMoney->SetActive(true);
    } else {
        transform()->SetParent(ballons.get(), true);
        game->countBallon += 1;
        if (childMoney) childMoney->SetActive(false);
    }
    _isTrigger = !_isTrigger;
    if (text) text->SetText("$" + std::to_string(game->countBallon));
}

void Baloon::Register(engine::TypeRegistry& r) {
    r.Add<Baloon>("Level20.Baloon")
        .Field("gamePlay", &Baloon::gamePlay)
        .Field("ballons", &Baloon::ballons)
        .Field("game", &Baloon::game)
        .Field("text", &Baloon::text)
        .Field("threshold", &Baloon::threshold)
        .Field("childMoney", &Baloon::childMoney)
        .Method("SetUpWhenTrigger", &Baloon::SetUpWhenTrigger);
}

void BowTTie::ClickBowTie(engine::Transform* transBowtie) {
    if (!level_end::Available()) return;
    // The shown text is the test, not the counter, so a change to the format in SetUpWhenTrigger
    // must be made here too.
    if (textMoneyBallons && textMoneyBallons->text() == "$0") {
        level_end::Win(transBowtie, 0, 0.5f);
    } else {
        level_end::Cross(transform());
    }
}

void BowTTie::Register(engine::TypeRegistry& r) {
    r.Add<BowTTie>("Level20.BowTTie")
        .Field("textMoneyBallons", &BowTTie::textMoneyBallons)
        .Method("ClickBowTie", &BowTTie::ClickBowTie);
}

}  // namespace Level20

void RegisterLevel20Types(engine::TypeRegistry& r) {
    Level20::GamePlay::Register(r);
    Level20::Baloon::Register(r);
    Level20::BowTTie::Register(r);
}
