#include "toolkit/ToolkitTypes.h"

#include "engine/data/TypeRegistry.h"
#include "toolkit/CountDown.h"
#include "toolkit/EffectSmokeCallBack.h"
#include "toolkit/MonoUtils.h"
#include "toolkit/TweenControl.h"

void RegisterToolkitTypes(engine::TypeRegistry& r) {
    TweenControl::Register(r);
    CountDown::Register(r);
    MonoUtils::Register(r);
    EffectSmokeCallBack::Register(r);
}
