#pragma once
// The candies in the pumpkin. Held upside down, the candies fall out of its open top; once the
// last one is out the pumpkin fades away and the tray at the bottom shows; the candies then
// follow the phone's attitude, and the first one to drop onto the tray wins.

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"

namespace engine {
class Collider2D;
class Image;
class Rigidbody2D;
class TypeRegistry;
}  // namespace engine

namespace Level149 {

class CheckTurnUp;

// Falls the way the phone says: down the screen upright, up it (towards the ground) upside
// down, and off the pumpkin for good once it has left its inside.
class Candy : public engine::Script {
public:
    // The gravity of a candy in the pumpkin with the phone upright, and how long after the
    // start it sets in.
    static constexpr float kGravity = 2;
    static constexpr float kSettleSeconds = 0.5f;

    engine::Ref<CheckTurnUp> checkTurnUp;
    engine::Ref<engine::Rigidbody2D> myBody;
    // Still inside the pumpkin.
    bool isTrigger = true;

    void OnTriggerExit2D(engine::Collider2D* other) override;

    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override;
    void Update() override;
};

class CheckTurnUp : public engine::Script {
public:
    static constexpr float kFadeSeconds = 0.5f;
    // The gravity of a candy that has just left the pumpkin.
    static constexpr float kLeftGravity = -1;

    // The bodies of the candies still in the pumpkin.
    std::vector<engine::Ref<engine::Rigidbody2D>> bodies;
    engine::Ref<engine::Image> pumkin;
    // The tray at the bottom, shown when the pumpkin is empty.
    engine::Ref<engine::GameObject> lmBottom;
    bool isUp = false;
    bool isUpAll = false;

    // A candy has left the pumpkin.
    void RemoveObj(engine::Rigidbody2D* body);
    // Bound to the tray's trigger: a candy has dropped onto it.
    void WinGame();

    static void Register(engine::TypeRegistry& r);

protected:
    void Update() override;

private:
    void SetGravity(float scale);
    void Emptied();

    bool _won = false;
};

}  // namespace Level149
