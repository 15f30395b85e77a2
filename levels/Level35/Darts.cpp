/*
 * Runs a throwing game whose objects pass control on through callbacks and coroutines. GamePlayy
 * picks a balloon and hides the button; the balloon counts the throw and sends the dart; the
 * dart's arrival either bursts the balloon, which brings dart and button back, or starts the timed
 * last round. There the clock's countdown ends in Dart::CheckWhenWin, which judges by the balloons
 * touched at that moment. GamePlayy::isCanMove is the lock held from a throw to the end of a
 * burst, and _isWinLose lets the first verdict stand.
 */
#include "levels/Level35/Darts.h"

#include <algorithm>
#include <cmath>

#include "base/TweenControl.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/Image.h"
#include "levels/LevelEnd.h"
#include "toolkit/MoveTrigger.h"

namespace Level35 {

// GamePlayy --------------------------------------------------------------------------------

void GamePlayy::Start() { level_end::HandOverTexts(winText, tipText); }

void GamePlayy::ClickBtn() {
    if (!isCanMove || _isWinLose) return;
    ballons.erase(std::remove_if(ballons.begin(), ballons.end(),
                                 [](const engine::Ref<Ballon>& b) { return !b; }),
                  ballons.end());
    if (ballons.empty()) return;
    if (buttonn) buttonn->SetActive(false);
    // The index relies on Range leaving out its upper bound: four balloons give 0 to 3. The
    // balloon leaves the list at once, so no later throw draws it again.
    const int at = engine::Random::Range(0, static_cast<int>(ballons.size()));
    engine::Ref<Ballon> ballon = ballons[static_cast<size_t>(at)];
    ballons.erase(ballons.begin() + at);
    ballon->ClickBtn();
}

void GamePlayy::ShowTime() {
    if (dartMove) {
        dartMove->isCanMove = true;
        // The dart hung under the balloon's point for the flight; back under the game it no longer
        // depends on that balloon.
        dartMove->transform()->SetParent(transform(), true);
    }
    if (clock) clock->SetActive(true);
}

void GamePlayy::PlayAudio() {
    if (audioEx) audioEx->Play();
}

void GamePlayy::CheckWin(bool isCheck) {
    level_end::BlockInput();
    if (_isWinLose) return;
    _isWinLose = true;
    if (isCheck)
        level_end::ShowState(engine::Vector3::zero, true, nullptr, 0, level_end::WinNow, 0);
    else
        level_end::ShowState(engine::Vector3::zero, false, nullptr, 0, level_end::ReloadNow, 0);
}

void GamePlayy::CheckWinAfter(float delay) { StartCoroutine(WinAfter(delay)); }

engine::Routine GamePlayy::WinAfter(float delay) {
    co_await engine::WaitForSeconds(delay);
    CheckWin(true);
}

void GamePlayy::Register(engine::TypeRegistry& r) {
    r.Add<GamePlayy>("Level35.GamePlayy")
        .Field("numBallonExplose", &GamePlayy::numBallonExplose)
        .Field("clock", &GamePlayy::clock)
        .Field("dartMove", &GamePlayy::dartMove)
        .Field("audioEx", &GamePlayy::audioEx)
        .Field("buttonn", &GamePlayy::buttonn)
        .Field("ballons", &GamePlayy::ballons)
        .Field("winText", &GamePlayy::winText)
        .Field("tipText", &GamePlayy::tipText)
        .Method("ClickBtn", &GamePlayy::ClickBtn);
}

// Ballon -----------------------------------------------------------------------------------

void Ballon::Start() {
    if (_started) return;
    _started = true;
    if (point) _startPoint = point->localPosition();
}

void Ballon::ClickBtn() {
    if (!playy || !playy->isCanMove || !dart || !point) return;
    // Called by hand so the point's resting place is stored before the third throw shifts it;
    // _started makes a second call do nothing.
    Start();
    playy->isCanMove = false;
    // Counted before the test below: throws 1 and 2 pass it and pop, throw 3 fails it.
    ++playy->numBallonExplose;
    engine::Ref<Ballon> self(this);
    if (playy->numBallonExplose <= GamePlayy::kPoppingThrows) {
        dart->MoveToPoint(
            point.get(),
            [self] {
                if (self) self->Explose();
            },
            vectorr);
        return;
    }
    // The third throw: the dart can be taken by hand from now on, and it lands beside.
    if (dart->transform()->childCount() > 0)
        if (auto* image = dart->transform()->GetChild(0)->GetComponent<engine::Image>())
            image->SetRaycastTarget(true);
    const engine::Vector3 at = point->localPosition();
    const float width = dynamic_cast<engine::RectTransform*>(transform())
                            ? dynamic_cast<engine::RectTransform*>(transform())->sizeDelta().x
                            : 0;
    // The target itself is shifted, since the dart flies to the point: with x 10 and a width of 80
    // it lands at 90. SetPosOriginPoint takes this back on a win.
    point->SetLocalPosition({at.x + width, at.y, at.z});
    engine::Ref<GamePlayy> game = playy;
    dart->MoveToPoint(
        point.get(),
        [game] {
            if (game) game->ShowTime();
        },
        vectorr);
}

void Ballon::Explose() {
    if (_bursting) return;
    _bursting = true;
    if (playy) playy->PlayAudio();
    if (point && point->childCount() > 0) point->GetChild(0)->gameObject()->SetActive(true);
    StartCoroutine(Burst());
}

engine::Routine Ballon::Burst() {
    co_await engine::WaitForSeconds(kBurstSeconds);
    if (playy) {
        // After a popping throw the dart is taken back before the Destroy below, as it still hangs
        // under this balloon's point. On the winning burst the count is 3, and dart and button are
        // left as they are.
        if (playy->numBallonExplose <= GamePlayy::kPoppingThrows) {
            if (dart) dart->SetupOrigin();
            if (playy->buttonn) playy->buttonn->SetActive(true);
        }
        playy->isCanMove = true;
    }
    engine::Destroy(gameObject());
}

void Ballon::SetPosOriginPoint() {
    Start();
    if (point) point->SetLocalPosition(_startPoint);
}

void Ballon::Register(engine::TypeRegistry& r) {
    r.Add<Ballon>("Level35.Ballon")
        .Field("playy", &Ballon::playy)
        .Field("dart", &Ballon::dart)
        .Field("point", &Ballon::point)
        .Field("vectorr", &Ballon::vectorr);
}

// Dart -------------------------------------------------------------------------------------

void Dart::Start() {
    if (_started) return;
    _started = true;
    _startPos = transform()->localPosition();
}

// Angle at the dart between the directions to bTop and to the target, from their dot product. Dart
// at (0, 0), bTop at (0, 1), target at (1, 1): the cosine is 1 / 1.414, which gives 45 degrees.
// acos has no sign, so a vectorr of 1 or -1 chooses the side.
float Dart::CaculateRadius(float x, float y, int vectorr) const {
    if (!bTop) return 0;
    const engine::Vector3 from = transform()->position();
    const engine::Vector3 top = bTop->position();
    const float ax = top.x - from.x, ay = top.y - from.y;
    const float bx = x - from.x, by = y - from.y;
    const float la = std::sqrt(ax * ax + ay * ay), lb = std::sqrt(bx * bx + by * by);
    if (la <= 0 || lb <= 0) return 0;
    // Rounding can push the quotient just past 1, where acos would return NaN.
    const float cosine = std::clamp((ax * bx + ay * by) / (la * lb), -1.0f, 1.0f);
    return std::acos(cosine) * 180.0f / 3.14159265f * static_cast<float>(vectorr);
}

void Dart::MoveToPoint(engine::RectTransform* point, std::function<void()> callBack, int vectorr) {
    if (!point) return;
    Start();
    const engine::Vector3 target = point->position();
    const float a = CaculateRadius(target.x, target.y, vectorr);
    // The measured angle is set as the whole rotation, which fits a dart that stood unrotated;
    // SetupOrigin restores that between throws.
    transform()->SetEulerAngles({0, 0, a});
    auto* rect = dynamic_cast<engine::RectTransform*>(transform());
    if (!rect) return;
    rect->SetPivot({0.5f, 1});
    rect->SetParent(point, true);
    TweenControl::GetInstance()->MoveRect(rect, engine::Vector2{0, 0}, kFlightSeconds,
                                          std::move(callBack));
}

void Dart::SetupOrigin() {
    Start();
    // The parent comes first, because _startPos is a local position and would mean another place
    // under the balloon's point.
    if (gameplay) transform()->SetParent(gameplay.get(), true);
    transform()->SetEulerAngles({0, 0, 0});
    transform()->SetLocalPosition({_startPos.x, _startPos.y, 0});
}

Ballon* Dart::Touched() {
    // Balloons destroyed while touched are dropped here rather than left to an exit event. The
    // front entry is the earliest contact that still holds.
    _ballons.erase(std::remove_if(_ballons.begin(), _ballons.end(),
                                  [](const engine::Ref<Ballon>& b) { return !b; }),
                   _ballons.end());
    isTrigger = !_ballons.empty();
    return isTrigger ? _ballons.front().get() : nullptr;
}

void Dart::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other) return;
    auto* ballon = other->GetComponent<Ballon>();
    if (!ballon) return;
    const bool known =
        std::any_of(_ballons.begin(), _ballons.end(),
                    [ballon](const engine::Ref<Ballon>& b) { return b.get() == ballon; });
    if (!known) _ballons.emplace_back(ballon);
    isTrigger = true;
}

