#pragma once
// The lazy cat on the rug: a shake of the phone at least as strong as the threshold frightens
// it; it leaps up, and the tick shows on it.

#include "engine/core/Object.h"
#include "engine/core/Script.h"

namespace engine {
class RectTransform;
class TypeRegistry;
}  // namespace engine

namespace Level157 {

class Cat : public engine::Script {
public:
    // How far the cat leaps (canvas units) and for how long.
    static constexpr float kLeap = 70;
    static constexpr float kLeapSeconds = 1;

    // A reading this long or longer (in g) is a shake.
    float triggerMignitude = 2;
    // The cat's own rectangle, taken when it wakes.
    engine::Ref<engine::RectTransform> rectTrans;
    bool isHappened = false;

    static void Register(engine::TypeRegistry& r);

protected:
    void Awake() override;
    void Update() override;

private:
    void Landed();
};

}  // namespace Level157
