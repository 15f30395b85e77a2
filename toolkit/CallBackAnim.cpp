/*
 * Registers the four events as fields and the four calls as methods, which makes both reachable by
 * name. The strings must stay in step with whatever data refers to them.
 */
#include "toolkit/CallBackAnim.h"

#include "engine/data/TypeRegistry.h"

void CallBackAnim::Register(engine::TypeRegistry& r) {
    r.Add<CallBackAnim>("CallBackAnim")
        .Field("action1", &CallBackAnim::action1)
        .Field("action2", &CallBackAnim::action2)
        .Field("action3", &CallBackAnim::action3)
        .Field("action4", &CallBackAnim::action4)
        .Method("CallAction1", &CallBackAnim::CallAction1)
        .Method("CallAction2", &CallBackAnim::CallAction2)
        .Method("CallAction3", &CallBackAnim::CallAction3)
        .Method("CallAction4", &CallBackAnim::CallAction4);
}
