#pragma once
// A ripple where the player touches the screen: a ring that grows and fades out in 0.75 s.
// Finished rings wait in a pool and are used again by later touches.

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/ui/Image.h"

namespace engine {
class TypeRegistry;
}

class MouseClickAnimation : public engine::Script {
public:
    static constexpr float kRippleSeconds = 0.75f;
    static constexpr float kRippleScale = 3.5f;

    // The ring copied for each ripple.
    engine::Ref<engine::Image> circleToAnim;
    // Rings ready for another ripple, the most recently finished last.
    std::vector<engine::Ref<engine::Image>> circlePool;
    bool isAllowed = true;

    void ShowClickAnimation(bool canShow);
    // Plays one ripple at the world point (z is dropped).
    void ScaleOut(engine::Vector3 mousePosition);

    static void Register(engine::TypeRegistry& r);

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Image* TakeRipple();
    void ReturnRipple(engine::Image* ripple);
    bool _warnedNoCamera = false;
};
