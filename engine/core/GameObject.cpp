/*
 * Implements the parts of a game object that work with the world: creation, activation, adding
 * components, messages by method name and lookups. The object owns its components, while the
 * current world, if there is one, is told of each addition and each change of the active switch.
 * Lookups walk the trees under the world's roots and match only objects active in the hierarchy.
 */
#include "engine/core/GameObject.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return World::Current().CreateGameObject(std::move(name), parent);
}

void GameObject::SetActive(bool on) {
    if (_activeSelf == on) return;
    _activeSelf = on;
    if (World::HasCurrent()) World::Current().RefreshActive(this);
}

std::string GameObject::Path() const {
    std::string path = name;
    for (Transform* t = _transform->parent(); t; t = t->parent())
        path = t->gameObject()->name + "/" + path;
    return path;
}

Component* GameObject::AddComponentPtr(std::unique_ptr<Component> c) {
    // The raw pointer is taken first because c is null once it has been moved into the list.
    Component* raw = c.get();
    raw->_gameObject = this;
    _components.push_back(std::move(c));
    ++_componentsAdded;
    ++s_componentsAddedAnywhere;
    // The first Transform added becomes the object's transform; a later one is stored but does not
    // replace it.
    if (auto* t = dynamic_cast<Transform*>(raw); t && !_transform) _transform = t;
    if (World::HasCurrent()) World::Current().RegisterComponent(raw);
    return raw;
}

std::vector<Component*> GameObject::Components() const {
    std::vector<Component*> out;
    out.reserve(_components.size());
    for (auto& c : _components)
        if (c->IsAlive()) out.push_back(c.get());
    return out;
}

int GameObject::SendMessage(std::string_view method, const MessageArg& arg, bool requireReceiver) {
    int receivers = 0;
    Ref<GameObject> self(this);
    // The loop runs over a copy of the list, so a receiver may add components; the Ref handles
    // notice when the object or a component has gone.
    for (Component* c : Components()) {
        if (!self) break;
        const MethodInfo* m = ComponentTypes::Current().FindMethod(*c, method);
        if (!m) continue;
        // Counted before the call, so a receiver that throws still counts.
        ++receivers;
        Ref<Component> target(c);
        Guarded(c, method, [&] {
            if (target) m->call(*target.get(), arg);
        });
    }
    if (receivers == 0 && requireReceiver)
        Debug::LogError("SendMessage " + std::string(method) + " has no receiver! (on '" + name +
                        "')");
    return receivers;
}

namespace {
// Matches "a/b/c" against the tail of an object's path; a leading "/" anchors at a root.
bool MatchesPath(const GameObject* go, std::string_view path) {
    // For "/A/B" the object must be named B and its parent A, and t must then be null, which makes
    // A a root.
    bool anchored = !path.empty() && path.front() == '/';
    if (anchored) path.remove_prefix(1);
    const Transform* t = go->transform();
    while (!path.empty()) {
        size_t slash = path.rfind('/');
        std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
        if (!t || t->gameObject()->name != last) return false;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(0, slash);
        t = t->parent();
    }
    return !anchored || t == nullptr;
}
}  // namespace

GameObject* GameObject::Find(std::string_view nameOrPath) {
    GameObject* found = nullptr;
    for (GameObject* root : World::Current().Roots()) {
        ForEachInTree(root, [&](GameObject* go) {
            // The tree walk cannot stop early, so the test of found keeps the first match.
            if (!found && go->activeInHierarchy() && MatchesPath(go, nameOrPath)) found = go;
        });
        if (found) break;
    }
    return found;
}

GameObject* GameObject::FindWithTag(std::string_view t) {
    auto all = FindGameObjectsWithTag(t);
    return all.empty() ? nullptr : all.front();
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view t) {
    std::vector<GameObject*> out;
    for (GameObject* root : World::Current().Roots())
        ForEachInTree(root, [&](GameObject* go) {
            if (go->activeInHierarchy() && go->tag == t) out.push_back(go);
        });
    return out;
}

}  // namespace engine
