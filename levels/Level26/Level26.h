#pragma once
// The shake levels of the spray can. GamePlay: a spray can that must be shaken before use; once
// a third of a second of unbroken shaking has made it ready, Spray paints and wins, and before
// that it is wrong; Push is always wrong. WindFly: a second of unbroken hard shaking wins on its
// own. A level object may carry either or both; the shared won flag ends the level once,
// whichever wins first.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"

namespace engine {
class TypeRegistry;
}

namespace Level26 {

class GamePlay : public engine::Script {
public:
    // A shake above this squared length fills the timer.
    static constexpr float kShake = 1.5f;

    float timer = 0;
    int speedTime = 3;
    // Latched once the can is ready.
    bool isWin = false;
    // Shown by the winning spray.
    engine::Ref<engine::GameObject> water;
    std::string winText;
    std::string tipText;

    // Bound to the buttons.
    void Spray();
    void Push();

    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override;
    void Update() override;
};

class WindFly : public engine::Script {
public:
    // A shake above this squared length fills the timer, and the timer that wins.
    static constexpr float kShake = 4;
    static constexpr float kFull = 3;

    float timer = 0;
    int speedTime = 3;

    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override;
    void Update() override;
};

}  // namespace Level26
