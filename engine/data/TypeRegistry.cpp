/*
 * Keeps the tables behind loading, copying and calls by name: component types, records, enums and
 * game-object methods, filled through the header's builders and looked up by name or C++ type. The
 * first call to Instance creates the registry, adds the built-in methods and gives the world a
 * read-only adapter over it. Lookups inside a component type start at the type itself and climb
 * its base chain. The conversions at the end turn a message argument into the parameter type that
 * a registered method expects.
 */
#include "engine/data/TypeRegistry.h"

#include <charconv>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

// The nearest type wins, so a derived type's method hides a base method of the same name. The
// result points into that type's vector, and adding another method to the type can invalidate it.
const MethodInfo* TypeInfo::FindMethod(std::string_view method) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const MethodInfo& m : t->methods)
            if (m.name == method) return &m;
    return nullptr;
}

const FieldInfo* TypeInfo::FindField(std::string_view field, const TypeInfo** owner) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const FieldInfo& f : t->fields)
            if (f.name == field) {
                // Callers need the declaring type because a field's read and write expect the
                // pointer made by that type's `self`, which can differ from the derived object's
                // address.
                if (owner) *owner = t;
                return &f;
            }
    return nullptr;
}

std::vector<std::pair<const TypeInfo*, const FieldInfo*>> TypeInfo::AllFields() const {
    std::vector<const TypeInfo*> chain;
    // Inserting at the front turns the walk from derived to base into base-first order: Card with
    // base Script gives Script, Card. A field name declared in both appears twice here, while
    // FindField returns only Card's.
    for (const TypeInfo* t = this; t; t = t->base) chain.insert(chain.begin(), t);
    std::vector<std::pair<const TypeInfo*, const FieldInfo*>> out;
    for (const TypeInfo* t : chain)
        for (const FieldInfo& f : t->fields) out.emplace_back(t, &f);
    return out;
}

bool TypeInfo::IsA(std::string_view typeName) const {
    for (const TypeInfo* t = this; t; t = t->base)
        if (t->name == typeName) return true;
    return false;
}

const FieldInfo* RecordInfo::FindField(std::string_view field) const {
    for (const FieldInfo& f : fields)
        if (f.name == field) return &f;
    return nullptr;
}

// When two names share a value, the one listed first is returned.
const std::string* EnumInfo::NameOf(int64_t value) const {
    for (auto& [n, v] : values)
        if (v == value) return &n;
    return nullptr;
}

const int64_t* EnumInfo::ValueOf(std::string_view valueName) const {
    for (auto& [n, v] : values)
        if (n == valueName) return &v;
    return nullptr;
}

namespace {
// Calls that bound events need on every engine object, whatever layers register later.
void RegisterBuiltins(TypeRegistry& r) {
    r.AddGameObjectMethod("SetActive", MethodArg::Bool, [](GameObject& go, const MessageArg& a) {
        bool on = false;
        // A failed conversion only logs: the call still goes ahead with false and deactivates the
        // object.
        if (!detail::ConvertArg(a, on)) detail::LogBadArgument("SetActive");
        go.SetActive(on);
    });
    r.AddGameObjectMethod("SendMessage", MethodArg::String,
                          [](GameObject& go, const MessageArg& a) {
                              std::string method;
                              if (!detail::ConvertArg(a, method))
                                  detail::LogBadArgument("SendMessage");
                              go.SendMessage(method);
                          });
    // Registered here so that bound events can reorder siblings through the transform like any
    // other component method.
    r.Add<Transform>("Transform")
        .Method("SetAsLastSibling", &Transform::SetAsLastSibling)
        .Method("SetAsFirstSibling", &Transform::SetAsFirstSibling)
        .Method("SetSiblingIndex", &Transform::SetSiblingIndex);
}

// The registry as the world sees it: names, copies and calls by name.
class WorldTypes final : public ComponentTypes {
public:
    // Holds only a reference, so the registry must outlive this object.
    explicit WorldTypes(const TypeRegistry& registry) : _registry(registry) {}

