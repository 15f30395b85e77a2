/*
 * Answers a component's questions about itself mostly by asking its game object, and tells the
 * world when a behaviour is switched on or off. The name, tag and transform accessors need an
 * owner; DisplayName and isActiveAndEnabled also work without one.
 */
#include "engine/core/Component.h"

#include <typeinfo>

#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

namespace detail {
uint32_t NextComponentTypeId() {
    // Incremented before it is returned, so the first class gets 1 and 0 still means no recorded
    // class.
    static uint32_t next = 0;
    return ++next;
}
}  // namespace detail

Transform* Component::transform() const { return _gameObject->transform(); }

const std::string& Component::name() const { return _gameObject->name; }

const std::string& Component::tag() const { return _gameObject->tag; }

bool Component::CompareTag(std::string_view t) const { return _gameObject->tag == t; }

std::string Component::DisplayName() const {
    return _gameObject ? _gameObject->name : std::string();
}

bool Component::isActiveAndEnabled() const {
    return IsAlive() && _gameObject && _gameObject->activeInHierarchy() && EnabledSelf();
}

std::string Component::TypeName() const {
    if (const std::string* name = ComponentTypes::Current().NameOf(*this)) return *name;
    return typeid(*this).name();
}

void Behaviour::SetEnabled(bool on) {
    if (_enabled == on) return;
    _enabled = on;
    // Without an owner or a current world only the flag changes.
    if (gameObject() && World::HasCurrent()) World::Current().RefreshComponent(this);
}

}  // namespace engine
