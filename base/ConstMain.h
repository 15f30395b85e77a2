#pragma once
// The play scene's holder of interface objects that levels reach for.

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/data/TypeRegistry.h"

class ConstMain : public engine::Script {
public:
    // The first live instance; a later one leaves it in place.
    static ConstMain* instance() { return _instance.get(); }

    engine::Ref<engine::GameObject> lampShop;
    engine::Ref<engine::GameObject> UI;

    static void Register(engine::TypeRegistry& r);

protected:
    void Awake() override;

private:
    static inline engine::Ref<ConstMain> _instance;
};
