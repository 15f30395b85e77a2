/*
 * Forwards two animation callbacks to the MonoUtils instance, which is looked up anew on each
 * call. Without an instance the event is dropped and nothing is logged.
 */
#include "toolkit/EffectSmokeCallBack.h"

#include "engine/data/TypeRegistry.h"
#include "toolkit/MonoUtils.h"

void EffectSmokeCallBack::CallbackEffectSmoke() {
    if (MonoUtils::instance) MonoUtils::instance->CallbackEffectSmoke();
}

void EffectSmokeCallBack::CallBackEndAnimEffectSmoke() {
    if (MonoUtils::instance) MonoUtils::instance->CallBackEndAnimEffectSmoke();
}

void EffectSmokeCallBack::Register(engine::TypeRegistry& r) {
    r.Add<EffectSmokeCallBack>("EffectSmokeCallBack")
        .Method("CallbackEffectSmoke", &EffectSmokeCallBack::CallbackEffectSmoke)
        .Method("CallBackEndAnimEffectSmoke", &EffectSmokeCallBack::CallBackEndAnimEffectSmoke);
}
