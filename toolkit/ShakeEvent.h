#pragma once
// Raises its event once, the first frame the phone is shaken hard enough.

#include "engine/core/Script.h"
#include "engine/data/BoundEvent.h"

namespace engine {
class TypeRegistry;
}

namespace Common {

class ShakeEvent : public engine::Script {
public:
    float triggerMignitude = 0;
    engine::BoundEvent evt;
    bool isHappened = false;

    static void Register(engine::TypeRegistry& r);

protected:
    void Update() override;
};

}  // namespace Common
