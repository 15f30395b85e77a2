/*
 * Holds the objects, timers, routines and scenes of a game and moves them on with Step. A frame
 * sets the clock, takes fixed steps, then runs starts, updates, routines, invokes, tweens, late
 * updates and rendering, and after that carries out due destroys and a pending scene load.
 * Activity flows down the tree through RefreshTree, which triggers the awake, enable and disable
 * callbacks. Destroyed things are marked dead at once but keep their memory in graveyards, and
 * lists get null holes instead of being shortened, so loops in progress keep usable pointers and
 * indexes.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <chrono>

#include "engine/core/ComponentTypes.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Script.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
World* s_current = nullptr;

// The time of the last Step, used when the caller passes no frame length. Each new world clears
// the flag below, so its first frame does not measure the gap since an earlier world.
std::chrono::steady_clock::time_point g_lastFrame;
bool g_haveLastFrame = false;
}  // namespace

// Worlds stack: the new one becomes current and its destructor puts the previous one back, so they
// must be destroyed in reverse order of creation. The shared clock is reset for each new world.
World::World() : _previous(s_current) {
    s_current = this;
    Time::Mutable() = Time::State{};
    _activeScene = 0;
    static bool registered = false;
    if (!registered) {
        registered = true;
        RegisterEngineTypes();
    }
    g_haveLastFrame = false;
}

World::~World() {
    // With this set, a Step called from a destroy callback returns at once.
    _inFrame = true;
    // Live objects get their disable and destroy callbacks; templates go silently.
    for (GameObject* root : Roots()) DestroyGameObjectNow(root);
    // Routine frames, timers and listeners can hold pointers to objects, so they go while the
    // destroyed objects still have their memory in the graveyards.
    _routines.StopAll();
    _invokes.clear();
    _sceneListeners.clear();
    _startQueue.clear();
    _graveyard.clear();
    _componentGraveyard.clear();
    _objects.clear();
    // Services last, newest first: components may reach them while being freed.
    for (auto it = _serviceOrder.rbegin(); it != _serviceOrder.rend(); ++it) _services.erase(*it);
    s_current = _previous;
}

World& World::Current() {
    if (!s_current) throw std::logic_error("no engine world exists");
    return *s_current;
}

bool World::HasCurrent() { return s_current != nullptr; }

// ---------------------------------------------------------------- objects

GameObject* World::NewObject(std::string name, int scene, bool withTransform) {
    std::unique_ptr<GameObject> go(new GameObject());
    GameObject* raw = go.get();
    raw->name = std::move(name);
    raw->_scene = scene;
    // The map takes ownership by instance id. Rehashing moves the pointer and not the object, so
    // raw stays valid.
    _objects.emplace(raw->GetInstanceID(), std::move(go));
    if (withTransform) raw->AddComponentPtr(MakeComponent<Transform>());
    return raw;
}

int World::ResolveScene(int scene) const { return scene == kSceneActive ? _activeScene : scene; }

GameObject* World::CreateGameObject(std::string name, Transform* parent, int scene) {
    return CreateGameObject(std::move(name), parent, MakeComponent<Transform>(), scene);
}

GameObject* World::CreateGameObject(std::string name, Transform* parent,
                                    std::unique_ptr<Transform> transform, int scene) {
    // A destroyed parent counts as none, which makes the new object a root. With a live parent the
    // parent's scene wins over the scene argument.
    if (parent && !parent->IsAlive()) parent = nullptr;
    int s = parent ? parent->gameObject()->scene() : ResolveScene(scene);
    GameObject* go = NewObject(std::move(name), s, false);
    go->AddComponentPtr(transform ? std::move(transform) : MakeComponent<Transform>());
    if (parent) {
        // The link is made directly because SetParent would recompute the local placement to keep
        // the world one and would send parent-changed callbacks.
        go->_transform->_parent = parent;
        parent->_children.push_back(go->_transform);
    } else {
        AddRoot(go);
    }
    RefreshActive(go);
    return go;
}

void World::AddRoot(GameObject* go) {
    if (std::find(_roots.begin(), _roots.end(), go) == _roots.end()) _roots.push_back(go);
}

void World::RemoveRoot(GameObject* go) {
    _roots.erase(std::remove(_roots.begin(), _roots.end(), go), _roots.end());
}

// Returns a copy, so that callers can destroy roots while looping although each destroy edits
// _roots. Dead objects and templates are left out.
std::vector<GameObject*> World::Roots() const {
    std::vector<GameObject*> out;
    out.reserve(_roots.size());
    for (GameObject* r : _roots)
        if (r->IsAlive() && r->_scene != kSceneTemplates) out.push_back(r);
    return out;
}

std::vector<GameObject*> World::RootsOf(int scene) const {
    std::vector<GameObject*> out;
    for (GameObject* r : _roots)
        if (r->IsAlive() && r->_scene == scene) out.push_back(r);
    return out;
}

GameObject* World::FindObject(uint64_t id) const {
    auto it = _objects.find(id);
    return (it == _objects.end() || !it->second->IsAlive()) ? nullptr : it->second.get();
}

void World::RegisterComponent(Component* c) {
    if (auto* b = dynamic_cast<Behaviour*>(c)) {
        // Each behaviour remembers its place in every list it is on, so Unregister can clear it
        // without a search. It joins a callback list only if HasFrameCallback says so, which keeps
        // the frame loops short.
        b->_frameSlot = static_cast<int>(_behaviours.size());
        _behaviours.push_back(b);
        for (int k = 0; k < Behaviour::kFrameCallbackCount; ++k) {
            if (!b->HasFrameCallback(static_cast<Behaviour::FrameCallback>(k))) continue;
            b->_callbackSlots[k] = static_cast<int>(_callbackLists[k].size());
            _callbackLists[k].push_back(b);
        }
    }
    GameObject* go = c->gameObject();
    if (go->_activeInHierarchy) Activate(c);
}

void World::ApplySceneToTree(GameObject* root, int scene) {
    ForEachInTree(root, [scene](GameObject* g) { g->_scene = scene; });
}

void World::DontDestroyOnLoad(GameObject* go) {
    if (!IsAlive(go)) return;
    Transform* root = go->transform()->root();
    if (root != go->transform())
        Debug::LogWarning("DontDestroyOnLoad only works for root objects; keeping the root of '" +
                          go->name + "'");
    ApplySceneToTree(root->gameObject(), kSceneDontDestroy);
}

void World::MoveToScene(GameObject* root, int scene) {
    if (!IsAlive(root)) return;
    // A scene is chosen per root, so a child is first detached with its world placement kept.
    if (root->transform()->parent()) root->transform()->SetParent(nullptr, true);
    ApplySceneToTree(root, ResolveScene(scene));
    RefreshActive(root);
}

// ---------------------------------------------------------------- activation

void World::Activate(Component* c) {
    // Awake and OnEnable may destroy the component; the Ref lets the later steps notice.
    Ref<Component> ref(c);
    if (!c->_awoken) {
        // The flag is set before the call, so an Awake that causes another activation is not
        // entered twice.
        c->_awoken = true;
        Guarded(c, "Awake", [&] { c->Awake(); });
    }
    // Awake may have destroyed the component or switched its object off, and then OnEnable is not
    // sent.
    if (!ref || !c->gameObject()->_activeInHierarchy) return;
    bool on = c->EnabledSelf();
    if (on && !c->_enableSent) {
        // This flag pairs the callbacks: OnDisable goes out only after an OnEnable, and neither is
        // sent twice in a row.
        c->_enableSent = true;
        Guarded(c, "OnEnable", [&] { c->OnEnable(); });
        if (auto* b = dynamic_cast<Behaviour*>(c); b && ref && !b->_started && !b->_startQueued) {
            // Start is put off until RunStarts. The queued flag keeps a component that is switched
            // off and on again before then from entering the queue twice.
            b->_startQueued = true;
            _startQueue.push_back(b);
        }
    } else if (!on && c->_enableSent) {
        Deactivate(c);
    }
}

void World::Deactivate(Component* c) {
    if (!c->_enableSent) return;
    c->_enableSent = false;
    Guarded(c, "OnDisable", [&] { c->OnDisable(); });
}

void World::RefreshComponent(Component* c) {
    if (!IsAlive(c)) return;
    if (c->gameObject()->_activeInHierarchy)
        Activate(c);
    else
        Deactivate(c);
}

void World::RefreshActive(GameObject* root) {
    if (!IsAlive(root)) return;
    Transform* parent = root->transform() ? root->transform()->parent() : nullptr;
    RefreshTree(root, parent ? parent->gameObject()->_activeInHierarchy : true);
}

void World::RefreshTree(GameObject* go, bool parentActive) {
    Ref<GameObject> ref(go);
    // All three must hold: a live scene, an active parent and the object's own switch. A root
    // counts as having an active parent.
    bool now = IsLiveScene(go->_scene) && parentActive && go->_activeSelf;
    bool was = go->_activeInHierarchy;
    // Written before the callbacks run, so that they see the new state.
    go->_activeInHierarchy = now;
    if (now) {
        for (Component* c : go->Components()) {
            // A callback may destroy this object or switch it off. The nested call has then
            // already dealt with the components and children, so this one stops.
            if (!ref || !go->_activeInHierarchy) return;
            Activate(c);
        }
    } else if (was) {
        for (Component* c : go->Components()) {
            Deactivate(c);
            // A routine dies with its object's activity; an invoke does not.
            if (auto* s = dynamic_cast<Script*>(c)) _routines.StopAllFor(s);
        }
    }
    if (!ref) return;
    // Callbacks may also destroy or move children, so they are held by Ref. A child that now has
    // another parent is skipped, because SetParent has refreshed it itself.
    std::vector<Ref<GameObject>> kids;
    for (Transform* t : go->transform()->children()) kids.emplace_back(t->gameObject());
    for (auto& k : kids) {
        if (!ref) return;
        if (k && k->transform()->parent() == go->transform())
            RefreshTree(k.get(), go->_activeInHierarchy);
    }
}

// ---------------------------------------------------------------- copying

GameObject* World::CopyTree(const GameObject* src, RefRemap& remap,
                            std::vector<std::pair<Component*, const Component*>>& pairs) {
    // The copy begins in the template scene and joins a live one only when Instantiate has filled
    // in its data.
    GameObject* go = NewObject(src->name, kSceneTemplates, false);
    go->tag = src->tag;
    go->layer = src->layer;
    go->_activeSelf = src->_activeSelf;
    remap.Add(src, go);
    const ComponentTypes& types = ComponentTypes::Current();
    for (Component* c : src->Components()) {
        std::unique_ptr<Component> made = types.Create(*c);
        // A transform type that is not registered is copied as a plain Transform, since every
        // object needs one. Other unregistered components are logged and left out.
        if (!made && c == src->_transform) made = MakeComponent<Transform>();
        if (!made) {
            Debug::LogError("Cannot copy component " + c->TypeName() + " of '" + src->name +
                            "': its type is not registered");
            continue;
        }
        Component* dst = go->AddComponentPtr(std::move(made));
        remap.Add(c, dst);
        pairs.emplace_back(dst, c);
    }
    if (!go->_transform) go->AddComponentPtr(MakeComponent<Transform>());
    for (Transform* child : src->_transform->_children) {
        GameObject* copy = CopyTree(child->gameObject(), remap, pairs);
        copy->_transform->_parent = go->_transform;
        go->_transform->_children.push_back(copy->_transform);
    }
    return go;
}

// Works in two passes: the whole tree is created first and data is assigned afterwards. A
// component may refer to one that comes later in the tree, and by the second pass the remap knows
// every copy.
GameObject* World::CopyWithData(const GameObject* original) {
    RefRemap remap;
    std::vector<std::pair<Component*, const Component*>> pairs;
    GameObject* copy = CopyTree(original, remap, pairs);
    RefRemap::Scope scope(remap);
    const ComponentTypes& types = ComponentTypes::Current();
    for (auto& [dst, src] : pairs) {
        if (types.Assign(*dst, *src)) continue;
        if (auto* t = dynamic_cast<Transform*>(dst)) *t = *static_cast<const Transform*>(src);
    }
    return copy;
}

GameObject* World::InstantiateTemplate(const GameObject* original) {
    if (!IsAlive(original)) return nullptr;
    // The copy keeps its name and the template scene, and RefreshActive is not called, so it stays
    // dormant as a new template.
    GameObject* copy = CopyWithData(original);
    AddRoot(copy);
    return copy;
}

GameObject* World::Instantiate(const GameObject* original, Transform* parent,
                               bool worldPositionStays) {
    if (!IsAlive(original)) {
        Debug::LogError("The object you want to instantiate is null.");
        return nullptr;
    }
    if (parent && !parent->IsAlive()) parent = nullptr;
    GameObject* copy = CopyWithData(original);
    copy->name = original->name + "(Clone)";
    Transform* t = copy->_transform;
    // Without a parent the copy stays in the original's scene, except that templates and kept
    // objects give copies in the active one. With scene 1 active, an original in scene 3 is copied
    // into 3 and a template into 1.
    int scene = parent
                    ? parent->gameObject()->_scene
                    : (original->_scene == kSceneTemplates || original->_scene == kSceneDontDestroy
                           ? _activeScene
                           : original->_scene);
    if (parent) {
        t->_parent = parent;
        parent->_children.push_back(t);
        // Position and rotation match the original in world space, while the scale stays the
        // original's local scale. Without this flag all local values are kept and read relative to
        // the new parent.
        if (worldPositionStays) {
            const Transform* o = original->_transform;
            t->_localPosition = parent->InverseTransformPoint(o->position());
            t->_localRotation = Quaternion::Inverse(parent->rotation()) * o->rotation();
        }
    } else {
        AddRoot(copy);
        if (worldPositionStays) {
            t->_localPosition = original->_transform->position();
            t->_localRotation = original->_transform->rotation();
        }
    }
    t->Changed();
    // The scene comes next to last and activation last, so Awake and OnEnable see finished data,
    // placement and scene.
    ApplySceneToTree(copy, scene);
    RefreshActive(copy);
    return copy;
}

// ---------------------------------------------------------------- destroying

void World::Destroy(Object* obj, float delay) {
    if (!IsAlive(obj)) return;
    // Much of the world's code uses an object's transform without a null check, so it may not be
    // removed alone.
    if (auto* t = dynamic_cast<Transform*>(obj); t && t == t->gameObject()->transform()) {
        Debug::LogError("Destroying the transform is not allowed; destroy its object instead ('" +
                        t->gameObject()->name + "')");
        return;
    }
    double due = Time::timeAsDouble() + (delay > 0 ? delay : 0);
    // The life token lets RunDestroys see that the object has died in the meantime without
    // touching its memory, which may be freed by then. At time 5 a delay of 2 is due at 7; a
    // negative delay counts as 0.
    _pendingDestroys.push_back({obj->GetInstanceID(), obj->Life(), obj, due});
}

// The object is dead when this returns, but its memory stays in a graveyard, so callers further up
// the stack can still hold the pointer.
void World::DestroyImmediate(Object* obj) {
    if (!IsAlive(obj)) return;
    if (auto* go = dynamic_cast<GameObject*>(obj)) {
        DestroyGameObjectNow(go);
    } else if (auto* c = dynamic_cast<Component*>(obj)) {
        if (c == c->gameObject()->transform()) {
            Debug::LogError("Destroying the transform is not allowed; destroy its object instead");
            return;
        }
        DestroyComponentNow(c);
    }
}

void World::DetachFromParent(GameObject* go) {
    Transform* t = go->_transform;
    if (t && t->_parent) {
        auto& s = t->_parent->_children;
        s.erase(std::remove(s.begin(), s.end(), t), s.end());
        t->_parent = nullptr;
        // Losing the parent changes the world placement, so a new stamp is taken.
        t->_stamp = Transform::NextStamp();
    } else {
        RemoveRoot(go);
    }
}

void World::DestroyGameObjectNow(GameObject* go) {
    if (!IsAlive(go)) return;
    // The list is fixed before any callback runs, because callbacks may change the tree.
    std::vector<GameObject*> tree;
    ForEachInTree(go, [&](GameObject* g) { tree.push_back(g); });
    // Callbacks first while the whole tree still exists: disable, then destroy.
    for (GameObject* g : tree) {
        g->_activeInHierarchy = false;
        for (Component* c : g->Components()) Deactivate(c);
    }
    // OnDestroy goes only to components whose Awake has run; one that was never active hears
    // nothing.
    for (GameObject* g : tree)
        for (Component* c : g->Components())
            if (c->_awoken) Guarded(c, "OnDestroy", [&] { c->OnDestroy(); });
    if (!go->IsAlive()) return;  // destroyed again from its own callbacks
    DetachFromParent(go);
    for (GameObject* g : tree) {
        // A callback may have destroyed a child separately, so each object is checked again.
        if (!g->IsAlive()) continue;
        for (auto& c : g->_components) {
            if (auto* s = dynamic_cast<Script*>(c.get())) {
                _routines.StopAllFor(s);
                CancelInvoke(s);
            }
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) Unregister(b);
            c->MarkDestroyed();
        }
        g->MarkDestroyed();
        auto it = _objects.find(g->GetInstanceID());
        if (it != _objects.end()) {
            // Ownership moves to the graveyard instead of ending here, since a frame loop or a
            // callback of this object may still be running.
            _graveyard.push_back(std::move(it->second));
            _objects.erase(it);
        }
    }
}

void World::DestroyComponentNow(Component* c) {
    if (!IsAlive(c)) return;
    GameObject* go = c->gameObject();
    Deactivate(c);
    if (c->_awoken) Guarded(c, "OnDestroy", [&] { c->OnDestroy(); });
    if (!c->IsAlive()) return;
    if (auto* s = dynamic_cast<Script*>(c)) {
        _routines.StopAllFor(s);
        CancelInvoke(s);
    }
    if (auto* b = dynamic_cast<Behaviour*>(c)) Unregister(b);
    c->MarkDestroyed();
    auto& list = go->_components;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == c) {
            _componentGraveyard.push_back(std::move(*it));
            list.erase(it);
            break;
        }
}

void World::Unregister(Behaviour* b) {
    if (b->_frameSlot < 0) return;
    // The place is emptied and not erased, because erasing would shift the indexes of a loop in
    // progress. Compact removes the holes at the end of the frame.
    _behaviours[static_cast<size_t>(b->_frameSlot)] = nullptr;
    b->_frameSlot = -1;
    for (int k = 0; k < Behaviour::kFrameCallbackCount; ++k) {
        int& slot = b->_callbackSlots[k];
        if (slot >= 0) _callbackLists[k][static_cast<size_t>(slot)] = nullptr;
        slot = -1;
    }
    _behavioursDirty = true;
}

void World::RunDestroys() {
    // Destroys asked for by OnDestroy callbacks are done in the same pass.
    for (int round = 0; round < 64 && !_pendingDestroys.empty(); ++round) {
        double now = Time::timeAsDouble();
        std::vector<PendingDestroy> due;
        std::vector<PendingDestroy> later;
        for (auto& p : _pendingDestroys) (p.due <= now ? due : later).push_back(p);
        // The list is replaced before any callback runs, so requests added by OnDestroy are kept
        // for the next round. The limit of 64 rounds ends an endless chain, and what is left waits
        // for the next frame.
        _pendingDestroys = std::move(later);
        if (due.empty()) break;
        for (auto& p : due) {
            if (!p.life->alive) continue;
            if (auto* go = dynamic_cast<GameObject*>(p.obj))
                DestroyGameObjectNow(go);
            else if (auto* c = dynamic_cast<Component*>(p.obj))
                DestroyComponentNow(c);
        }
    }
}

// ---------------------------------------------------------------- frame loop

void World::AddSystem(Phase phase, std::function<void()> fn) {
    _systems[static_cast<int>(phase)].push_back(std::move(fn));
}

void World::RunSystems(Phase p) {
    for (size_t i = 0; i < _systems[static_cast<int>(p)].size(); ++i) {
        auto& fn = _systems[static_cast<int>(p)][i];
        Guarded(nullptr, "engine system", [&] { fn(); });
    }
}

void World::Step(double dt) {
    if (_inFrame) return;
    _inFrame = true;
    double real = dt;
    auto now = std::chrono::steady_clock::now();
    // A negative dt asks the world to choose: the fixed frame time if one is set, else the
    // measured time since the last Step, else 1/60 of a second.
    if (real < 0) {
        if (_fixedFrameTime > 0)
            real = _fixedFrameTime;
        else if (g_haveLastFrame)
            real = std::chrono::duration<double>(now - g_lastFrame).count();
        else
            real = 1.0 / 60.0;
    }
    g_lastFrame = now;
    g_haveLastFrame = true;

    Time::State& ts = Time::Mutable();
    ts.frameCount += 1;
    ts.unscaledDeltaTime = static_cast<float>(real);
    // The cap applies before the scale: 0.5 real seconds with a maximum of 0.1 and a scale of 2
    // give 0.2. The unscaled times take the full 0.5.
    ts.deltaTime = static_cast<float>(std::min<double>(real, ts.maximumDeltaTime) * ts.timeScale);
    ts.time += ts.deltaTime;
    ts.unscaledTime += real;
    ts.realtime += real;

    RunSystems(Phase::Input);

    // Time too short for a step is carried over: a delta of 0.05 with steps of 0.02 runs two and
    // leaves 0.01. The small margin keeps rounding from delaying a step, and the test for a
    // positive step length prevents an endless loop.
    _fixedAccumulator += ts.deltaTime;
    while (ts.fixedDeltaTime > 0 && _fixedAccumulator + 1e-7 >= ts.fixedDeltaTime) {
        _fixedAccumulator -= ts.fixedDeltaTime;
        ts.fixedTime += ts.fixedDeltaTime;
        DoFixedStep();
    }

    // Starts come before updates, so a component gets Start before its first Update.
    RunStarts();
    RunUpdates(0);
    _routines.ResumeFrameWaits();
    RunInvokes();
    RunSystems(Phase::Tween);
    RunUpdates(1);
    _routines.ResumeEndOfFrame();
    RunSystems(Phase::Render);
    RunDestroys();
    // Memory is freed here, after the callbacks and rendering have returned. A scene load just
    // below fills the graveyards again, and those objects stay until the next Step clears them.
    _graveyard.clear();
    _componentGraveyard.clear();
    RunSceneLoad();
    RunSystems(Phase::EndOfFrame);
    Compact();
    _inFrame = false;
}

void World::DoFixedStep() {
    Time::State& ts = Time::Mutable();
    ts.inFixedStep = true;
    auto& list = _callbackLists[Behaviour::kFixedUpdate];
    // Behaviours added by a callback lie past n and wait for a later pass. Null places belong to
    // those destroyed since the last Compact.
    size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = list[i];
        if (b && b->_started && b->isActiveAndEnabled())
            Guarded(b, "FixedUpdate", [&] { b->FixedUpdate(); });
    }
    RunSystems(Phase::FixedStep);
    _routines.ResumeFixedStep();
    ts.inFixedStep = false;
}

void World::RunStarts() {
    std::vector<Ref<Behaviour>> queue;
    // The swap gives this pass a fixed queue; components that become active during a Start are
    // started in the next frame.
    queue.swap(_startQueue);
    for (auto& r : queue) {
        Behaviour* b = r.get();
        if (!b) continue;
        // Cleared before the checks, so a component that is disabled now is queued again when it
        // is next enabled.
        b->_startQueued = false;
        if (b->_started || !b->isActiveAndEnabled()) continue;
        b->_started = true;
        Guarded(b, "Start", [&] { b->Start(); });
    }
}

void World::RunUpdates(int which) {
    auto& list = _callbackLists[which == 0 ? Behaviour::kUpdate : Behaviour::kLateUpdate];
    size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = list[i];
        // Tested at the moment of the call, because an earlier Update in the same loop may have
        // disabled or destroyed this one.
        if (!b || !b->_started || !b->isActiveAndEnabled()) continue;
        if (which == 0)
            Guarded(b, "Update", [&] { b->Update(); });
        else
            Guarded(b, "LateUpdate", [&] { b->LateUpdate(); });
    }
}

namespace {

// Drops the emptied places of a behaviour list, telling each behaviour its new place.
template <typename SlotOf>
void SqueezeOut(std::vector<Behaviour*>& list, SlotOf slotOf) {
    // Works in place, since kept never passes the element being read: A, null, C becomes A, C, and
    // C's stored slot changes from 2 to 1.
    size_t kept = 0;
    for (Behaviour* b : list) {
        if (!b) continue;
        slotOf(b) = static_cast<int>(kept);
        list[kept++] = b;
    }
    list.resize(kept);
}

}  // namespace

void World::Compact() {
    if (!_behavioursDirty) return;
    _behavioursDirty = false;
    SqueezeOut(_behaviours, [](Behaviour* b) -> int& { return b->_frameSlot; });
    for (int k = 0; k < Behaviour::kFrameCallbackCount; ++k)
        SqueezeOut(_callbackLists[k], [k](Behaviour* b) -> int& { return b->_callbackSlots[k]; });
}

// ---------------------------------------------------------------- invoke timers

void World::Invoke(Script* owner, std::string method, float delay, float repeatRate) {
    if (!IsAlive(owner)) return;
    // The name is checked now so that a wrong one is reported at the call and not when the timer
    // fires.
    if (!ComponentTypes::Current().FindMethod(*owner, method)) {
        Debug::LogError("Trying to Invoke method: " + owner->TypeName() + "." + method +
                        " couldn't be called.");
        return;
    }
    // RunInvokes repeats only timers with a rate above 0, so -1 marks a single call.
    if (repeatRate == 0) {
        Debug::LogError("Invoke repeat rate has to be larger than 0; " + method + " runs once");
        repeatRate = -1;
    }
    _invokes.push_back({owner, owner->Life(), std::move(method),
                        Time::timeAsDouble() + std::max(0.0f, delay), repeatRate});
}

void World::CancelInvoke(const Script* owner, std::string_view method) {
    // An empty method name matches all of the owner's timers. They are only marked, because
    // RunInvokes may be walking the list; it erases them at its end.
    for (auto& t : _invokes)
        if (t.owner == owner && (method.empty() || t.method == method)) t.dead = true;
}

bool World::IsInvoking(const Script* owner, std::string_view method) const {
    for (auto& t : _invokes)
        if (!t.dead && t.life->alive && t.owner == owner && (method.empty() || t.method == method))
            return true;
    return false;
}

void World::RunInvokes() {
    double now = Time::timeAsDouble();
    int64_t frame = Time::Mutable().frameCount;
    // Timers added by a called method lie past n and wait for the next frame. Elements are indexed
    // anew each time because such an addition can move the vector's storage.
    size_t n = _invokes.size();
    for (size_t i = 0; i < n; ++i) {
        if (_invokes[i].dead) continue;
        if (!_invokes[i].life->alive) {
            _invokes[i].dead = true;
            continue;
        }
        if (_invokes[i].due > now) continue;
        Script* owner = _invokes[i].owner;
        if (!owner->gameObject()->activeInHierarchy()) continue;  // waits until active again
        // The name is copied and the timer rescheduled before the call. The method can then add
        // timers without spoiling the name, and a CancelInvoke from inside it still takes effect.
        std::string method = _invokes[i].method;
        if (_invokes[i].rate > 0)
            _invokes[i].due += _invokes[i].rate;
        else
            _invokes[i].dead = true;
        const MethodInfo* m = ComponentTypes::Current().FindMethod(*owner, method);
        if (m) Guarded(owner, method, [&] { m->call(*owner, {}); });
        (void)frame;
    }
    std::erase_if(_invokes, [](const InvokeTimer& t) { return t.dead; });
}

// ---------------------------------------------------------------- scenes

void World::SetBuildList(std::vector<SceneEntry> scenes) { _buildList = std::move(scenes); }

SceneInfo World::GetSceneByIndex(int index) const {
    if (index < 0 || index >= SceneCount()) return {};
    return {index, _buildList[static_cast<size_t>(index)].name};
}

SceneInfo World::GetActiveScene() const {
    SceneInfo s = GetSceneByIndex(_activeScene);
    if (!s.IsValid()) s.buildIndex = _activeScene;
    return s;
}

bool World::LoadScene(int index) {
    if (index < 0 || index >= SceneCount()) {
        Debug::LogError("Scene with build index " + std::to_string(index) +
                        " couldn't be loaded: it is not in the build list");
        return false;
    }
    // The load is only noted here and carried out near the end of the frame. A later request
    // replaces an earlier one.
    _pendingLoad = {index, 0, nullptr};
    return true;
}

bool World::LoadScene(std::string_view name) {
    for (int i = 0; i < SceneCount(); ++i)
        if (_buildList[static_cast<size_t>(i)].name == name) return LoadScene(i);
    Debug::LogError("Scene '" + std::string(name) +
                    "' couldn't be loaded: it is not in the build list");
    return false;
}

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(int index) {
    auto op = std::make_shared<AsyncOperation>();
    if (!LoadScene(index)) {
        // A refused load returns a finished operation, so code waiting on isDone does not hang.
        op->isDone = true;
        return op;
    }
    // Replaces the request LoadScene has just noted with one that waits two frames: the count goes
    // from 2 to 1 to 0, and the third RunSceneLoad loads the scene if activation is allowed.
    _pendingLoad = {index, 2, op};
    return op;
}

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(std::string_view name) {
    for (int i = 0; i < SceneCount(); ++i)
        if (_buildList[static_cast<size_t>(i)].name == name) return LoadSceneAsync(i);
    Debug::LogError("Scene '" + std::string(name) +
                    "' couldn't be loaded: it is not in the build list");
    auto op = std::make_shared<AsyncOperation>();
    op->isDone = true;
    return op;
}

void World::OnSceneLoaded(const Object* owner, std::function<void(SceneInfo)> fn) {
    // A listener without an owner stays until the world ends; others are dropped at the first load
    // after their owner dies.
    _sceneListeners.push_back({owner, owner ? owner->Life() : nullptr, std::move(fn)});
}

void World::RunSceneLoad() {
    if (_pendingLoad.index < 0) return;
    if (_pendingLoad.framesLeft > 0) {
        --_pendingLoad.framesLeft;
        if (_pendingLoad.op) _pendingLoad.op->progress = 0.9f;
        return;
    }
    if (_pendingLoad.op && !_pendingLoad.op->allowSceneActivation) return;
    PendingLoad load = std::move(_pendingLoad);
    // Cleared before loading, so that a LoadScene call made while the new scene is being built is
    // kept for a later frame.
    _pendingLoad = {};
    LoadSceneNow(load.index);
    if (load.op) {
        load.op->progress = 1;
        load.op->isDone = true;
        if (load.op->completed) {
            auto cb = load.op->completed;
            Guarded(nullptr, "scene load completed", [&] { cb(); });
        }
    }
}

void World::LoadSceneNow(int index) {
    if (index < 0 || index >= SceneCount()) return;
    // Everything not kept across loads (and not a template) goes, with its callbacks.
    for (GameObject* root : Roots())
        if (root->_scene >= 0) DestroyGameObjectNow(root);
    // Delayed destroys of objects that survive the load remain pending.
    std::erase_if(_pendingDestroys, [](const PendingDestroy& p) { return !p.life->alive; });
    // Set before the build function runs, so objects it creates in the active scene belong to the
    // new one.
    _activeScene = index;
    Time::Mutable().levelLoadTime = Time::Mutable().time;
    Debug::Log("[Scene] loading " + std::to_string(index) + " " +
               _buildList[static_cast<size_t>(index)].name);
    auto build = _buildList[static_cast<size_t>(index)].build;
    if (build) Guarded(nullptr, "scene build", [&] { build(); });
    SceneInfo info = GetActiveScene();
    std::erase_if(_sceneListeners,
                  [](const SceneListener& l) { return l.owner && !l.life->alive; });
    // The copy allows a listener to register others during the loop; those hear the next load.
    // Life is checked again because one listener may destroy another's owner.
    auto listeners = _sceneListeners;
    for (auto& l : listeners) {
        if (l.owner && !l.life->alive) continue;
        Guarded(l.owner, "sceneLoaded", [&] { l.fn(info); });
    }
}

// ---------------------------------------------------------------- application events

void World::SendApplicationPause(bool paused) {
    size_t n = _behaviours.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = _behaviours[i];
        if (b && b->isActiveAndEnabled())
            Guarded(b, "OnApplicationPause", [&] { b->OnApplicationPause(paused); });
    }
}

void World::SendApplicationFocus(bool focused) {
    size_t n = _behaviours.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = _behaviours[i];
        if (b && b->isActiveAndEnabled())
            Guarded(b, "OnApplicationFocus", [&] { b->OnApplicationFocus(focused); });
    }
}

void World::SendApplicationQuit() {
    size_t n = _behaviours.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = _behaviours[i];
        // Unlike pause and focus, quit also reaches disabled behaviours, as long as their object
        // is active.
        if (b && b->gameObject()->activeInHierarchy())
            Guarded(b, "OnApplicationQuit", [&] { b->OnApplicationQuit(); });
    }
}

}  // namespace engine
