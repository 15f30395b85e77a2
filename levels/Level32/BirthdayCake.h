#pragma once
// The birthday cake: each candle dragged onto it stops in the next of three places on top, and
// the third to arrive wins.

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/core/Transform.h"
#include "engine/data/BoundEvent.h"

namespace engine {
class Collider2D;
class TypeRegistry;
}  // namespace engine

namespace Level32 {

class BirthdayCake : public engine::Script {
public:
    static constexpr int kCandles = 3;

    // Where the first, second and third candle stand.
    std::vector<engine::Ref<engine::Transform>> _candleTargetPositions;
    // The ending, called with the cake when the third candle stands: bound in the level object
    // to the win of its WinAction.
    engine::BoundEventOf<engine::Transform*> _winAction;
    int _currentPositionToPlace = 0;

    // Only a thing dragged by an MObject counts as a candle; anything else takes no place.
    void OnTriggerEnter2D(engine::Collider2D* other) override;

    static void Register(engine::TypeRegistry& r);
};

class GamePlay : public engine::Script {
public:
    static void Register(engine::TypeRegistry& r);
};

}  // namespace Level32
