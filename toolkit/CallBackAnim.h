/*
 * Holds four independent events, each with a call that raises it at once; there is no order or
 * limit between them, so a repeated call raises its event again.
 */
#pragma once
// Passes animation events on to the level's bound events.

#include "engine/core/Script.h"
#include "engine/data/BoundEvent.h"

namespace engine {
class TypeRegistry;
}

class CallBackAnim : public engine::Script {
public:
    engine::BoundEvent action1;
    engine::BoundEvent action2;
    engine::BoundEvent action3;
    engine::BoundEvent action4;

    void CallAction1() { action1.Invoke(); }
    void CallAction2() { action2.Invoke(); }
    void CallAction3() { action3.Invoke(); }
    void CallAction4() { action4.Invoke(); }

    static void Register(engine::TypeRegistry& r);
};
