#pragma once
// Raise their event once, on the first 2D trigger contact that begins. The exit kind reacts to a
// beginning contact too, as the level objects that use it expect.

#include "engine/core/Script.h"
#include "engine/data/BoundEvent.h"

namespace engine {
class TypeRegistry;
}

class TriggerEnterEvent : public engine::Script {
public:
    engine::BoundEvent response;
    bool isTriggered = false;

    void OnTriggerEnter2D(engine::Collider2D* other) override;

    static void Register(engine::TypeRegistry& r);
};

class TriggerExitEvent : public engine::Script {
public:
    engine::BoundEvent response;
    bool isTriggered = false;

    void OnTriggerEnter2D(engine::Collider2D* other) override;

    static void Register(engine::TypeRegistry& r);
};
