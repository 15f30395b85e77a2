#pragma once
// The cats: the group is dropped into the window and rises a little, then the tallest one is
// picked by a tap.

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/data/BoundEvent.h"
#include "engine/input/PointerHandlers.h"

namespace engine {
class TypeRegistry;
}

namespace Level54 {

// On the group, which an MObject drags; any trigger contact is the drop.
class Cats : public engine::Script {
public:
    engine::BoundEvent response;

    void OnTriggerEnter2D(engine::Collider2D* other) override;

    static void Register(engine::TypeRegistry& r);
};

// One cat; its LevelEndedDisplay on the same object shows the tick or the cross.
class Cat : public engine::Script, public engine::IPointerClickHandler {
public:
    bool isTallestCat = false;
    bool isFinished = false;

    void SetTallestCat() { isTallestCat = true; }
    void OnPointerClick(engine::PointerEventData& e) override;

    static void Register(engine::TypeRegistry& r);
};

}  // namespace Level54
