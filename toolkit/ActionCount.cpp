/*
 * Publishes the counter's target, its progress and its blocked flag to the type registry under
 * fixed names.
 */
#include "toolkit/ActionCount.h"

#include "engine/data/TypeRegistry.h"

void ActionCount::Register(engine::TypeRegistry& r) {
    r.Add<ActionCount>("ActionCount")
        .Field("TargetActionNum", &ActionCount::TargetActionNum)
        .Field("CurrentFinishedAction", &ActionCount::CurrentFinishedAction)
        .Field("isBlocked", &ActionCount::isBlocked);
}
