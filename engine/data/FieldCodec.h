/*
 * Chooses at compile time how a registered member is read and written. MakeFieldInfo wraps a
 * member pointer in two closures, which call the Read and Write overload for the member's type;
 * lists call them again for their elements. Plain types go to functions in FieldCodec.cpp, while
 * templates handle enums, references, records and lists. References to objects in the file are
 * filled in by deferred steps that hold the address of the member, so the object being read must
 * not move before those steps have run.
 */
#pragma once
// How each field type reads from and writes to JSON. Included by TypeRegistry.h; game code
// never calls these directly, it registers members with Field(...).
//
//   bool, int, int64_t, float, double, std::string   JSON scalars
//   enums                                            a registered name or the number
//   Vector2 / Vector3                                [x, y] / [x, y, z]
//   Color                                            [r, g, b, a] or "#RRGGBBAA"
//   Rect                                             [x, y, width, height]
//   Ref<GameObject / Transform / a component>        {"ref": "Path/In/File#Type"}, null
//   Ref<GameObject> naming a template                {"template": "LevelData/Card"}
//   Ref<an asset>                                    "name" or {"sprite": "name"}
//   bound events                                     [{"target", "method", "arg"}, ...]
//   registered records                               {"field": value, ...}
//   std::vector<any of these>                        [...]

#include <cstdint>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/data/Asset.h"
#include "engine/data/FieldContext.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

// The names are enough here: the prototypes take references, and the is_base_of test in kIsEvent
// needs just V to be complete.
class BoundEventBase;
struct RecordInfo;

