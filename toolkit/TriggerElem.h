#pragma once
// Raises its events when listed objects (or, with the list check off, any) touch the piece.

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/data/BoundEvent.h"

namespace engine {
class TypeRegistry;
}

class TriggerElem : public engine::Script {
public:
    std::vector<engine::Ref<engine::GameObject>> objCanTriggers;
    engine::BoundEvent eventWhenTrigger;
    engine::BoundEvent eventWhenTriggerExit;
    bool isMustCheckObjCanTriggers = true;

    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;

    static void Register(engine::TypeRegistry& r);

private:
    bool Listed(const engine::Collider2D* other) const;
};
