#pragma once
// Small scene components: scene changes from buttons and keys, and the one-copy guards of the
// shared canvas and camera.

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/core/World.h"
#include "engine/input/KeyCode.h"
#include "services/Singleton.h"

namespace engine {
class TypeRegistry;
}

class GotoScene : public engine::Script {
public:
    int sceneIndex = 0;
    bool useScreenFader = false;
    bool useKeyCode = false;
    engine::KeyCode keyCode = engine::KeyCode::Escape;

    virtual void LoadScene();

    static void Register(engine::TypeRegistry& r);

protected:
    void Update() override;
};

class Home : public engine::Script {
public:
    void LoadSceneLevel();

    static void Register(engine::TypeRegistry& r);
};

// The game's one persistent base: the first of its kind keeps the slot and its object.
template <class T>
using PersistentSingleton = Singleton<T>;

class DontDestroyCanvas : public PersistentSingleton<DontDestroyCanvas> {
public:
    static void Register(engine::TypeRegistry& r);
};

class DontDestroyCamera : public PersistentSingleton<DontDestroyCamera> {
public:
    static void Register(engine::TypeRegistry& r);
};

class DontDestroyInLoading : public engine::Script {
public:
    static void Register(engine::TypeRegistry& r);

protected:
    void Awake() override;
};
