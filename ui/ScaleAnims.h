#pragma once
// Scale animations of interface objects: a pop-in played each time the object is switched on
// (ScaleAnimNoLoop) and an endless gentle pulse (ScaleUpAndDown).

#include "engine/core/Script.h"

namespace engine {
class TypeRegistry;
}

// Grows from nothing to `maxScale` after `startTime` seconds, then settles back to 1.
class ScaleAnimNoLoop : public engine::Script {
public:
    float scaleBigTime = 0;
    float scaleSmallTime = 0;
    float maxScale = 0;
    float startTime = 0;

    static void Register(engine::TypeRegistry& r);

protected:
    void OnEnable() override;
};

// Scales the object by `from` when it starts, then swings it to the uniform scale `to` and back
// for ever, `duration` seconds each way.
class ScaleUpAndDown : public engine::Script {
public:
    float from = 0.8f;
    float to = 1.2f;
    float duration = 0.5f;

    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override;
};
