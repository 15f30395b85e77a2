#pragma once
// Screen-fit nudges: places for the tall screens and the others, set on the first frame.

#include "engine/core/Math.h"
#include "engine/core/Script.h"

namespace engine {
class TypeRegistry;
}

class ChangePosWithScreen : public engine::Script {
public:
    engine::Vector2 posIPX;
    engine::Vector2 posOther;

    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override;
};

class ChangePosWithScreenTransform : public engine::Script {
public:
    engine::Vector3 posIPX;
    engine::Vector3 posOther;

    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override;
};

// On screens other than the tall ones the hand hint sits 50 higher.
class MoveHand : public engine::Script {
public:
    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override;
};
