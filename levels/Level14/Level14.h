#pragma once
// The hungry fish at the pond: the hen's egg and the tree's apple are no food for it; a tap on
// the worm in the grass sends the fish to it, and the level is won.

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/core/Transform.h"
#include "engine/time/Routine.h"
#include "engine/ui/Image.h"

namespace engine {
class TypeRegistry;
}

namespace Level14 {

class Fish : public engine::Script {
public:
    engine::Ref<engine::Transform> moveTarget;

    // Swims along x to just before the target (0.2 units short of its x) in 1.5 s; ends when
    // the swim ends, or at once without a target.
    engine::Routine MoveToTarget();

    static void Register(engine::TypeRegistry& r);
};

class GamePlay : public engine::Script {
public:
    engine::Ref<Fish> fish;
    bool isWin = false;

    // Bound to the right answer; once only: input blocked, the fish swims, then the tick and
    // the win.
    void Win(engine::GameObject* obj);

    static void Register(engine::TypeRegistry& r);

private:
    engine::Routine WinRoutine();
};

class Egg : public engine::Script {
public:
    // Bound: one world unit down in 0.5 s, from wherever the egg is.
    void Appear();

    static void Register(engine::TypeRegistry& r);
};

class Apple : public engine::Script {
public:
    engine::Ref<engine::Image> image;

    // Bound: the same colour at alpha `value` (0 unseen, 1 opaque).
    void SetImageAlphaColor(int value);

    static void Register(engine::TypeRegistry& r);

protected:
    void Awake() override;
};

}  // namespace Level14
