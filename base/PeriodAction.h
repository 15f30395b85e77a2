#pragma once
// Runs its response at most once per period (across sessions), checked when its object appears.

#include <string>

#include "engine/core/Script.h"
#include "engine/data/BoundEvent.h"

class PeriodAction : public engine::Script {
public:
    std::string actionName = "";
    int periodInSeconds = 1;
    // How long after the very first appearance the action first falls due.
    int startInSeconds = 0;
    engine::BoundEvent onActionReached;

    void UpdateAction();

    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override;
};
