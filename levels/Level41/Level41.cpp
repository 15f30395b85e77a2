/*
 * Drives a car by repeated short tweens and judges the space it reaches. At start MainPos and
 * ExtraPos deal out the pictures, and MakeMovable lets the wheelchairs be dragged. TriggerObjss
 * keeps a count on each TriggerElement it overlaps, and the car's contact with that element turns
 * its taken flag into a win or a loss. The scripts share state through GamePlay: Car sets
 * isMovedRight, which Button::CheckLimit reads to choose the open side, and a reached space sets
 * isBackgroundMoving, which ends the drive steps.
 */
#include "levels/Level41/Level41.h"

#include <cmath>
#include <string>

#include "base/TweenControl.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "levels/LevelEnd.h"
#include "toolkit/MoveTrigger.h"
#include "toolkit/MovingObject.h"

namespace Level41 {

namespace {
constexpr float kDefaultScreenWidth = 1080;
constexpr float kParkedDistance = 20;
constexpr int kWheelchair = 0;
// Also the excluded upper end of the draws: a draw from 1 to 6 gives 1 to 5, the parked cars.
constexpr int kPictures = 6;
}  // namespace

// GamePlay ---------------------------------------------------------------------------------

void GamePlay::Register(engine::TypeRegistry& r) {
    AddWithTexts<GamePlay>(r, "Level41.GamePlay")
        .Field("car", &GamePlay::car)
        .Field("isMovedRight", &GamePlay::isMovedRight)
        .Field("isBackgroundMoving", &GamePlay::isBackgroundMoving)
        .Field("isWin", &GamePlay::isWin);
}

// Button -----------------------------------------------------------------------------------

void Button::Start() {
    // The screen's size in pixels is also its top-right corner. CheckLimit uses the negated values
    // for the left and bottom edges, so the world origin has to lie at the centre of the view.
    bound = MovingObject::ScreenToWorld({static_cast<float>(engine::Screen::width()),
                                         static_cast<float>(engine::Screen::height())});
}

void Button::ClickBtnRotate(int vector) {
    if (opposite) opposite->SetRaycastTarget(false);
    // Must be set before RotateCar, whose first step already tests it.
    isCanRotate = true;
    RotateCar(vector);
}

// Raising the run number retires the callback still pending from an earlier press. If run 1 is
// released and pressed again within 0.1 s, run 2 starts, and the callback of run 1 finds 1 != 2
// and stops.
void Button::RotateCar(int vector) { RotateStep(vector, ++_rotateRun); }

void Button::RotateStep(int vector, int run) {
    if (!isCanRotate || !rectCar || run != _rotateRun) return;
    const engine::Vector3 at = rectCar->localEulerAngles();
    // With speed 10 and vector -1, a car at 30 degrees turns to 20 in one step, which comes to 100
    // degrees a second while the button is held.
    const engine::Vector3 to{at.x, at.y, at.z + speed * static_cast<float>(vector)};
    engine::Ref<Button> self(this);
    // The end of each tween asks for the next step, so holding the button makes a chain of
    // callbacks. The button may be destroyed in between, hence the reference.
    TweenControl::GetInstance()->LocalRotateFast(rectCar.get(), to, kStepSeconds,
                                                 [self, vector, run] {
                                                     if (self) self->RotateStep(vector, run);
                                                 });
}

void Button::StopRotate() {
    // Only the flag changes: a step under way runs to its end, and the next one is refused.
    isCanRotate = false;
    if (opposite) opposite->SetRaycastTarget(true);
}

void Button::MoveCar(engine::Transform* pointGoing) {
    isCanMove = true;
    MoveUp(pointGoing);
}

void Button::MoveUp(engine::Transform* pointGoing) { MoveStep(pointGoing, ++_moveRun); }

void Button::MoveStep(engine::Transform* pointGoing, int run) {
    if (!pointGoing || !rectCar || run != _moveRun) return;
    // Tested again before every step, so a release, a reached space or a screen edge stops the car
    // at the next step. The limit looks at the point ahead, not at the car itself.
    if (!CheckLimit(pointGoing) || (game41 && game41->isBackgroundMoving) || !isCanMove) return;
    engine::Ref<Button> self(this);
    engine::Ref<engine::Transform> point(pointGoing);
    // The point's position is read afresh for each step. It moves and turns with the car, so
    // steering while driving bends the path.
    TweenControl::GetInstance()->Move(rectCar.get(), pointGoing->position(), kStepSeconds,
                                      [self, point, run] {
                                          if (self && point) self->MoveStep(point.get(), run);
                                      });
}

bool Button::CheckLimit(const engine::Transform* pointGoing) const {
    const engine::Vector3 p = pointGoing->position();
    // One side is open at a time: on the first screen the point may pass the right edge but not
    // the left, and after scrolling the reverse.
    const bool scrolled = game41 && game41->isMovedRight;
    if (scrolled && p.x > bound.x) return false;
    if (!scrolled && p.x < -bound.x) return false;
    // Clamping makes a point on or past an edge equal to the bound, which the strict comparison
    // then refuses: with a bound of 5, a y of 6 becomes 5 and fails, while 4 passes.
    const float y = std::fmin(std::fmax(p.y, -bound.y), bound.y);
    return std::fabs(y) < bound.y;
}

void Button::Register(engine::TypeRegistry& r) {
    r.Add<Button>("Level41.Button")
        .Field("speed", &Button::speed)
        .Field("rectCar", &Button::rectCar)
        .Field("game41", &Button::game41)
        .Field("opposite", &Button::opposite)
        .Method("ClickBtnRotate", &Button::ClickBtnRotate)
        .Method("StopRotate", &Button::StopRotate)
        .Method("MoveCar", &Button::MoveCar)
        .Method("StopMove", &Button::StopMove);
}

// Car --------------------------------------------------------------------------------------

float Car::ScreenWidth() const {
    const engine::Canvas* canvas = engine::Canvas::Of(gameObject());
    // The car may sit under a nested canvas, whose size need not be that of the screen, so the
    // root canvas is measured. A missing canvas or a width of zero falls back to the default.
    if (canvas) canvas = canvas->rootCanvas();
    const auto* rect =
        canvas ? dynamic_cast<const engine::RectTransform*>(canvas->transform()) : nullptr;
    const float width = rect ? rect->sizeDelta().x : 0;
    return width > 0 ? width : kDefaultScreenWidth;
}

void Car::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other) return;
    engine::GameObject* hit = other->gameObject();
    float targetX = 0;
    // Each edge works only from the side it belongs to: after the right edge has scrolled the
    // view, touching it again does nothing until the left edge has scrolled back.
    if (right && hit == right.get() && !_isMoveRighted) {
        _isMoveRighted = true;
        _isCanMove = true;
        if (gameLv41) gameLv41->isMovedRight = true;
        // The background moves left to show what lies to the right: a width of 1080 gives a target
        // of -1080, and the way back ends at 0.
        targetX = -ScreenWidth();
    } else if (left && hit == left.get() && _isMoveRighted) {
        _isMoveRighted = false;
        _isCanMove = true;
        if (gameLv41) gameLv41->isMovedRight = false;
        targetX = 0;
    }
    // A one-shot raised by the two branches above. Contacts with anything else, such as a parking
    // space, leave here before input is blocked.
    if (!_isCanMove) return;
    _isCanMove = false;
    level_end::BlockInput();
    auto* tweens = TweenControl::GetInstance();
    // Tweens on the car are paused before the scroll, or a step still running would go on moving
    // it against the background.
    tweens->PauseTweener(transform());
    tweens->PauseTween(transform());
    // Input is normally released by the end of the scroll; with nothing to scroll that callback
    // would not come, so it is released here.
    if (!background) {
        level_end::UnblockInput();
        return;
    }
    tweens->MoveRectX(background.get(), targetX, kScrollSeconds, [] { level_end::UnblockInput(); });
}

