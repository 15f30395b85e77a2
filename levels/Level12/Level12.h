#pragma once
// The dress in the washing machine: pulled out of the drum it is worn, and the level is won.
// Putting it in does nothing; only the contact that ends counts.

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/data/BoundEvent.h"

namespace engine {
class Collider2D;
class TypeRegistry;
}  // namespace engine

namespace Level12 {

class GamePlay : public engine::Script {
public:
    engine::BoundEvent winAction;
    bool isWin = false;

    // Once only: input blocked, `winAction`, then the tick and the win.
    void Win();

    static void Register(engine::TypeRegistry& r);
};

class Dress : public engine::Script {
public:
    engine::Ref<GamePlay> gamePlay;
    bool isFinished = false;

    void OnTriggerExit2D(engine::Collider2D* other) override;

    static void Register(engine::TypeRegistry& r);
};

}  // namespace Level12
