#pragma once
// A front for a skeleton's animations, chosen by index, with an optional call some time later.

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimator.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
class TypeRegistry;
}

class ControllAnimationSpine : public engine::Script {
public:
    using Callback = std::function<void()>;

    engine::Ref<engine::SkeletonAnimator> skeletonAnimation;
    // Animation names of the skeleton, indexed by state.
    std::vector<std::string> lstAnimationReferenceAssets;

    // The action does not wait for the animation: pass the clip's length to run it at the end.
    void SetAnimation(int state, bool isLoop, int timeScale, float timeDelay,
                      Callback action = nullptr);
    // Seconds; 0 (logged) for a state outside the list.
    float GetTimeAnimationClip(int state) const;

    static void Register(engine::TypeRegistry& r);

protected:
    void Awake() override;
};

// An endlessly scrolling background: the sprite material's texture slides left.
class RunBackground : public engine::Script {
public:
    float scrollSpeed = 0;
    float offset = 0;

    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override;
    void Update() override;

private:
    // The material is the renderer's own copy; it is fetched through the renderer each frame.
    engine::Ref<engine::SpriteRenderer> _mat;
};
