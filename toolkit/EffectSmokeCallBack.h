#pragma once
// On the smoke-effect template: passes the animation's two events on to the play scene's
// MonoUtils, which holds the callbacks of the latest effect.

#include "engine/core/Script.h"

namespace engine {
class TypeRegistry;
}

class EffectSmokeCallBack : public engine::Script {
public:
    void CallbackEffectSmoke();
    void CallBackEndAnimEffectSmoke();

    static void Register(engine::TypeRegistry& r);
};
