#pragma once
// A spawner: copies of a template at the piece, after a delay, once or at a steady gap.

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/time/Routine.h"

namespace engine {
class TypeRegistry;
}

class InstantiateObject : public engine::Script {
public:
    engine::Ref<engine::GameObject> gameObj;
    bool isChild = true;
    float delayTime = 0;
    bool repeat = false;
    bool infinity = true;
    int numRepeat = 0;
    float gapTime = 0;

    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override;

private:
    engine::Routine Spawning();
    void Spawn();
};
