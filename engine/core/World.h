#pragma once
// The world: every live object, the frame loop, deferred destroys, timers and scenes.
//
// One frame, in order:
//   input → fixed steps (FixedUpdate, physics, fixed-step routines) as the frame time needs →
//   Start of new behaviours → Update → frame and timed routines → invoke timers → tweens →
//   LateUpdate → end-of-frame routines → render → deferred destroys → a requested scene load.

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/RoutineScheduler.h"

namespace engine {

class Behaviour;
class Script;

enum class Phase {
    Input,       // before anything else in the frame
    FixedStep,   // once per fixed step, after FixedUpdate (physics and contacts)
    Tween,       // after invoke timers
    Render,      // after end-of-frame routines
    EndOfFrame,  // after deferred destroys and scene loads
    Count
};

struct SceneInfo {
    int buildIndex = -1;
    std::string name;
    bool IsValid() const { return buildIndex >= 0; }
};

// A scene in the build list: its name and the function that makes its objects.
struct SceneEntry {
    std::string name;
    std::function<void()> build;
};

// Handle of an asynchronous scene load.
struct AsyncOperation {
    bool isDone = false;
    float progress = 0;
    bool allowSceneActivation = true;
    std::function<void()> completed;
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world game code talks to; the most recently made one that still exists.
    static World& Current();
    static bool HasCurrent();

    // Objects.
    // A new object under `parent`, else a root of `scene` (kSceneTemplates makes a template).
    GameObject* CreateGameObject(std::string name, Transform* parent = nullptr,
                                 int scene = kSceneActive);
    // The same with a transform of a derived kind (a rectangle, say) in place of the plain one.
    GameObject* CreateGameObject(std::string name, Transform* parent,
                                 std::unique_ptr<Transform> transform, int scene = kSceneActive);
    // Copies the tree; handles inside it point at the copies, handles outside stay. Wake and
    // enable run inside the call for the active parts of the copy, parents before children.
    GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr,
                            bool worldPositionStays = false);
    // Copies a tree as a new template root: nothing in the copy wakes.
    GameObject* InstantiateTemplate(const GameObject* original);
    // Deferred to the end of the frame (or `delay` scaled seconds later).
    void Destroy(Object* obj, float delay = 0);
    void DestroyImmediate(Object* obj);
    void DontDestroyOnLoad(GameObject* go);
    // Moves a template tree into a live scene and brings it to life.
    void MoveToScene(GameObject* root, int scene);
    GameObject* FindObject(uint64_t id) const;
    size_t ObjectCount() const { return _objects.size(); }
    // Live roots (templates excluded) in hierarchy order.
    std::vector<GameObject*> Roots() const;
    std::vector<GameObject*> RootsOf(int scene) const;

    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;

    // Frame loop.
    void SetFixedFrameTime(double seconds) { _fixedFrameTime = seconds; }
    double fixedFrameTime() const { return _fixedFrameTime; }
    // One frame of `dt` real seconds, or the fixed frame time when dt < 0.
    void Step(double dt = -1);
    void AddSystem(Phase phase, std::function<void()> fn);

    // Per-world services (tween manager, input state, physics world ...), made on first use.
    template <class T>
    T& Service();
    template <class T>
    T* FindService() const;

    RoutineScheduler& routines() { return _routines; }

    // Invoke timers, keyed by owner.
    void Invoke(Script* owner, std::string method, float delay, float repeatRate = -1);
    void CancelInvoke(const Script* owner, std::string_view method = {});
    bool IsInvoking(const Script* owner, std::string_view method = {}) const;

    // Scenes.
    void SetBuildList(std::vector<SceneEntry> scenes);
    int SceneCount() const { return static_cast<int>(_buildList.size()); }
    SceneInfo GetActiveScene() const;
    SceneInfo GetSceneByIndex(int index) const;
    // Loads at the end of this frame.
    bool LoadScene(int index);
    bool LoadScene(std::string_view name);
    // Loads a few frames later; the handle reports progress and completion.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int index);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    // Called after each scene load with the new scene; dropped once `owner` is gone.
    void OnSceneLoaded(const Object* owner, std::function<void(SceneInfo)> fn);
    // Loads a scene now; for start-up and tests.
    void LoadSceneNow(int index);

    // Application events to every live behaviour.
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);
    void SendApplicationQuit();
    void RequestQuit() { _quitRequested = true; }
    bool quitRequested() const { return _quitRequested; }

    // Registration of behaviours for the frame lists (called by GameObject).
    void RegisterComponent(Component* c);

    // Activation: brings components of the tree in line with their objects' active state.
    void RefreshActive(GameObject* root);
    void RefreshComponent(Component* c);

