#pragma once
// Components live on a game object; behaviours add the enabled switch and the frame callbacks.

#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;
class World;

class Component : public Object {
public:
    Component() = default;
    // Copies take data only: the owner and lifecycle state belong to the new component.
    Component(const Component& o) : Object(o) {}
    Component& operator=(const Component&) { return *this; }

    GameObject* gameObject() const { return _gameObject; }
    Transform* transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view t) const;
    std::string DisplayName() const override;

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Engine-side switch: plain components are always on; behaviours have their own.
    virtual bool EnabledSelf() const { return true; }
    bool isActiveAndEnabled() const;

    // Registered type name, or the compiler's name when the type is not registered.
    std::string TypeName() const;

protected:
    friend class World;
    friend class GameObject;
    friend class Transform;
    // Lifecycle callbacks; every call from the engine runs inside the callback guard.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // The transform's parent changed (directly or through an ancestor).
    virtual void OnTransformParentChanged() {}

private:
    GameObject* _gameObject = nullptr;
    bool _awoken = false;
    bool _enableSent = false;  // OnEnable delivered and OnDisable not yet
};

class Behaviour : public Component {
public:
    bool enabled() const { return _enabled; }
    void SetEnabled(bool on);
    bool EnabledSelf() const override { return _enabled; }

    Behaviour& operator=(const Behaviour& o) {
        Component::operator=(o);
        _enabled = o._enabled;
        return *this;
    }
    Behaviour() = default;
    Behaviour(const Behaviour& o) : Component(o), _enabled(o._enabled) {}

protected:
    friend class World;
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

private:
    bool _enabled = true;
    bool _started = false;
    bool _startQueued = false;
    int _frameSlot = -1;  // index in the world's frame list
};

}  // namespace engine
