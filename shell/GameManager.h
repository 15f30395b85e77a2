#pragma once
// The play scene's input block and the hand-over of a win to the play-scene controller.

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/ui/Image.h"

namespace engine {
class TypeRegistry;
}

class GameManager : public engine::Script {
public:
    // The first live one.
    static inline engine::Ref<GameManager> Instance;

    // Full-screen; while active and a ray-cast target it takes every touch of the interface.
    engine::Ref<engine::Image> blockUIImage;

    void BlockUI();
    void UnBlockUI();
    void Win();
    void OpenSetting() {}

    static void Register(engine::TypeRegistry& r);

protected:
    void Awake() override;
};
