#pragma once
// A game object: name, tag, layer, active switch, one transform and its components in order.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MessageArg.h"
#include "engine/core/Object.h"

namespace engine {

class Transform;

// Scene handles: loaded scenes use their build index; these two are special.
constexpr int kSceneTemplates = -1;    // templates and loaded assets: never live
constexpr int kSceneDontDestroy = -2;  // objects kept across scene loads
constexpr int kSceneActive = -100;     // "the active scene", when creating

class GameObject final : public Object {
public:
    // Creates a live object in the active scene (under parent when given).
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    Transform* transform() const { return _transform; }
    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool on);
    bool CompareTag(std::string_view t) const { return tag == t; }
    int scene() const { return _scene; }
    std::string DisplayName() const override { return name; }
    // Path from the root, "Root/Child/Leaf".
    std::string Path() const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        return static_cast<T*>(AddComponentPtr(MakeComponent<T>(std::forward<Args>(args)...)));
    }
    Component* AddComponentPtr(std::unique_ptr<Component> c);

    template <class T>
    T* GetComponent() const {
        for (auto& c : _components)
            if (auto* t = As<T>(c.get()); t && c->IsAlive()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : _components)
            if (auto* t = As<T>(c.get()); t && c->IsAlive()) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Every live component in order, the transform first.
    std::vector<Component*> Components() const;
    size_t ComponentCount() const { return _components.size(); }
    // Grows with every component added, so a list kept of this object's components can tell it
    // is stale (components that go are seen through their handles).
    uint32_t componentsAdded() const { return _componentsAdded; }
    // The same over every object: unchanged means no object has had a component added.
    static uint64_t componentsAddedAnywhere() { return s_componentsAddedAnywhere; }

    // Calls the named registered method on every component that has it.
    // Returns the number of receivers; logs an error when there is none and one is required.
    int SendMessage(std::string_view method, const MessageArg& arg = {},
                    bool requireReceiver = true);

    // Lookups in the live scenes (templates excluded), in hierarchy order.
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

private:
    friend class World;
    friend class Transform;
    GameObject() = default;

    // The component as a T, or null: what dynamic_cast gives, without it once the class of the
    // component is known (its exact class, or an answer remembered per pair of classes).
    template <class T>
    static T* As(Component* c);

    Transform* _transform = nullptr;
    std::vector<std::unique_ptr<Component>> _components;
    uint32_t _componentsAdded = 0;
    static inline uint64_t s_componentsAddedAnywhere = 0;  // game logic runs on one thread
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    int _scene = kSceneTemplates;
};

// Visits the object and its descendants, parents before children.
template <class F>
void ForEachInTree(GameObject* root, F&& f);

}  // namespace engine

#include "engine/core/Transform.h"

namespace engine {

template <class F>
void ForEachInTree(GameObject* root, F&& f) {
    f(root);
    Transform* t = root->transform();
    for (int i = 0; i < t->childCount(); ++i) ForEachInTree(t->GetChild(i)->gameObject(), f);
}

template <class T>
T* GameObject::As(Component* c) {
    if constexpr (requires { static_cast<T*>(std::declval<Component*>()); }) {
        const uint32_t id = c->_typeId;
        if (id != 0) {
            if (id == ComponentTypeId<T>()) return static_cast<T*>(c);
            if constexpr (std::is_final_v<T>) return nullptr;
            // Whether a component of class `id` is a T: 0 not asked yet, 1 yes, -1 no.
            static std::vector<int8_t> known;
            if (id >= known.size()) known.resize(id + 1, 0);
            int8_t& k = known[id];
            if (k == 0) k = dynamic_cast<T*>(c) ? 1 : -1;
            return k > 0 ? static_cast<T*>(c) : nullptr;
        }
    }
    return dynamic_cast<T*>(c);
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    auto visit = [&](auto&& self, const GameObject* go) -> void {
        if (found || (!includeInactive && !go->activeInHierarchy())) return;
        if (T* c = go->GetComponent<T>()) {
            found = c;
            return;
        }
        Transform* t = go->transform();
        for (int i = 0; i < t->childCount() && !found; ++i)
            self(self, t->GetChild(i)->gameObject());
    };
    visit(visit, this);
    return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    auto visit = [&](auto&& self, const GameObject* go) -> void {
        if (!includeInactive && !go->activeInHierarchy()) return;
        for (T* c : go->GetComponents<T>()) out.push_back(c);
        Transform* t = go->transform();
        for (int i = 0; i < t->childCount(); ++i) self(self, t->GetChild(i)->gameObject());
    };
    visit(visit, this);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (Transform* t = _transform; t; t = t->parent())
        if (T* c = t->gameObject()->GetComponent<T>()) return c;
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return _gameObject->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return _gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return _gameObject->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return _gameObject->GetComponentInParent<T>();
}

}  // namespace engine