    const std::string* NameOf(const Component& c) const override {
        const TypeInfo* type = _registry.TypeOf(c);
        return type ? &type->name : nullptr;
    }
    std::unique_ptr<Component> Create(const Component& like) const override {
        const TypeInfo* type = _registry.TypeOf(like);
        // Null covers both an unregistered type and one registered without a factory, which
        // happens when it is abstract or has no default constructor.
        return type && type->create ? type->create() : nullptr;
    }
    bool Assign(Component& dst, const Component& src) const override {
        // The type comes from `src` alone, and `assign` casts both sides to it statically, so
        // `dst` must already be of that type; Create(src) gives a suitable one.
        const TypeInfo* type = _registry.TypeOf(src);
        if (!type || !type->assign) return false;
        type->assign(dst, src);
        return true;
    }
    const MethodInfo* FindMethod(const Component& c, std::string_view method) const override {
        const TypeInfo* type = _registry.TypeOf(c);
        return type ? type->FindMethod(method) : nullptr;
    }

private:
    const TypeRegistry& _registry;
};
}  // namespace

TypeRegistry& TypeRegistry::Instance() {
    static TypeRegistry registry;
    // Declared after the registry it refers to, so it is also destroyed before it.
    static const WorldTypes worldTypes(registry);
    // The static's initialiser makes this setup run once, on the first call. RegisterBuiltins gets
    // the registry as a parameter because calling Instance from inside this initialisation would
    // re-enter it.
    static const bool builtins =
        (RegisterBuiltins(registry), ComponentTypes::SetCurrent(&worldTypes), true);
    (void)builtins;
    return registry;
}

TypeInfo& TypeRegistry::Emplace(std::string name, std::type_index type) {
    // Registering twice (two layers listing one type) keeps one entry; the builder replaces
    // methods and fields by name, so a second registration refreshes without losing the first.
    if (auto it = _byType.find(type); it != _byType.end()) return *it->second;
    auto info = std::make_unique<TypeInfo>();
    info->name = std::move(name);
    info->type = type;
    TypeInfo* raw = info.get();
    // Each entry is allocated separately, so its address stays the same as the vector grows; both
    // maps, the builders and the `base` links keep raw pointers to it.
    _types.push_back(std::move(info));
    // A different type registered under a name already taken replaces the earlier one in lookups
    // by name, while both are still found by their C++ type.
    _byName[raw->name] = raw;
    _byType.emplace(type, raw);
    return *raw;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto it = _byName.find(std::string(name));
    return it == _byName.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    auto it = _byType.find(type);
    return it == _byType.end() ? nullptr : it->second;
}

// The C++ type is the identity: a repeated registration gets the existing record back with its
// fields, and the new name is ignored.
RecordInfo& TypeRegistry::EmplaceRecord(std::string name, std::type_index type) {
    for (auto& r : _records)
        if (r->type == type) return *r;
    auto info = std::make_unique<RecordInfo>();
    info->name = std::move(name);
    info->type = type;
    _records.push_back(std::move(info));
    return *_records.back();
}

const RecordInfo* TypeRegistry::FindRecord(std::type_index type) const {
    for (auto& r : _records)
        if (r->type == type) return r.get();
    return nullptr;
}

const RecordInfo* TypeRegistry::FindRecord(std::string_view name) const {
    for (auto& r : _records)
        if (r->name == name) return r.get();
    return nullptr;
}

void TypeRegistry::EmplaceEnum(std::string name, std::type_index type,
                               std::vector<std::pair<std::string, int64_t>> values) {
    for (auto& e : _enums)
        if (e->type == type) {
            // Replaces the whole list instead of merging it, so names absent from the new list are
            // gone and pointers from NameOf or ValueOf no longer hold.
            e->values = std::move(values);
            return;
        }
    auto info = std::make_unique<EnumInfo>();
    info->name = std::move(name);
    info->type = type;
    info->values = std::move(values);
    _enums.push_back(std::move(info));
}

