#pragma once
// A development probe: holds its rectangle's width at a value every frame.

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class TypeRegistry;
}

class sizeDeltaTesting : public engine::Script {
public:
    float sizeDeltaX = 0;
    engine::Ref<engine::RectTransform> rect;

    static void Register(engine::TypeRegistry& r);

protected:
    void Update() override;
};
