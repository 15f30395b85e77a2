#pragma once
// Small helpers on object placement, numbers and lists.

#include <functional>
#include <optional>
#include <random>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"

class PluginExtension {
public:
    // One axis of the world position.
    static void SetX(engine::Transform* transform, float value);
    static void SetY(engine::Transform* transform, float value);
    static void SetZ(engine::Transform* transform, float value);
    // World x and y from the target, z kept.
    static void SetPosition2D(engine::Transform* transform, engine::Vector3 target);

    // One axis of the local position.
    static void SetLocalX(engine::Transform* transform, float value);
    static void SetLocalY(engine::Transform* transform, float value);
    static void SetLocalZ(engine::Transform* transform, float value);
    static void MoveLocalX(engine::Transform* transform, float delta);
    static void MoveLocalY(engine::Transform* transform, float delta);
    static void MoveLocalZ(engine::Transform* transform, float delta);
    static void MoveLocalXYZ(engine::Transform* transform, float deltaX, float deltaY,
                             float deltaZ);

    // One axis of the local scale.
    static void SetLocalScaleX(engine::Transform* transform, float value);
    static void SetLocalScaleY(engine::Transform* transform, float value);
    static void SetLocalScaleZ(engine::Transform* transform, float value);

    static void Times(int count, const std::function<void()>& action);

    // Keeps red, green and blue.
    static void SetColorAlpha(engine::Graphic* graphic, float a);

    // Turns the object's up axis toward the point, then by `angle` more degrees about z.
    static void LookAt2D(engine::Transform* transform, engine::Vector3 target, float angle = 0);
    static void LookAt2D(engine::Transform* transform, const engine::Transform* target,
                         float angle = 0);

    // The number moved by a uniform random amount in [-delta, delta].
    static float Delta(float number, float delta);
    static float DeltaPercent(float number, float percent);

    // Fisher-Yates on its own generator: seeded when a seed is given, else from the device.
    template <class T>
    static void Shuffle(std::vector<T>& list, std::optional<int> seed = std::nullopt);
};

template <class T>
void PluginExtension::Shuffle(std::vector<T>& list, std::optional<int> seed) {
    if (list.size() < 2) return;
    std::mt19937 random(seed ? static_cast<std::mt19937::result_type>(*seed)
                             : std::random_device{}());
    for (size_t n = list.size(); n > 1; --n) {
        size_t k = std::uniform_int_distribution<size_t>(0, n - 1)(random);
        using std::swap;
        swap(list[k], list[n - 1]);
    }
}
