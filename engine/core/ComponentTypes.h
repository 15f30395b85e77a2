#pragma once
// What the world asks of a component's registered type: its name, a new one to copy into, the
// copy of its data and its methods by name. The type registry (data/) answers; it sets itself
// here when it is made, and until then no type is registered.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/MessageArg.h"

namespace engine {

class Component;

enum class MethodArg { None, Int, Float, String, Bool, Object };

struct MethodInfo {
    std::string name;
    MethodArg arg = MethodArg::None;
    // Calls the method on the component; converts the argument where it safely can.
    std::function<void(Component&, const MessageArg&)> call;
};

class ComponentTypes {
public:
    // The registry in use; one that knows no type while none has been set.
    static const ComponentTypes& Current();
    static void SetCurrent(const ComponentTypes* types);

    // Null when the component's type is not registered.
    virtual const std::string* NameOf(const Component& c) const = 0;
    // A new component of the same type; null when the type is not registered or cannot be made.
    virtual std::unique_ptr<Component> Create(const Component& like) const = 0;
    // dst = src for two components of one type; false when the type does not copy its data.
    virtual bool Assign(Component& dst, const Component& src) const = 0;
    // A method of the component's type or its base types; null when there is none.
    virtual const MethodInfo* FindMethod(const Component& c, std::string_view method) const = 0;

protected:
    ~ComponentTypes() = default;
};

// Registers the engine's own types in the type registry; the first world calls it. Defined with
// the engine's type list (engine/EngineTypes.cpp), the one file that sees every folder.
void RegisterEngineTypes();

}  // namespace engine
