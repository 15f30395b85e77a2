#pragma once
// Two things that belong together: an element reacts once, to the first contact with one of the
// elements it lists, and the level's controller wins.

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/data/BoundEvent.h"

namespace engine {
class Collider2D;
class TypeRegistry;
}  // namespace engine

namespace Level7 {

class TriggerElement : public engine::Script {
public:
    std::vector<engine::Ref<TriggerElement>> validTriggerElement;
    engine::BoundEvent response;
    bool hasTriggered = false;

    // The first contact with a listed element raises `response`; a contact with anything else
    // leaves the element armed.
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    bool Accepts(const TriggerElement* other) const;

    static void Register(engine::TypeRegistry& r);
};

class GamePlay : public engine::Script {
public:
    bool isWin = false;

    // Bound to the elements' responses; once only.
    void Win();

    static void Register(engine::TypeRegistry& r);
};

}  // namespace Level7