void Dart::OnTriggerExit2D(engine::Collider2D* other) {
    if (!other) return;
    auto* ballon = other->GetComponent<Ballon>();
    if (!ballon) return;
    _ballons.erase(
        std::remove_if(_ballons.begin(), _ballons.end(),
                       [ballon](const engine::Ref<Ballon>& b) { return !b || b.get() == ballon; }),
        _ballons.end());
    isTrigger = !_ballons.empty();
}

void Dart::CheckWhenWin() {
    if (!playy) return;
    Ballon* ballon = Touched();
    if (!ballon) {
        playy->CheckWin(false);
        return;
    }
    // For the balloon of the third throw this puts the shifted point back at its resting place
    // before the dart is set on it; for the others the point doesn't move.
    ballon->SetPosOriginPoint();
    if (ballon->point) {
        transform()->SetParent(ballon->point.get(), true);
        if (auto* rect = dynamic_cast<engine::RectTransform*>(transform()))
            rect->SetAnchoredPosition({0, 0});
    }
    level_end::BlockInput();
    playy->CheckWinAfter(kWinDelay);
    ballon->Explose();
}

void Dart::Register(engine::TypeRegistry& r) {
    r.Add<Dart>("Level35.Dart")
        .Field("bTop", &Dart::bTop)
        .Field("playy", &Dart::playy)
        .Field("gameplay", &Dart::gameplay);
}

