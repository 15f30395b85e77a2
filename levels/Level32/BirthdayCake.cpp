/*
 * Places candles in their order of arrival and fires the win once the last has landed. A collider
 * entering the trigger is accepted by its MObject component, takes the next slot, and is tweened
 * to that slot's target. The slot counter is advanced on arrival, not on landing, so candles
 * arriving close together get different places.
 */
#include "levels/Level32/BirthdayCake.h"

#include "base/TweenControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/Collider2D.h"
#include "toolkit/MObject.h"

namespace Level32 {

namespace {
constexpr float kPlaceSeconds = 0.5f;
}  // namespace

void BirthdayCake::OnTriggerEnter2D(engine::Collider2D* other) {
    // A full cake ignores further arrivals, so the win action is not started again by a fourth
    // candle.
    if (_currentPositionToPlace >= kCandles || !other) return;
    engine::GameObject* candle = other->gameObject();
    auto* drag = candle ? candle->GetComponent<MObject>() : nullptr;
    if (!drag) return;
    const size_t slot = static_cast<size_t>(_currentPositionToPlace);
    engine::Transform* target =
        slot < _candleTargetPositions.size() ? _candleTargetPositions[slot].get() : nullptr;
    // Leaves before the drag is stopped and before the counter moves, so the candle can still be
    // dragged and the slot stays open.
    if (!target) {
        engine::Debug::LogWarning("BirthdayCake " + name() + ": no place for candle " +
                                  std::to_string(slot + 1));
        return;
    }
    // The drag ends before the tween begins, so the two do not both move the candle.
    drag->StopMoving();
    _currentPositionToPlace += 1;
    // Worked out now and captured: the third candle has slot 2 and raises the counter to 3, so its
    // own landing, half a second later, fires the win.
    const bool last = _currentPositionToPlace == kCandles;
    engine::Ref<BirthdayCake> self(this);
    TweenControl::GetInstance()->Move(candle->transform(), target->position(), kPlaceSeconds,
                                      [self, last] {
                                          if (self && last)
                                              self->_winAction.Invoke(self->transform());
                                      });
}

void BirthdayCake::Register(engine::TypeRegistry& r) {
    r.Add<BirthdayCake>("Level32.BirthdayCake")
        .Field("_candleTargetPositions", &BirthdayCake::_candleTargetPositions)
        .Field("_winAction", &BirthdayCake::_winAction)
        .Field("_currentPositionToPlace", &BirthdayCake::_currentPositionToPlace);
}

void GamePlay::Register(engine::TypeRegistry& r) { r.Add<GamePlay>("Level32.GamePlay"); }

}  // namespace Level32

void RegisterLevel32Types(engine::TypeRegistry& r) {
    Level32::BirthdayCake::Register(r);
    Level32::GamePlay::Register(r);
}
