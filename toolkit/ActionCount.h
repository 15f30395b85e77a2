#pragma once
// A step counter that a level controller raises and reads.

#include "engine/core/Script.h"

namespace engine {
class TypeRegistry;
}

class ActionCount : public engine::Script {
public:
    int TargetActionNum = 2;
    int CurrentFinishedAction = 0;
    bool isBlocked = false;

    // Exactly at the target: a count past it is not finished.
    bool IsFinished() const { return CurrentFinishedAction == TargetActionNum; }

    static void Register(engine::TypeRegistry& r);
};
