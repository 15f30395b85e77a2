#pragma once
// Raises its event when it touches an element of a kind that its own kind reacts to.

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/data/BoundEvent.h"
#include "toolkit/TriggerElement.h"

namespace engine {
class TypeRegistry;
}

class Element : public engine::Script {
public:
    engine::BoundEvent evt;
    engine::Ref<TriggerElement> triggerElement;

    void OnTriggerEnter2D(engine::Collider2D* other) override;

    static void Register(engine::TypeRegistry& r);
};
