#pragma once
// The component types the engine can make, copy and call by name.
//
// Each component type states what it exposes in one static function next to the class:
//
//   static void Register(TypeRegistry& r) {
//       r.Add<GamePlay>("Level12::GamePlay")
//           .Method("OnClickBox", &GamePlay::OnClickBox)
//           .Method("SetStep", &GamePlay::SetStep);      // one int argument
//   }
//
// and each layer has one Register function that lists its types.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MessageArg.h"

namespace engine {

enum class MethodArg { None, Int, Float, String, Bool, Object };

struct MethodInfo {
    std::string name;
    MethodArg arg = MethodArg::None;
    // Calls the method on the component; converts the argument where it safely can.
    std::function<void(Component&, const MessageArg&)> call;
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    // dst = src for two components of this type (handles are remapped by the copier).
    std::function<void(Component& dst, const Component& src)> assign;
    std::vector<MethodInfo> methods;
    const TypeInfo* base = nullptr;

    const MethodInfo* FindMethod(std::string_view method) const;
};

namespace detail {
template <class A>
MethodArg ArgKindOf();
bool ConvertArg(const MessageArg& in, int& out);
bool ConvertArg(const MessageArg& in, float& out);
bool ConvertArg(const MessageArg& in, std::string& out);
bool ConvertArg(const MessageArg& in, bool& out);
Object* ArgObject(const MessageArg& in);
void LogBadArgument(std::string_view method);
}  // namespace detail

class TypeRegistry;

template <class T>
class TypeBuilder {
public:
    TypeBuilder(TypeRegistry& r, TypeInfo& info) : _registry(r), _info(info) {}

    // Methods and fields of a registered base type are found through the derived type.
    template <class B>
    TypeBuilder& Base();

    template <class C>
    TypeBuilder& Method(std::string name, void (C::*fn)()) {
        _info.methods.push_back({std::move(name), MethodArg::None,
                                 [fn](Component& c, const MessageArg&) { (static_cast<T&>(c).*fn)(); }});
        return *this;
    }

    template <class C, class A>
    TypeBuilder& Method(std::string name, void (C::*fn)(A)) {
        using Arg = std::remove_cvref_t<A>;
        std::string n = name;
        MethodInfo m{std::move(name), detail::ArgKindOf<Arg>(), nullptr};
        m.call = [fn, n](Component& c, const MessageArg& arg) {
            if constexpr (std::is_pointer_v<Arg>) {
                using Pointee = std::remove_pointer_t<Arg>;
                Object* o = detail::ArgObject(arg);
                (static_cast<T&>(c).*fn)(o ? dynamic_cast<Pointee*>(o) : nullptr);
            } else {
                Arg value{};
                if (!detail::ConvertArg(arg, value)) detail::LogBadArgument(n);
                (static_cast<T&>(c).*fn)(value);
            }
        };
        _info.methods.push_back(std::move(m));
        return *this;
    }

    TypeInfo& info() { return _info; }
    TypeRegistry& registry() { return _registry; }

private:
    TypeRegistry& _registry;
    TypeInfo& _info;
};

class TypeRegistry {
public:
    // The process-wide registry that loading, copying and calls by name use.
    static TypeRegistry& Instance();

    template <class T>
    TypeBuilder<T> Add(std::string name) {
        TypeInfo& info = Emplace(std::move(name), typeid(T));
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
            info.create = [] { return std::make_unique<T>(); };
        if constexpr (std::is_copy_assignable_v<T>)
            info.assign = [](Component& d, const Component& s) {
                static_cast<T&>(d) = static_cast<const T&>(s);
            };
        return TypeBuilder<T>(*this, info);
    }

    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    template <class T>
    const TypeInfo* Find() const {
        return Find(std::type_index(typeid(T)));
    }
    const TypeInfo* TypeOf(const Component& c) const { return Find(std::type_index(typeid(c))); }
    std::vector<const TypeInfo*> All() const;

private:
    TypeInfo& Emplace(std::string name, std::type_index type);

    std::vector<std::unique_ptr<TypeInfo>> _types;
    std::unordered_map<std::string, TypeInfo*> _byName;
    std::unordered_map<std::type_index, TypeInfo*> _byType;
};

template <class T>
template <class B>
TypeBuilder<T>& TypeBuilder<T>::Base() {
    _info.base = _registry.template Find<B>();
    return *this;
}

namespace detail {
template <class A>
MethodArg ArgKindOf() {
    if constexpr (std::is_same_v<A, int>) return MethodArg::Int;
    else if constexpr (std::is_same_v<A, float>) return MethodArg::Float;
    else if constexpr (std::is_same_v<A, std::string>) return MethodArg::String;
    else if constexpr (std::is_same_v<A, bool>) return MethodArg::Bool;
    else if constexpr (std::is_pointer_v<A>) return MethodArg::Object;
    else static_assert(sizeof(A) == 0, "bindable methods take no argument or int, float, string, bool, object");
}
}  // namespace detail

// Registers the engine's own component types.
void RegisterEngineTypes(TypeRegistry& r);

}  // namespace engine
