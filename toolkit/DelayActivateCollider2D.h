#pragma once
// Delayed activators: switch colliders or a behaviour on some time after the first frame, so a
// piece that appears over another does not react to it at once.

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/physics/Collider2D.h"

namespace engine {
class TypeRegistry;
}

class DelayActivateCollider2D : public engine::Script {
public:
    void ActiveCollider2D();
    static void Register(engine::TypeRegistry& r);

protected:
    void Awake() override;
    void Start() override;
};

class DelayActiveBehaviour : public engine::Script {
public:
    float delayTime = 0;
    engine::Ref<engine::Behaviour> behaviour;

    static void Register(engine::TypeRegistry& r);

protected:
    void Awake() override;
    void Start() override;
};

class ActiveCollider : public engine::Script {
public:
    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override;
};

class ActiveCollider2D : public engine::Script {
public:
    std::vector<engine::Ref<engine::Collider2D>> collider2s;

    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override;
};

class EnableBoxCollider : public engine::Script {
public:
    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override;
};
