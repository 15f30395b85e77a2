#pragma once
// A skeleton-animated character as the game uses it: named animations with durations from the
// skeleton data, played on tracks with completion callbacks, and drawn as its sprite. An
// animation that names a picture shows it on the object's SpriteRenderer or Image.
// Registered as "SkeletonAnimation".

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/anim/SkeletonAnimationState.h"
#include "engine/assets/SkeletonDataAsset.h"
#include "engine/assets/Sprite.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Renderer.h"
#include "engine/render/RuntimeState.h"

namespace engine {

class SkeletonAnimator : public Renderer {
public:
    Ref<SkeletonDataAsset> skeletonDataAsset;
    // Loop flag of the starting animation and of SetAnimationName.
    bool loop = true;
    // Scales every track.
    float timeScale = 1;
    // What the front end draws for the skeleton.
    Ref<Sprite> sprite;

    // Skeleton data read from a document ({"animations": [{"name", "duration"}]}); kept here.
    bool SetSkeletonData(const nlohmann::json& document, const std::string& name = "skeleton");

    SkeletonAnimationState& AnimationState();
    // Track 0's animation (the starting one before the first update).
    std::string AnimationName() const;
    // Plays the animation on track 0 with `loop`, unless it already plays there.
    void SetAnimationName(const std::string& name);
    // Duration of a named animation, or -1 when the skeleton has none of that name.
    float AnimationDuration(const std::string& name) const;

    Color color() const { return _color; }
    void SetColor(Color c) { _color = c; }
    void SetSprite(Sprite* s) { sprite = s; }

    RenderKind renderKind() const override { return RenderKind::Skeleton; }
    bool HasContent() const override { return sprite.get() != nullptr; }

    static void Register(TypeRegistry& r);

protected:
    void Update() override;
    // After the scripts' updates, so an animation set this frame shows its picture this frame.
    void LateUpdate() override;

private:
    struct Runtime {
        SkeletonAnimationState state;
        bool attached = false;
        bool started = false;  // the starting animation was set
        Ref<Sprite> shown;     // the picture last put on screen
        bool warned = false;
    };
    void StartIfNeeded();
    // Puts track 0's picture on the object's sprite renderer or image.
    void ShowPicture();

    std::string _animationName;  // the starting animation
    Color _color = Color::white;
    std::shared_ptr<SkeletonDataAsset> _owned;
    RuntimeState<Runtime> _run;
};

}  // namespace engine
