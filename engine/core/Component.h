#pragma once
// Components live on a game object; behaviours add the enabled switch and the frame callbacks.

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;
class World;

namespace detail {
uint32_t NextComponentTypeId();
}  // namespace detail

// A small number per component class, handed out on first use; 0 is never given out.
template <class T>
uint32_t ComponentTypeId() {
    static const uint32_t id = detail::NextComponentTypeId();
    return id;
}

// Makes a component and records its class, so look-ups and the frame loop need no casts.
template <class T, class... Args>
std::unique_ptr<T> MakeComponent(Args&&... args);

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
    template <class T, class... Args>
    friend std::unique_ptr<T> MakeComponent(Args&&... args);

    GameObject* _gameObject = nullptr;
    uint32_t _typeId = 0;  // class of the made object; 0 when made without MakeComponent
    bool _awoken = false;
    bool _enableSent = false;  // OnEnable delivered and OnDisable not yet
};

class Behaviour : public Component {
public:
    // Frame callbacks the world walks; a behaviour is walked only for those its class overrides.
    enum FrameCallback : uint8_t { kUpdate, kLateUpdate, kFixedUpdate, kFrameCallbackCount };
    static constexpr uint8_t kAllFrameCallbacks = (1u << kFrameCallbackCount) - 1;

    // The callbacks that T, or a class between T and Behaviour, overrides; a name this cannot see
    // (private, overloaded) counts as overridden, so nothing that runs is ever skipped.
    template <class T>
    static constexpr uint8_t FrameCallbacksOf() {
        uint8_t mask = kAllFrameCallbacks;
        if constexpr (requires {
                          requires std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>;
                      })
            mask &= static_cast<uint8_t>(~(1u << kUpdate));
        if constexpr (requires {
                          requires std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>;
                      })
            mask &= static_cast<uint8_t>(~(1u << kLateUpdate));
        if constexpr (requires {
                          requires std::is_same_v<decltype(&T::FixedUpdate), void (Behaviour::*)()>;
                      })
            mask &= static_cast<uint8_t>(~(1u << kFixedUpdate));
        return mask;
    }
    bool HasFrameCallback(FrameCallback which) const { return (_frameCallbacks >> which) & 1u; }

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
    template <class T, class... Args>
    friend std::unique_ptr<T> MakeComponent(Args&&... args);

    bool _enabled = true;
    bool _started = false;
    bool _startQueued = false;
    uint8_t _frameCallbacks = kAllFrameCallbacks;  // unknown class: walked for every callback
    int _frameSlot = -1;                           // index in the world's list of behaviours
    int _callbackSlots[kFrameCallbackCount] = {-1, -1, -1};  // index in each callback's list
};

template <class T, class... Args>
std::unique_ptr<T> MakeComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    static_cast<Component&>(*c)._typeId = ComponentTypeId<T>();
    if constexpr (std::is_base_of_v<Behaviour, T>)
        static_cast<Behaviour&>(*c)._frameCallbacks = Behaviour::FrameCallbacksOf<T>();
    // Scripts also learn which contact callbacks their class has (see Script.h).
    if constexpr (requires { T::template ContactCallbacksOf<T>(); })
        c->_contactCallbacks = T::template ContactCallbacksOf<T>();
    return c;
}

}  // namespace engine
