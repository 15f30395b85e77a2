#pragma once
// Switches between two frame animations, one for "on" and one for "off".

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "ui/AnimImage.h"

namespace engine {
class TypeRegistry;
}

class OnOffBtn : public engine::Script {
public:
    // The two frame animations; the one enabled is the one that runs.
    engine::Ref<AnimImage> animOn;
    engine::Ref<AnimImage> animOff;

    void SetOn();
    void SetOff();
    // Turns to "on" while the "off" animation runs, else to "off".
    void OnOffAnim();

    static void Register(engine::TypeRegistry& r);
};