const EnumInfo* TypeRegistry::FindEnum(std::type_index type) const {
    for (auto& e : _enums)
        if (e->type == type) return e.get();
    return nullptr;
}

void TypeRegistry::AddGameObjectMethod(std::string name, MethodArg arg,
                                       std::function<void(GameObject&, const MessageArg&)> call) {
    // A known name is updated in place and keeps its position; a new one is appended, which can
    // move the others and invalidate pointers from FindGameObjectMethod.
    for (auto& m : _objectMethods)
        if (m.name == name) return void((m.arg = arg, m.call = std::move(call)));
    _objectMethods.push_back({std::move(name), arg, std::move(call)});
}

const GameObjectMethodInfo* TypeRegistry::FindGameObjectMethod(std::string_view name) const {
    for (auto& m : _objectMethods)
        if (m.name == name) return &m;
    return nullptr;
}

std::vector<const TypeInfo*> TypeRegistry::All() const {
    std::vector<const TypeInfo*> out;
    for (auto& t : _types) out.push_back(t.get());
    return out;
}

namespace detail {

// Floats lose their fraction (2.9 gives 2) and text is read up to the first character that doesn't
// fit, so "12px" gives 12 while "px" fails.
bool ConvertArg(const MessageArg& in, int& out) {
    if (auto* i = std::get_if<int>(&in)) return out = *i, true;
    if (auto* f = std::get_if<float>(&in)) return out = static_cast<int>(*f), true;
    if (auto* b = std::get_if<bool>(&in)) return out = *b ? 1 : 0, true;
    if (auto* s = std::get_if<std::string>(&in)) {
        auto r = std::from_chars(s->data(), s->data() + s->size(), out);
        return r.ec == std::errc();
    }
    // No argument at all counts as a fit and leaves `out` untouched, so callers must initialise it
    // first. The other overloads do the same.
    return std::holds_alternative<std::monostate>(in);
}

bool ConvertArg(const MessageArg& in, float& out) {
    if (auto* f = std::get_if<float>(&in)) return out = *f, true;
    if (auto* i = std::get_if<int>(&in)) return out = static_cast<float>(*i), true;
    if (auto* s = std::get_if<std::string>(&in)) {
        auto r = std::from_chars(s->data(), s->data() + s->size(), out);
        // from_chars also parses "inf" and "nan"; the finite check reports those as not fitting.
        return r.ec == std::errc() && std::isfinite(out);
    }
    return std::holds_alternative<std::monostate>(in);
}

// Only text and ints fit; a float or bool is refused, not formatted.
bool ConvertArg(const MessageArg& in, std::string& out) {
    if (auto* s = std::get_if<std::string>(&in)) return out = *s, true;
    if (auto* i = std::get_if<int>(&in)) return out = std::to_string(*i), true;
    return std::holds_alternative<std::monostate>(in);
}

// Any nonzero int is true. Text is not parsed, so even "true" is reported as not fitting.
bool ConvertArg(const MessageArg& in, bool& out) {
    if (auto* b = std::get_if<bool>(&in)) return out = *b, true;
    if (auto* i = std::get_if<int>(&in)) return out = *i != 0, true;
    return std::holds_alternative<std::monostate>(in);
}

// Null stands for an argument of another kind as well as an empty reference. Method wrappers then
// cast the result to the parameter's class, so an object of the wrong class also arrives as null,
// without a warning.
Object* ArgObject(const MessageArg& in) {
    if (auto* r = std::get_if<Ref<Object>>(&in)) return r->get();
    return nullptr;
}

void LogBadArgument(std::string_view method) {
    Debug::LogWarning("Argument of " + std::string(method) +
                      " does not fit its parameter; default used");
}

}  // namespace detail
}  // namespace engine
