/*
 * Connects a skeleton's data to its animation tracks and puts the current picture on screen.
 * Update starts the stored animation once and advances the tracks; LateUpdate then looks up track
 * 0's picture for its time and passes it to another component on the object. The tracks find
 * durations through a callback into this component, so they are reached through AnimationState(),
 * which attaches it first.
 */
#include "engine/anim/SkeletonAnimator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/FieldContext.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/ComponentAccess.h"
#include "engine/time/Time.h"

namespace engine {

bool SkeletonAnimator::SetSkeletonData(const nlohmann::json& document, const std::string& name) {
    FieldReader in(name);
    auto asset = SkeletonDataAsset::FromJson(name, document, in);
    // Problems are logged whether or not an asset came back; only a missing asset counts as
    // failure and leaves the former data in place.
    for (const DataProblem& p : in.problems()) Debug::LogError("Animation", p.ToString());
    if (!asset) return false;
    _owned = std::move(asset);
    skeletonDataAsset = _owned.get();
    return true;
}

SkeletonAnimationState& SkeletonAnimator::AnimationState() {
    if (!_run->attached) {
        _run->attached = true;
        // The lookup reads skeletonDataAsset at each call, so after a change of data new entries
        // take their durations from the new skeleton. Entries already made keep theirs.
        _run->state.Attach(this, [this](const std::string& name, float& duration) {
            duration = AnimationDuration(name);
            // 0 is a valid duration; only the -1 for an unknown name is refused.
            return duration >= 0;
        });
    }
    return _run->state;
}

float SkeletonAnimator::AnimationDuration(const std::string& name) const {
    const SkeletonDataAsset* data = skeletonDataAsset.get();
    const auto* animation = data ? data->FindAnimation(name) : nullptr;
    return animation ? animation->duration : -1.0f;
}

std::string SkeletonAnimator::AnimationName() const {
    if (auto e = _run->state.GetCurrent(0)) return e->AnimationName();
    return _run->started ? std::string{} : _animationName;
}

void SkeletonAnimator::SetAnimationName(const std::string& name) {
    // Marks the start as done, so the next Update does not start the stored animation a second
    // time.
    _run->started = true;
    _animationName = name;
    auto current = AnimationState().GetCurrent(0);
    // An animation already on the track keeps its clock, and a changed loop flag does not reach
    // it.
    if (current && current->AnimationName() == name) return;
    if (name.empty())
        AnimationState().ClearTrack(0);
    else
        AnimationState().SetAnimation(0, name, loop);
}

void SkeletonAnimator::StartIfNeeded() {
    if (_run->started) return;
    _run->started = true;
    // A script may have filled track 0 before the first Update; its choice is kept.
    if (!_animationName.empty() && !AnimationState().GetCurrent(0))
        AnimationState().SetAnimation(0, _animationName, loop);
}

void SkeletonAnimator::Update() {
    StartIfNeeded();
    AnimationState().Update(Time::deltaTime() * timeScale);
}

void SkeletonAnimator::LateUpdate() { ShowPicture(); }

void SkeletonAnimator::ShowPicture() {
    auto entry = _run->state.GetCurrent(0);
    const SkeletonDataAsset* data = skeletonDataAsset.get();
    const SkeletonAnimation* animation =
        entry && data ? data->FindAnimation(entry->AnimationName()) : nullptr;
    Sprite* picture = animation ? animation->PictureAt(entry->TrackTime(), entry->Loop) : nullptr;
    // With no picture for this moment, the last one stays. An unchanged picture is not written
    // again, so a sprite set elsewhere lasts until the animation's picture changes.
    if (!picture || picture == _run->shown.get()) return;
    _run->shown = picture;
    sprite = picture;
    for (Component* c : gameObject()->Components()) {
        // This class registers sprite access for itself below, so without the skip it could find
        // itself and never reach the real renderer.
        if (c == this) continue;
        if (const auto* set = FindSpriteAccess(*c)) {
            (*set)(*c, picture);
            return;
        }
    }
    if (_run->warned) return;
    _run->warned = true;
    Debug::LogWarning("Animation", "SkeletonAnimation on '" + DisplayName() +
                                       "' has no SpriteRenderer or Image to show its pictures");
}

void SkeletonAnimator::Register(TypeRegistry& r) {
    // The AnimationName field is bound to the stored starting name, not to SetAnimationName, so
    // writing the field does not itself switch tracks.
    r.Add<SkeletonAnimator>("SkeletonAnimation")
        .Base<Renderer>()
        .Method("SetAnimationName", &SkeletonAnimator::SetAnimationName)
        .Field("skeletonDataAsset", &SkeletonAnimator::skeletonDataAsset)
        .Field("AnimationName", &SkeletonAnimator::_animationName)
        .Field("loop", &SkeletonAnimator::loop)
        .Field("timeScale", &SkeletonAnimator::timeScale)
        .Field("sprite", &SkeletonAnimator::sprite)
        .Field("color", &SkeletonAnimator::_color);
    AddColorAccess<SkeletonAnimator>();
    AddSpriteAccess<SkeletonAnimator>();
}

}  // namespace engine
