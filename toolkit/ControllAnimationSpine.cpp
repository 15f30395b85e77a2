/*
 * Plays skeleton animations picked by an index into a list of names and, in a separate script,
 * scrolls a background texture. SetAnimation and GetTimeAnimationClip check the same index range
 * before they touch the skeleton, and the second can supply the delay for the first.
 */
#include "toolkit/ControllAnimationSpine.h"

#include "base/Timer.h"
#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"

void ControllAnimationSpine::Awake() {
    // A skeleton set beforehand wins; the one on this object is only the fallback.
    if (!skeletonAnimation) skeletonAnimation = GetComponent<engine::SkeletonAnimator>();
}

void ControllAnimationSpine::SetAnimation(int state, bool isLoop, int timeScale, float timeDelay,
                                          Callback action) {
    // A state outside the list returns without a log line, and its action is not scheduled either.
    if (state < 0 || state >= static_cast<int>(lstAnimationReferenceAssets.size())) return;
    if (!skeletonAnimation) {
        engine::Debug::LogWarning("ControllAnimationSpine " + name() + ": no skeleton");
        return;
    }
    skeletonAnimation->AnimationState().SetAnimation(0, lstAnimationReferenceAssets[state], isLoop);
    skeletonAnimation->loop = isLoop;
    skeletonAnimation->timeScale = static_cast<float>(timeScale);
    // The delay goes to the timer as given, with no adjustment for timeScale.
    if (action) Timer::Schedule(this, timeDelay, std::move(action));
}

float ControllAnimationSpine::GetTimeAnimationClip(int state) const {
    if (state < 0 || state >= static_cast<int>(lstAnimationReferenceAssets.size()) ||
        !skeletonAnimation) {
        engine::Debug::LogWarning("ControllAnimationSpine " + name() + ": no clip " +
                                  std::to_string(state));
        return 0;
    }
    return skeletonAnimation->AnimationDuration(lstAnimationReferenceAssets[state]);
}

void ControllAnimationSpine::Register(engine::TypeRegistry& r) {
    r.Add<ControllAnimationSpine>("ControllAnimationSpine")
        .Field("skeletonAnimation", &ControllAnimationSpine::skeletonAnimation)
        .Field("lstAnimationReferenceAssets", &ControllAnimationSpine::lstAnimationReferenceAssets);
}

void RunBackground::Start() {
    _mat = GetComponent<engine::SpriteRenderer>();
    if (!_mat) engine::Debug::LogWarning("RunBackground " + name() + ": no sprite to scroll");
}

void RunBackground::Update() {
    if (!_mat) return;
    // Scaling by the frame time keeps the speed independent of the frame rate: at a scrollSpeed of
    // 0.5, a frame of 0.02 seconds takes 0.01 off the offset. The offset is not wrapped.
    offset -= engine::Time::deltaTime() * scrollSpeed;
    _mat->material()->mainTextureOffset = {offset, 0};
}

void RunBackground::Register(engine::TypeRegistry& r) {
    r.Add<RunBackground>("RunBackground")
        .Field("scrollSpeed", &RunBackground::scrollSpeed)
        .Field("offset", &RunBackground::offset);
}
