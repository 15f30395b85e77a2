#pragma once
// The apple tree over the empty bucket: a shake of the phone stronger than the threshold shakes
// the apples down into the bucket and wins.

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"

namespace engine {
class TypeRegistry;
}

namespace Level132 {

class GamePlay : public engine::Script {
public:
    // A reading longer than this (in g, strictly) is a shake.
    float acceleTriggerMagitude = 2;
    // The apples on the tree, the bucket before and after.
    engine::Ref<engine::GameObject> apples;
    engine::Ref<engine::GameObject> emptyBucket;
    engine::Ref<engine::GameObject> filledBucket;
    bool isWon = false;

    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override;
    void Update() override;
};

}  // namespace Level132
