#include "engine/data/TypeRegistry.h"

#include <cmath>
#include <charconv>

#include "engine/core/Log.h"

namespace engine {

const MethodInfo* TypeInfo::FindMethod(std::string_view method) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const MethodInfo& m : t->methods)
            if (m.name == method) return &m;
    return nullptr;
}

TypeRegistry& TypeRegistry::Instance() {
    static TypeRegistry registry;
    return registry;
}

TypeInfo& TypeRegistry::Emplace(std::string name, std::type_index type) {
    if (auto it = _byType.find(type); it != _byType.end()) {
        // Registering twice (two layers listing one type) keeps one entry, refreshed.
        TypeInfo& info = *it->second;
        info.methods.clear();
        return info;
    }
    auto info = std::make_unique<TypeInfo>();
    info->name = std::move(name);
    info->type = type;
    TypeInfo* raw = info.get();
    _types.push_back(std::move(info));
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

std::vector<const TypeInfo*> TypeRegistry::All() const {
    std::vector<const TypeInfo*> out;
    for (auto& t : _types) out.push_back(t.get());
    return out;
}

namespace detail {

bool ConvertArg(const MessageArg& in, int& out) {
    if (auto* i = std::get_if<int>(&in)) return out = *i, true;
    if (auto* f = std::get_if<float>(&in)) return out = static_cast<int>(*f), true;
    if (auto* b = std::get_if<bool>(&in)) return out = *b ? 1 : 0, true;
    if (auto* s = std::get_if<std::string>(&in)) {
        auto r = std::from_chars(s->data(), s->data() + s->size(), out);
        return r.ec == std::errc();
    }
    return std::holds_alternative<std::monostate>(in);
}

bool ConvertArg(const MessageArg& in, float& out) {
    if (auto* f = std::get_if<float>(&in)) return out = *f, true;
    if (auto* i = std::get_if<int>(&in)) return out = static_cast<float>(*i), true;
    if (auto* s = std::get_if<std::string>(&in)) {
        auto r = std::from_chars(s->data(), s->data() + s->size(), out);
        return r.ec == std::errc() && std::isfinite(out);
    }
    return std::holds_alternative<std::monostate>(in);
}

bool ConvertArg(const MessageArg& in, std::string& out) {
    if (auto* s = std::get_if<std::string>(&in)) return out = *s, true;
    if (auto* i = std::get_if<int>(&in)) return out = std::to_string(*i), true;
    return std::holds_alternative<std::monostate>(in);
}

bool ConvertArg(const MessageArg& in, bool& out) {
    if (auto* b = std::get_if<bool>(&in)) return out = *b, true;
    if (auto* i = std::get_if<int>(&in)) return out = *i != 0, true;
    return std::holds_alternative<std::monostate>(in);
}

Object* ArgObject(const MessageArg& in) {
    if (auto* r = std::get_if<Ref<Object>>(&in)) return r->get();
    return nullptr;
}

void LogBadArgument(std::string_view method) {
    Debug::LogWarning("Argument of " + std::string(method) + " does not fit its parameter; default used");
}

}  // namespace detail
}  // namespace engine
