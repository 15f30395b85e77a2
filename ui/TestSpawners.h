#pragma once
// Two try-out pieces kept for the interface effects: a key that sends an effect flying
// (EffectSpawner) and a small settings record whose value tracks its switch (XAndYIconSpawner).

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"

namespace engine {
class TypeRegistry;
}

// Each press of the space key sends a copy of `effect` up and aside for 2 s, then removes it.
class EffectSpawner : public engine::Script {
public:
    static constexpr float kFlightSeconds = 2;
    static constexpr float kSideReach = 300;
    static constexpr float kRiseMin = 250;
    static constexpr float kRiseMax = 350;

    engine::Ref<engine::GameObject> effect;

    // One copy, sent on its way.
    void Spawn();

    static void Register(engine::TypeRegistry& r);

protected:
    void Update() override;
};

// A settings record, not a scene behaviour: its owner calls OnEnable and OnDisable.
class XAndYIconSpawner {
public:
    static constexpr int kMade = 111;
    static constexpr int kEnabled = 222;
    static constexpr int kDisabled = 333;

    int a = kMade;

    void OnEnable() { a = kEnabled; }
    void OnDisable() { a = kDisabled; }
    void ChangeA(int newValue) { a = newValue; }

    static void Register(engine::TypeRegistry& r);
};
