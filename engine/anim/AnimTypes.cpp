/*
 * Hands the given type registry to each animation component's own static Register, so what a
 * component exposes is declared beside its code and merely gathered here.
 */
#include "engine/anim/AnimTypes.h"

#include "engine/anim/Animator.h"
#include "engine/anim/CharacterController2D.h"
#include "engine/anim/CutscenePlayer.h"
#include "engine/anim/FrameAnimation.h"
#include "engine/anim/SkeletonAnimator.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

void RegisterAnimTypes(TypeRegistry& r) {
    Animator::Register(r);
    FrameAnimation::Register(r);
    SkeletonAnimator::Register(r);
    CutscenePlayer::Register(r);
    CharacterController2D::Register(r);
}

}  // namespace engine