namespace field {

using Json = nlohmann::json;

// The non-const reference binds to the exact type, so no int slips into the float reader. The
// scalar and math readers assign v after their checks, which leaves the old value in place on
// failure; the event reader clears its list first.
bool Read(bool& v, const Json& j, FieldReader& in);
bool Read(int& v, const Json& j, FieldReader& in);
bool Read(int64_t& v, const Json& j, FieldReader& in);
bool Read(float& v, const Json& j, FieldReader& in);
bool Read(double& v, const Json& j, FieldReader& in);
bool Read(std::string& v, const Json& j, FieldReader& in);
bool Read(Vector2& v, const Json& j, FieldReader& in);
bool Read(Vector3& v, const Json& j, FieldReader& in);
bool Read(Color& v, const Json& j, FieldReader& in);
bool Read(Rect& v, const Json& j, FieldReader& in);
bool Read(BoundEventBase& v, const Json& j, FieldReader& in);

Json Write(bool v, FieldWriter& out);
Json Write(int v, FieldWriter& out);
Json Write(int64_t v, FieldWriter& out);
// Floats are written in their shortest form, so 0.1f reads back as 0.1 in the file.
Json Write(float v, FieldWriter& out);
Json Write(double v, FieldWriter& out);
Json Write(const std::string& v, FieldWriter& out);
Json Write(const Vector2& v, FieldWriter& out);
Json Write(const Vector3& v, FieldWriter& out);
Json Write(const Color& v, FieldWriter& out);
Json Write(const Rect& v, FieldWriter& out);
Json Write(const BoundEventBase& v, FieldWriter& out);

// The templates below pass typeid and a widened value to these, which keeps the registry lookups
// out of the header's templates.
bool ReadEnum(std::type_index type, const Json& j, FieldReader& in, int64_t& out);
Json WriteEnum(std::type_index type, int64_t value);

// Null when the type is not registered; the record templates then try nlohmann's conversion.
const RecordInfo* FindRecord(std::type_index type);
bool ReadRecord(const RecordInfo& record, void* value, const Json& j, FieldReader& in);
Json WriteRecord(const RecordInfo& record, const void* value, FieldWriter& out);
void ReportUnregisteredRecord(std::type_index type, FieldReader& in);

// Registered name of a component type, else its compiler name; for error lines.
std::string TypeNameOf(std::type_index type);
bool ReadAssetName(const Json& j, AssetKind kind, FieldReader& in, std::string& name);
void ReportWrongTarget(const RefPath& ref, const std::string& wanted, FieldReader& in);

// Events must be kept out of RecordLike. For a BoundEventOf member the record template would be an
// exact match and win over the BoundEventBase overload, which needs a conversion to the base.
template <class V>
inline constexpr bool kIsEvent = std::is_base_of_v<BoundEventBase, V>;

// Holds when nlohmann can convert V in both directions; a type with just one of to_json and
// from_json does not count.
template <class V>
concept NlohmannConvertible = requires(Json j, V v) {
    j = v;
    j.get_to(v);
};

// Anything not covered above is read as a registered record (or with nlohmann's own functions).
template <class V>
concept RecordLike = std::is_class_v<V> && !kIsEvent<V>;

// Turns a resolved object into the type the reference holds, or reports a mismatch and returns
// null. A null object gives null without a report from here.
template <class T>
T* PickTarget(Object* o, const RefPath& ref, FieldReader& in) {
    if (!o) return nullptr;
    if constexpr (std::is_same_v<T, Object>) {
        return o;
    } else if constexpr (std::is_same_v<T, GameObject>) {
        if (auto* go = dynamic_cast<GameObject*>(o)) return go;
        ReportWrongTarget(ref, "an object, not a component", in);
        return nullptr;
    } else {
        static_assert(std::is_base_of_v<Component, T>, "references hold objects or components");
        if (auto* go = dynamic_cast<GameObject*>(o)) {
            // When the reference leads to a game object but T is a component, the first component
            // that is a T, or derives from it, is taken. With two matching components the order of
            // Components decides.
            for (Component* c : go->Components())
                if (auto* t = dynamic_cast<T*>(c)) return t;
            ReportWrongTarget(ref, "a " + TypeNameOf(typeid(T)), in);
            return nullptr;
        }
        // A component that was named directly has to be a T itself; its siblings are not searched.
        if (auto* t = dynamic_cast<T*>(o)) return t;
        ReportWrongTarget(ref, "a " + TypeNameOf(typeid(T)), in);
        return nullptr;
    }
}

// Goes through a separate int64_t, so a failed read leaves v unchanged.
template <class E>
requires std::is_enum_v<E>
bool Read(E& v, const Json& j, FieldReader& in) {
    int64_t raw = 0;
    if (!ReadEnum(typeid(E), j, in, raw)) return false;
    v = static_cast<E>(raw);
    return true;
}
template <class E>
requires std::is_enum_v<E> Json Write(E v, FieldWriter&) {
    return WriteEnum(typeid(E), static_cast<int64_t>(v));
}

// Null clears the reference. Assets and templates are looked up at once, whereas a path into the
// file is only parsed here and resolved in a deferred step, because the object it names may not
// exist yet.
template <class T>
bool Read(Ref<T>& v, const Json& j, FieldReader& in) {
    if (j.is_null()) {
        v.Reset();
        return true;
    }
    if constexpr (std::is_base_of_v<Asset, T>) {
        std::string name;
        // Every asset type used in a Ref must have a static kKind, which selects both the key and
        // the lookup.
        if (!ReadAssetName(j, T::kKind, in, name)) return false;
        Asset* a = in.FindAsset(T::kKind, name);
        v = dynamic_cast<T*>(a);
        return a != nullptr;
    } else {
        // Only references to GameObject or Object may name a template; for a component type the
        // same JSON goes on to ParseRefPath.
        if constexpr (std::is_same_v<T, GameObject> || std::is_same_v<T, Object>) {
            if (j.is_object() && j.contains("template")) {
                const Json& path = j["template"];
                if (!path.is_string() || j.size() != 1) {
                    in.Error("a template reference is {\"template\": \"resources/path\"}");
                    return false;
                }
                GameObject* t = in.LoadTemplate(path.get<std::string>());
                v = t;
                return t != nullptr;
            }
        }
        RefPath ref;
        if (!ParseRefPath(j, in, ref)) return false;
        // Clears the old target now, so it does not survive if the deferred step finds nothing.
        v.Reset();
        // The step writes through this address later. Resizing a vector that holds the reference,
        // or moving its owner, before then would leave the pointer dangling.
        Ref<T>* slot = &v;
        FieldReader* reader = &in;
        in.Defer([slot, ref, reader] {
            if (T* t = PickTarget<T>(reader->Resolve(ref), ref, *reader)) *slot = Ref<T>(t);
        });
        return true;
    }
}

// An asset is written as a bare name because T already fixes its kind. Asset arguments of bound
// events need the kind key, as their static type is just Object.
template <class T>
Json Write(const Ref<T>& v, FieldWriter& out) {
    T* p = v.get();
    if (!p) return nullptr;
    if constexpr (std::is_base_of_v<Asset, T>)
        return p->name;
    else
        return out.RefTo(p);
}

template <class V>
bool Read(std::vector<V>& v, const Json& j, FieldReader& in);
template <class V>
Json Write(const std::vector<V>& v, FieldWriter& out);

// A registered record takes precedence over nlohmann's conversion. Ref and std::vector satisfy
// RecordLike as well, but their own overloads are more specialised and win.
template <class V>
requires RecordLike<V>
bool Read(V& v, const Json& j, FieldReader& in) {
    if (const RecordInfo* r = FindRecord(typeid(V))) return ReadRecord(*r, &v, j, in);
    if constexpr (NlohmannConvertible<V>) {
        try {
            // Converts into a copy, so an exception halfway through leaves v unchanged. Starting
            // from v keeps the values of members that from_json does not set.
            V tmp = v;
            j.get_to(tmp);
            v = std::move(tmp);
            return true;
        } catch (const std::exception& e) {
            in.Error(e.what());
            return false;
        }
    } else {
        // An unsupported class still compiles as a field; the error appears when a file sets it.
        ReportUnregisteredRecord(typeid(V), in);
        return false;
    }
}

template <class V>
requires RecordLike<V> Json Write(const V& v, FieldWriter& out) {
    if (const RecordInfo* r = FindRecord(typeid(V))) return WriteRecord(*r, &v, out);
    if constexpr (NlohmannConvertible<V>)
        return Json(v);
    else
        return nullptr;
}

// Replaces the whole list and keeps its length even when elements fail: [1, "x", 3] read as ints
// gives 1, 0, 3 and returns false. Overloads for new element types belong above this point,
// because for a type like int the lookup inside the template does not see later ones.
template <class V>
bool Read(std::vector<V>& v, const Json& j, FieldReader& in) {
    if (!j.is_array()) {
        in.Error("expected a list");
        return false;
    }
    // Sized first so deferred references can point at the elements.
    v.assign(j.size(), V{});
    bool ok = true;
    for (size_t i = 0; i < j.size(); ++i) {
        FieldReader::Scope at(in, i);
        // Elements of std::vector<bool> are proxies that cannot bind to bool&, so the value passes
        // through a local.
        if constexpr (std::is_same_v<V, bool>) {
            bool b = false;
            ok = Read(b, j[i], in) && ok;
            v[i] = b;
        } else {
            ok = Read(v[i], j[i], in) && ok;
        }
    }
    return ok;
}

template <class V>
Json Write(const std::vector<V>& v, FieldWriter& out) {
    Json a = Json::array();
    for (size_t i = 0; i < v.size(); ++i) {
        if constexpr (std::is_same_v<V, bool>)
            a.push_back(Write(static_cast<bool>(v[i]), out));
        else
            a.push_back(Write(v[i], out));
    }
    return a;
}

// Gives KindOf and MakeFieldInfo the element type of a list; IsRef does the same for the target of
// a reference.
template <class V>
struct IsVector : std::false_type {};
template <class V>
struct IsVector<std::vector<V>> : std::true_type {
    using Element = V;
};
template <class V>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};

