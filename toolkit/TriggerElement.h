#pragma once
// A kind of element, shared by every piece of that kind: the other kinds it reacts to. Kept on
// a holder object of the level object, which the elements reference.

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Script.h"

namespace engine {
class TypeRegistry;
}

class TriggerElement : public engine::Script {
public:
    std::vector<engine::Ref<TriggerElement>> interactableElements;

    bool ReactsTo(const TriggerElement* other) const;

    static void Register(engine::TypeRegistry& r);
};