bool Car::CheckWin(engine::Transform* trPr) {
    if (!trPr) return false;
    // These are local positions, so the distance means something only when the car and `trPr` are
    // placed in the same parent space. Exactly 20 does not count as parked.
    const float distance =
        engine::Vector3::Distance(transform()->localPosition(), trPr->localPosition());
    engine::Debug::Log("Level41 car to " + trPr->gameObject()->name + ": " +
                       std::to_string(distance));
    return distance < kParkedDistance;
}

void Car::Register(engine::TypeRegistry& r) {
    r.Add<Car>("Level41.Car")
        .Field("right", &Car::right)
        .Field("left", &Car::left)
        .Field("background", &Car::background)
        .Field("gameLv41", &Car::gameLv41);
}

// StoreObj ---------------------------------------------------------------------------------

void StoreObj::SetImg(engine::Image* img, int i) {
    if (!img) return;
    // The order of this table gives the indexes their meaning; the first entry has to match
    // kWheelchair.
    const engine::Ref<engine::Sprite>* sprites[kPictures] = {&xelan,  &blue,   &red,
                                                             &silver, &violet, &yellow};
    if (i >= 0 && i < kPictures) img->SetSprite(sprites[i]->get());
    img->SetNativeSize();
}

void StoreObj::Register(engine::TypeRegistry& r) {
    r.Add<StoreObj>("Level41.StoreObj")
        .Field("xelan", &StoreObj::xelan)
        .Field("blue", &StoreObj::blue)
        .Field("red", &StoreObj::red)
        .Field("silver", &StoreObj::silver)
        .Field("violet", &StoreObj::violet)
        .Field("yellow", &StoreObj::yellow);
}