// Maps a C++ type to its FieldKind at compile time. Whatever the earlier tests leave over becomes
// Record, whether it is registered or not.
template <class V>
constexpr FieldKind KindOf() {
    if constexpr (std::is_same_v<V, bool>)
        return FieldKind::Bool;
    else if constexpr (std::is_same_v<V, int>)
        return FieldKind::Int;
    else if constexpr (std::is_same_v<V, int64_t>)
        return FieldKind::Int64;
    else if constexpr (std::is_same_v<V, float>)
        return FieldKind::Float;
    else if constexpr (std::is_same_v<V, double>)
        return FieldKind::Double;
    else if constexpr (std::is_same_v<V, std::string>)
        return FieldKind::String;
    else if constexpr (std::is_enum_v<V>)
        return FieldKind::Enum;
    else if constexpr (std::is_same_v<V, Vector2>)
        return FieldKind::Vector2;
    else if constexpr (std::is_same_v<V, Vector3>)
        return FieldKind::Vector3;
    else if constexpr (std::is_same_v<V, Color>)
        return FieldKind::Color;
    else if constexpr (std::is_same_v<V, Rect>)
        return FieldKind::Rect;
    else if constexpr (IsRef<V>::value) {
        if constexpr (std::is_base_of_v<Asset, typename IsRef<V>::Target>)
            return FieldKind::Asset;
        else
            return FieldKind::ObjectRef;
    } else if constexpr (kIsEvent<V>)
        return FieldKind::Event;
    else if constexpr (IsVector<V>::value)
        return FieldKind::List;
    else
        return FieldKind::Record;
}

}  // namespace field

// Owner is the registered type and C the class that declares the member, which may be a base of
// Owner.
template <class Owner, class C, class V>
FieldInfo MakeFieldInfo(std::string name, V C::*member) {
    FieldInfo f;
    f.name = std::move(name);
    f.kind = field::KindOf<V>();
    // For std::vector<float> the kind is List and the element Float; for a plain float both are
    // Float. A nested list shows List as its element, and the inner type is not recorded.
    if constexpr (field::IsVector<V>::value)
        f.element = field::KindOf<typename field::IsVector<V>::Element>();
    else
        f.element = f.kind;
    // The void pointer must come from an Owner pointer, since the cast back makes no adjustment
    // for a base class. The closure captures just the member pointer, so one FieldInfo serves
    // every instance of Owner.
    f.read = [member](void* owner, const nlohmann::json& j, FieldReader& in) {
        return field::Read(static_cast<Owner*>(owner)->*member, j, in);
    };
    f.write = [member](const void* owner, FieldWriter& out) {
        return field::Write(static_cast<const Owner*>(owner)->*member, out);
    };
    return f;
}

}  // namespace engine