// Clock ------------------------------------------------------------------------------------

void Clock::Start() { StartCountDown(); }

void Clock::StartCountDown() {
    // One countdown at a time: the one that waits out its second when time starts again stops.
    if (_routine) StopCoroutine(_routine);
    ++_countdowns;
    _routine = StartCoroutine(CountDown());
}

engine::Routine Clock::CountDown() {
    while (true) {
        // From 3 the loop waits three ticks, showing 2, 1 and 0, and checks the dart on the next
        // pass with no further wait.
        if (currentTime <= 0) {
            if (seconds) seconds->SetText("0");
            if (dart) dart->CheckWhenWin();
            co_return;
        }
        if (!_isCountDown) co_return;
        co_await engine::WaitForSeconds(kTick);
        // Looked at again after the wait, so a second cut short by a tap isn't counted: stopped at
        // 2, the clock goes on from 2 with a full second.
        if (!_isCountDown) co_return;
        --currentTime;
        if (seconds) seconds->SetText(std::to_string(currentTime));
    }
}

void Clock::OnPointerDown(engine::PointerEventData&) {
    if (_isWin) return;
    MoveTrigger* drag = dart ? dart->GetComponent<MoveTrigger>() : nullptr;
    if (!_isTimeStop) {
        _isTimeStop = true;
        if (drag) drag->SetEnabled(true);
        _isCountDown = false;
        return;
    }
    if (auto* image = GetComponent<engine::Image>()) image->SetRaycastTarget(false);
    _isTimeStop = false;
    // Marks both taps as used up; whether the dart wins is settled only when the countdown ends.
    _isWin = true;
    if (drag) engine::Destroy(drag);
    _isCountDown = true;
    StartCountDown();
}

void Clock::Register(engine::TypeRegistry& r) {
    r.Add<Clock>("Level35.Clock")
        .Field("seconds", &Clock::seconds)
        .Field("playy", &Clock::playy)
        .Field("dart", &Clock::dart)
        .Field("currentTime", &Clock::currentTime)
        .Method("StopCountDown", &Clock::StopCountDown);
}

}  // namespace Level35