private:
    friend class GameObject;
    friend class Transform;

    struct PendingDestroy {
        uint64_t id;
        std::shared_ptr<ObjectLife> life;
        Object* obj;
        double due;
    };
    struct InvokeTimer {
        Script* owner;
        std::shared_ptr<ObjectLife> life;
        std::string method;
        double due;
        float rate;
        bool dead = false;
    };
    struct SceneListener {
        const Object* owner;
        std::shared_ptr<ObjectLife> life;
        std::function<void(SceneInfo)> fn;
    };
    struct PendingLoad {
        int index = -1;
        int framesLeft = 0;
        std::shared_ptr<AsyncOperation> op;
    };

    void DoFixedStep();
    void RunStarts();
    void RunUpdates(int which);
    void Unregister(Behaviour* b);
    void RunInvokes();
    void RunDestroys();
    void RunSceneLoad();
    void RunSystems(Phase p);
    void Compact();

    void Activate(Component* c);
    void Deactivate(Component* c);
    void RefreshTree(GameObject* go, bool parentActive);
    GameObject* NewObject(std::string name, int scene, bool withTransform);
    bool IsLiveScene(int scene) const { return scene != kSceneTemplates; }
    void DestroyGameObjectNow(GameObject* go);
    void DestroyComponentNow(Component* c);
    void DetachFromParent(GameObject* go);
    void AddRoot(GameObject* go);
    void RemoveRoot(GameObject* go);
    GameObject* CopyTree(const GameObject* src, RefRemap& remap,
                         std::vector<std::pair<Component*, const Component*>>& pairs);
    // Copies the tree and its data; the copy is a parentless template.
    GameObject* CopyWithData(const GameObject* original);
    int ResolveScene(int scene) const;
    void ApplySceneToTree(GameObject* root, int scene);

    std::unordered_map<uint64_t, std::unique_ptr<GameObject>> _objects;
    std::vector<GameObject*> _roots;
    std::vector<Behaviour*> _behaviours;  // every behaviour; null entries are compacted
    // Per frame callback, the behaviours whose class overrides it, in the same order.
    std::vector<Behaviour*> _callbackLists[Behaviour::kFrameCallbackCount];
    std::vector<Ref<Behaviour>> _startQueue;  // handles: a queued behaviour may die first
    std::vector<std::unique_ptr<GameObject>> _graveyard;
    std::vector<std::unique_ptr<Component>> _componentGraveyard;
    std::vector<PendingDestroy> _pendingDestroys;
    std::vector<InvokeTimer> _invokes;
    std::vector<std::function<void()>> _systems[static_cast<int>(Phase::Count)];
    std::unordered_map<std::type_index, std::shared_ptr<void>> _services;
    std::vector<std::type_index> _serviceOrder;
    RoutineScheduler _routines;

    std::vector<SceneEntry> _buildList;
    int _activeScene = -1;
    PendingLoad _pendingLoad;
    std::vector<SceneListener> _sceneListeners;

    double _fixedFrameTime = -1;
    double _fixedAccumulator = 0;
    bool _quitRequested = false;
    bool _inFrame = false;
    bool _behavioursDirty = false;
    World* _previous = nullptr;
};

// Free functions that game code calls on the current world.
inline void Destroy(Object* obj, float delay = 0) { World::Current().Destroy(obj, delay); }
inline void DestroyImmediate(Object* obj) { World::Current().DestroyImmediate(obj); }
inline void DontDestroyOnLoad(GameObject* go) { World::Current().DontDestroyOnLoad(go); }
inline GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr,
                               bool worldPositionStays = false) {
    return World::Current().Instantiate(original, parent, worldPositionStays);
}
// Copies the component's object and returns the matching component of the copy.
template <class T>
T* Instantiate(const T* original, Transform* parent = nullptr,
               bool worldPositionStays = false) requires std::is_base_of_v<Component, T> {
    GameObject* copy =
        World::Current().Instantiate(original->gameObject(), parent, worldPositionStays);
    if (!copy) return nullptr;
    auto src = original->gameObject()->Components();
    auto dst = copy->Components();
    for (size_t i = 0; i < src.size() && i < dst.size(); ++i)
        if (src[i] == original) return dynamic_cast<T*>(dst[i]);
    return nullptr;
}

template <class T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (GameObject* root : Roots()) {
        ForEachInTree(root, [&](GameObject* go) {
            if (!includeInactive && !go->activeInHierarchy()) return;
            for (T* c : go->GetComponents<T>()) out.push_back(c);
        });
    }
    return out;
}

template <class T>
T* World::FindObjectOfType(bool includeInactive) const {
    auto all = FindObjectsOfType<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
}

template <class T>
T& World::Service() {
    auto it = _services.find(typeid(T));
    if (it != _services.end()) return *static_cast<T*>(it->second.get());
    auto p = std::make_shared<T>();
    T& ref = *p;
    _services.emplace(typeid(T), std::move(p));
    _serviceOrder.push_back(typeid(T));
    return ref;
}

template <class T>
T* World::FindService() const {
    auto it = _services.find(typeid(T));
    return it == _services.end() ? nullptr : static_cast<T*>(it->second.get());
}

}  // namespace engine
