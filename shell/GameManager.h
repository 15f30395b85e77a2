#pragma once
// The play scene's input block and the hand-over of a win to the play-scene controller.

#include "base/Listener.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/ui/Image.h"

namespace engine {
class TypeRegistry;
}

// The scene's draggable items, which the input block makes non-interactable and gives back.
struct BlockUIListener {
    virtual void SetInteractable(bool interactable) = 0;

protected:
    ~BlockUIListener() = default;
};

class GameManager : public engine::Script {
public:
    // The first live one.
    static inline engine::Ref<GameManager> Instance;
    // The toolkit's draggable items set this when one of them wakes.
    static inline ListenerSlot<BlockUIListener> draggables;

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
