#pragma once
// The chick that cannot fly yet, far below its nest: held upside down, the nest is beneath it;
// once the phone has been upside down long enough (the holds add up) it glides to the nest,
// and back towards its start whenever the phone is upright again. Reaching the nest wins.

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"

namespace engine {
class Transform;
class TypeRegistry;
}  // namespace engine

namespace Level170 {

class Bird : public engine::Script {
public:
    // The nest.
    engine::Ref<engine::Transform> point;
    // How fast the upside-down time fills (it must pass 2) and how fast the glide runs (its
    // share of the way a second).
    float speed = 2;
    float speedMove = 2;
    float time = 0;
    float timeMove = 0;
    engine::Vector2 startPos;
    bool isWin = false;

    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override;
    void Update() override;

private:
    // The bird at share t of the way from its start to the nest.
    void PlaceAt(float t);
};

}  // namespace Level170
