#pragma once
// The tween calls game code makes, on the current world's tweens. Including this header brings
// in the transform and component shortcuts as well.

#include <concepts>
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenDriver.h"

namespace engine {

class Object;
class TweenManager;

namespace Tweens {

// The current world's tween service.
TweenManager& Manager();

// A tween that writes through `driver`; the building block of every shortcut.
Tween Start(std::unique_ptr<TweenDriver> driver, float duration, const Object* target = nullptr,
            Ease ease = kDefaultEase);

// Any value through a getter and a setter: float, int, Vector2, Vector3, Color or Quaternion
// (rotations take the shortest way).
template <class Getter, class Setter>
requires Tweenable<std::invoke_result_t<Getter&>> &&
    std::invocable<Setter&, std::invoke_result_t<Getter&>>
        Tween To(Getter getter, Setter setter, std::invoke_result_t<Getter&> end, float duration) {
    using T = std::invoke_result_t<Getter&>;
    FunctionAccess<T> access{std::move(getter), std::move(setter)};
    return Start(std::make_unique<ValueDriver<T, FunctionAccess<T>>>(std::move(access), end),
                 duration);
}

// Calls fn after `seconds`, in real time unless told to follow the time scale.
Tween DelayedCall(float seconds, std::function<void()> fn, bool ignoreTimeScale = true);

engine::Sequence Sequence();

// Control of stand-alone tweens and sequences; each returns how many tweens it reached.
// A target finds tweens aimed at it and, when it is a game object, at any of its components.
int Kill(const Object* target, bool complete = false);
int KillById(int id, bool complete = false);
int KillById(std::string_view id, bool complete = false);
int KillAll(bool complete = false);
int Pause(const Object* target);
int Play(const Object* target);
int PauseAll();
int PlayAll();
bool IsTweening(const Object* target);
// The live tweens that carry the id, sequence members included, in the order they were made.
std::vector<Tween> TweensById(int id);
std::vector<Tween> TweensById(std::string_view id);
bool IsTweeningById(int id);
bool IsTweeningById(std::string_view id);
int CountActive();

}  // namespace Tweens
}  // namespace engine

#include "engine/tween/ComponentTweens.h"
#include "engine/tween/TransformTweens.h"