// Works without a store too: the picture then keeps its look but can still be dragged.
void MakeMovable(engine::Image* img, StoreObj* store) {
    if (!img) return;
    if (store) store->SetImg(img, kWheelchair);
    img->SetRaycastTarget(true);
    if (auto* drag = img->GetComponent<MoveTrigger>()) drag->SetEnabled(true);
    if (auto* box = img->GetComponent<engine::BoxCollider2D>()) box->SetEnabled(true);
}

namespace {
// Gives `img` picture `index`: a wheelchair is made movable, a parked car only shown.
void ShowPicture(engine::Image* img, StoreObj* store, int index) {
    if (!img) return;
    if (index == kWheelchair) {
        MakeMovable(img, store);
        return;
    }
    // Nothing here turns a drag or a collider off, so the pictures must come with both disabled
    // for a parked car to stay put.
    if (store) store->SetImg(img, index);
}
}  // namespace

// MainPos ----------------------------------------------------------------------------------

int MainPos::NextIndex(int& numCars, int& numXeLan, const Draw& draw) {
    // Once one budget is spent, the other kind fills the rest and its own budget no longer goes
    // down. From 2 and 2, tosses of 1 and 1 use up the wheelchairs and each later space gets a
    // car, so four spaces end with two of each in some order.
    if (numCars == 0) return kWheelchair;
    if (numXeLan == 0) return draw(1, kPictures);
    // The draw gives 0 or 1; 1 means a wheelchair.
    if (draw(0, 2) == 1) {
        numXeLan -= 1;
        return kWheelchair;
    }
    numCars -= 1;
    return draw(1, kPictures);
}

void MainPos::Start() {
    const Draw draw = [](int min, int max) { return engine::Random::Range(min, max); };
    for (const auto& img : imgCars) {
        // The budgets are passed by reference and are the members themselves, so each space draws
        // from what the earlier ones left.
        const int index = NextIndex(numCars, numXeLan, draw);
        ShowPicture(img.get(), store.get(), index);
    }
}

void MainPos::Register(engine::TypeRegistry& r) {
    r.Add<MainPos>("Level41.MainPos")
        .Field("imgCars", &MainPos::imgCars)
        .Field("store", &MainPos::store)
        .Field("numCars", &MainPos::numCars)
        .Field("numXeLan", &MainPos::numXeLan);
}

