#pragma once
// The boy under the tree: the first shake drops the egg on his head, the two halves have to be
// dragged off him, and the next shake makes him laugh and wins the level.

#include <string>

#include "engine/assets/Sprite.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"

namespace engine {
class Collider2D;
class TypeRegistry;
}  // namespace engine

namespace Level44 {

class Person;

class GamePlay : public engine::Script {
public:
    // A shake above this squared length counts.
    static constexpr float kShake = 3;

    // Armed at the start and again once both halves are off the boy.
    bool isCanShake = true;
    engine::Ref<engine::GameObject> right;
    engine::Ref<engine::GameObject> left;
    engine::Ref<engine::GameObject> egg;
    engine::Ref<Person> person;
    engine::Ref<engine::Transform> tree;
    std::string winText;
    std::string tipText;

    // The egg has landed: its halves show on the boy, under the tree.
    void ActiveEgg();
    // The halves can no longer be dragged; they fade out and go.
    void RemoveMoveTriggerEgg();

    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override;
    void Update() override;
};

// Falls to `point` when it is first shown, then breaks into its halves and goes.
class Egg : public engine::Script {
public:
    static constexpr float kFallSeconds = 0.8f;

    engine::Ref<engine::Transform> point;
    engine::Ref<GamePlay> game;

    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override;
};

// Counts the halves on him; the last one off arms the shake again.
class Person : public engine::Script {
public:
    engine::Ref<engine::Sprite> sad2;
    engine::Ref<engine::Sprite> sad3;
    engine::Ref<engine::Sprite> happy1;
    engine::Ref<GamePlay> game;
    int countEggInside = 0;

    // 1: egg on his head, 2: clean but still sad, anything else: laughing.
    void ChangeImg(int scene);

    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;

    static void Register(engine::TypeRegistry& r);
};

}  // namespace Level44
