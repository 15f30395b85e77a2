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
//
// Editor fields are what a scene or template file may set on a component:
//
//       r.Add<Card>("LevelData::Card").Base<Script>()
//           .Field("speed", &Card::speed)          // type deduced from the member
//           .Field("onOpened", &Card::onOpened);   // a bound event
//       r.Enum<EaseType>("EaseType", {{"Linear", 0}, {"InQuad", 1}});
//       r.Record<Step>("Step").Field("delay", &Step::delay);   // plain structs inside fields
//
// Registering a type again keeps one entry; a method or field registered again replaces the
// earlier one of the same name.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/MessageArg.h"

namespace engine {

class FieldReader;
class FieldWriter;
class GameObject;

// What a field holds, for the validator and for tools that list fields.
enum class FieldKind {
    Bool,
    Int,
    Int64,
    Float,
    Double,
    String,
    Enum,
    Vector2,
    Vector3,
    Color,
    Rect,
    ObjectRef,  // a game object, transform or component in the same file, or a template
    Asset,      // sprite, audio clip, font, text, animator controller, skeleton data
    Event,      // a bound event
    Record,     // a registered plain struct
    List        // std::vector of any of the above; `element` says of what
};

struct FieldInfo {
    std::string name;
    FieldKind kind = FieldKind::Int;
    FieldKind element = FieldKind::Int;  // for lists
    // Reads the member of `owner` (the registering type) from JSON; false after reporting why.
    std::function<bool(void* owner, const nlohmann::json& value, FieldReader& in)> read;
    std::function<nlohmann::json(const void* owner, FieldWriter& out)> write;
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    // dst = src for two components of this type (handles are remapped by the copier).
    std::function<void(Component& dst, const Component& src)> assign;
    std::vector<MethodInfo> methods;
    const TypeInfo* base = nullptr;
    std::vector<FieldInfo> fields;
    // The component as the registering type, which is what this type's fields are handed.
    void* (*self)(Component&) = nullptr;

    const MethodInfo* FindMethod(std::string_view method) const;
    // Looks through the base types too; `owner` receives the type that declared the field.
    const FieldInfo* FindField(std::string_view field, const TypeInfo** owner = nullptr) const;
    // Every field, base types' first.
    std::vector<std::pair<const TypeInfo*, const FieldInfo*>> AllFields() const;
    // True when this type is `typeName` or derives from it.
    bool IsA(std::string_view typeName) const;
};

// A plain struct that fields and saved records may hold.
struct RecordInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::vector<FieldInfo> fields;
    const FieldInfo* FindField(std::string_view field) const;
};

// An enum's names; a file may give a name or the number.
struct EnumInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::vector<std::pair<std::string, int64_t>> values;
    const std::string* NameOf(int64_t value) const;
    const int64_t* ValueOf(std::string_view valueName) const;
};

// Methods that a bound event may call on a game object itself (not one of its components).
struct GameObjectMethodInfo {
    std::string name;
    MethodArg arg = MethodArg::None;
    std::function<void(GameObject&, const MessageArg&)> call;
};

template <class Owner, class C, class V>
FieldInfo MakeFieldInfo(std::string name, V C::*member);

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
        AddMethod({std::move(name), MethodArg::None,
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
        AddMethod(std::move(m));
        return *this;
    }

    // An editor field; its kind follows from the member's type.
    template <class C, class V>
    TypeBuilder& Field(std::string name, V C::*member) {
        static_assert(std::is_base_of_v<C, T>, "the member must belong to the type or a base");
        FieldInfo f = MakeFieldInfo<T>(std::move(name), member);
        for (FieldInfo& old : _info.fields)
            if (old.name == f.name) return old = std::move(f), *this;
        _info.fields.push_back(std::move(f));
        return *this;
    }

    TypeInfo& info() { return _info; }
    TypeRegistry& registry() { return _registry; }

private:
    void AddMethod(MethodInfo m) {
        for (MethodInfo& old : _info.methods)
            if (old.name == m.name) return void(old = std::move(m));
        _info.methods.push_back(std::move(m));
    }

    TypeRegistry& _registry;
    TypeInfo& _info;
};

template <class R>
class RecordBuilder {
public:
    explicit RecordBuilder(RecordInfo& info) : _info(info) {}

    template <class C, class V>
    RecordBuilder& Field(std::string name, V C::*member) {
        static_assert(std::is_base_of_v<C, R>, "the member must belong to the record or a base");
        FieldInfo f = MakeFieldInfo<R>(std::move(name), member);
        for (FieldInfo& old : _info.fields)
            if (old.name == f.name) return old = std::move(f), *this;
        _info.fields.push_back(std::move(f));
        return *this;
    }
    RecordInfo& info() { return _info; }

private:
    RecordInfo& _info;
};

class TypeRegistry {
public:
    // The process-wide registry that loading, copying and calls by name use.
    static TypeRegistry& Instance();

    template <class T>
    TypeBuilder<T> Add(std::string name) {
        TypeInfo& info = Emplace(std::move(name), typeid(T));
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
            info.create = []() -> std::unique_ptr<Component> { return MakeComponent<T>(); };
        if constexpr (std::is_copy_assignable_v<T>)
            info.assign = [](Component& d, const Component& s) {
                static_cast<T&>(d) = static_cast<const T&>(s);
            };
        info.self = [](Component& c) -> void* { return static_cast<T*>(&c); };
        return TypeBuilder<T>(*this, info);
    }

    template <class R>
    RecordBuilder<R> Record(std::string name) {
        return RecordBuilder<R>(EmplaceRecord(std::move(name), typeid(R)));
    }
    const RecordInfo* FindRecord(std::type_index type) const;
    const RecordInfo* FindRecord(std::string_view name) const;

    template <class E>
    requires std::is_enum_v<E>
    void Enum(std::string name, std::vector<std::pair<std::string, int64_t>> values) {
        EmplaceEnum(std::move(name), typeid(E), std::move(values));
    }
    const EnumInfo* FindEnum(std::type_index type) const;

    // Game-object methods for bound events; SetActive(bool) and SendMessage(string) are built in.
    void AddGameObjectMethod(std::string name, MethodArg arg,
                             std::function<void(GameObject&, const MessageArg&)> call);
    const GameObjectMethodInfo* FindGameObjectMethod(std::string_view name) const;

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
    RecordInfo& EmplaceRecord(std::string name, std::type_index type);
    void EmplaceEnum(std::string name, std::type_index type,
                     std::vector<std::pair<std::string, int64_t>> values);

    std::vector<std::unique_ptr<TypeInfo>> _types;
    std::unordered_map<std::string, TypeInfo*> _byName;
    std::unordered_map<std::type_index, TypeInfo*> _byType;
    std::vector<std::unique_ptr<RecordInfo>> _records;
    std::vector<std::unique_ptr<EnumInfo>> _enums;
    std::vector<GameObjectMethodInfo> _objectMethods;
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
    if constexpr (std::is_same_v<A, int>)
        return MethodArg::Int;
    else if constexpr (std::is_same_v<A, float>)
        return MethodArg::Float;
    else if constexpr (std::is_same_v<A, std::string>)
        return MethodArg::String;
    else if constexpr (std::is_same_v<A, bool>)
        return MethodArg::Bool;
    else if constexpr (std::is_pointer_v<A>)
        return MethodArg::Object;
    else
        static_assert(sizeof(A) == 0,
                      "bindable methods take no argument or int, float, string, bool, object");
}
}  // namespace detail

// Registers the engine's own component types.
void RegisterEngineTypes(TypeRegistry& r);

}  // namespace engine

#include "engine/data/FieldCodec.h"
