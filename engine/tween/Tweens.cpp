/*
 * Free functions that pass tween requests on to the TweenManager of the current world. The manager
 * is looked up on every call and not kept, so a change of current world also changes which tweens
 * these functions reach.
 */
#include "engine/tween/Tweens.h"

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"

namespace engine::Tweens {

TweenManager& Manager() { return World::Current().Service<TweenManager>(); }

Tween Start(std::unique_ptr<TweenDriver> driver, float duration, const Object* target, Ease ease) {
    return Manager().Create(std::move(driver), duration, target, ease);
}

// A tween with neither driver nor target, used as a timer. Killing it without completing drops fn
// uncalled, and killing by target cannot reach it.
Tween DelayedCall(float seconds, std::function<void()> fn, bool ignoreTimeScale) {
    Tween t = Manager().Create(nullptr, seconds, nullptr, Ease::Linear);
    t.SetUpdate(ignoreTimeScale).OnComplete(std::move(fn));
    return t;
}

// The return type is qualified because this function's own name hides the class inside the
// namespace.
engine::Sequence Sequence() { return Manager().CreateSequence(); }

int Kill(const Object* target, bool complete) { return Manager().Kill(target, complete); }
// Number and text ids are different kinds, so 7 does not match "7".
int KillById(int id, bool complete) { return Manager().KillById(TweenId(id), complete); }
int KillById(std::string_view id, bool complete) {
    return Manager().KillById(TweenId(std::string(id)), complete);
}
int KillAll(bool complete) { return Manager().KillAll(complete); }
int Pause(const Object* target) { return Manager().Pause(target); }
int Play(const Object* target) { return Manager().Play(target); }
int PauseAll() { return Manager().PauseAll(); }
int PlayAll() { return Manager().PlayAll(); }
bool IsTweening(const Object* target) { return Manager().IsTweening(target); }
std::vector<Tween> TweensById(int id) { return Manager().TweensById(TweenId(id)); }
std::vector<Tween> TweensById(std::string_view id) {
    return Manager().TweensById(TweenId(std::string(id)));
}
bool IsTweeningById(int id) { return Manager().IsTweeningById(TweenId(id)); }
bool IsTweeningById(std::string_view id) {
    return Manager().IsTweeningById(TweenId(std::string(id)));
}
int CountActive() { return Manager().CountActive(); }

}  // namespace engine::Tweens
