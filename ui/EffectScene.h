#pragma once
// A cover that fades in with the progress of a scene load: clear when it starts, fully shown
// once the scene has loaded.

#include <memory>

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {
struct AsyncOperation;
class TypeRegistry;
}  // namespace engine

class EffectScene : public engine::Script {
public:
    // The build index of the scene the cover leads into.
    static constexpr int kTargetScene = 4;

    engine::Ref<engine::CanvasGroup> canvasGroup;

    // Starts loading the scene; the cover follows the load.
    void ShowScene();

    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override;
    void Update() override;

private:
    void FollowProgress();
    std::shared_ptr<engine::AsyncOperation> _load;
};