// ExtraPos ---------------------------------------------------------------------------------

void ExtraPos::Start() {
    for (const auto& img : imgCars) {
        // No budget here: each space draws from 0 to 5 by itself, so a row may hold several
        // wheelchairs or none.
        ShowPicture(img.get(), store.get(), engine::Random::Range(0, kPictures));
    }
}

void ExtraPos::Register(engine::TypeRegistry& r) {
    r.Add<ExtraPos>("Level41.ExtraPos")
        .Field("imgCars", &ExtraPos::imgCars)
        .Field("store", &ExtraPos::store);
}

// TriggerObjss -----------------------------------------------------------------------------

TriggerElement* TriggerObjss::SpaceOf(engine::Collider2D* other) const {
    if (!other) return nullptr;
    engine::GameObject* hit = other->gameObject();
    if (!hit) return nullptr;
    // Only the assigned object or one tagged "Box" is taken for a space; other colliders are
    // ignored without a warning.
    if (hit != objCanTrigger.get() && !hit->CompareTag("Box")) return nullptr;
    auto* space = hit->GetComponent<TriggerElement>();
    if (!space) {
        engine::Debug::LogWarning("Level41 " + name() + ": " + hit->name + " is no parking space");
    }
    return space;
}

void TriggerObjss::OnTriggerEnter2D(engine::Collider2D* other) {
    TriggerElement* space = SpaceOf(other);
    if (!space) return;
    space->isTrigger = true;
    space->count += 1;
}

void TriggerObjss::OnTriggerExit2D(engine::Collider2D* other) {
    TriggerElement* space = SpaceOf(other);
    // An exit with nothing counted is not one of ours: the count never goes below zero.
    if (!space || space->count <= 0) return;
    // Only the last picture to leave frees the space: with two over it, the first exit takes the
    // count from 2 to 1 and it stays taken. A space that was never entered also stays taken, as it
    // has no exit to count.
    if (space->count == 1) space->isTrigger = false;
    space->count -= 1;
}

void TriggerObjss::Register(engine::TypeRegistry& r) {
    r.Add<TriggerObjss>("Level41.TriggerObjss")
        .Field("objCanTrigger", &TriggerObjss::objCanTrigger);
}

// TriggerElement ---------------------------------------------------------------------------

void TriggerElement::OnTriggerEnter2D(engine::Collider2D* other) {
    // The pictures standing in the space raise contacts as well; only the car may end the game.
    if (!other || !game || !game->car || other->gameObject() != game->car.get()) return;
    if (game->isWin) return;
    game->isWin = true;
    // Ends the driving for a win and a loss alike: the next MoveStep sees the flag and starts no
    // new tween.
    game->isBackgroundMoving = true;
    level_end::BlockInput();
    // The flag is read at the moment of contact, so a wheelchair has to be out of the space before
    // the car touches it. A taken space loses and reloads the level.
    if (isTrigger) {
        level_end::ShowState(engine::Vector3::zero, false, nullptr, 0, level_end::ReloadNow, 0);
    } else {
        level_end::ShowState(engine::Vector3::zero, true, nullptr, 0, level_end::WinNow, 0);
    }
}

void TriggerElement::Register(engine::TypeRegistry& r) {
    r.Add<TriggerElement>("Level41.TriggerElement")
        .Field("isTrigger", &TriggerElement::isTrigger)
        .Field("game", &TriggerElement::game)
        .Field("count", &TriggerElement::count);
}

}  // namespace Level41

void RegisterLevel41Types(engine::TypeRegistry& r) {
    Level41::GamePlay::Register(r);
    Level41::Button::Register(r);
    Level41::Car::Register(r);
    Level41::StoreObj::Register(r);
    Level41::MainPos::Register(r);
    Level41::ExtraPos::Register(r);
    Level41::TriggerObjss::Register(r);
    Level41::TriggerElement::Register(r);
}
