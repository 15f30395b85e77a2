/*
 * Converts single field values between JSON and C++, and does the registry lookups that the
 * templates in FieldCodec.h hand over with a type_index. Readers report a problem through the
 * FieldReader and return false, so a caller can carry on and gather more problems. Enums and
 * records are handled without their C++ type: an enum travels as int64_t, a record as a void
 * pointer with the RecordInfo that knows its fields.
 */
#include "engine/data/FieldCodec.h"

#include <cxxabi.h>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/data/TypeRegistry.h"

namespace engine::field {

namespace {

// Copies the numbers given and leaves the rest of out alone, so the caller's initial values act as
// defaults. out must have room for maxCount floats.
bool Numbers(const Json& j, size_t minCount, size_t maxCount, float* out, FieldReader& in,
             const char* shape) {
    if (!j.is_array() || j.size() < minCount || j.size() > maxCount) {
        in.Error(std::string("expected ") + shape);
        return false;
    }
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) {
            in.Error(std::string("expected ") + shape + " of numbers");
            return false;
        }
        out[i] = j[i].get<float>();
    }
    return true;
}

}  // namespace

bool Read(bool& v, const Json& j, FieldReader& in) {
    if (!j.is_boolean()) return in.Error("expected true or false"), false;
    v = j.get<bool>();
    return true;
}

// Accepts integers in the range of int; 3.0 is refused because the JSON library keeps it as a
// floating-point number.
bool Read(int& v, const Json& j, FieldReader& in) {
    int64_t wide = 0;
    if (!j.is_number_integer()) return in.Error("expected a whole number"), false;
    // Large unsigned values are caught before the conversion to int64_t, which would wrap them:
    // 18446744073709551615 would turn into -1 and pass the range test below.
    if (j.is_number_unsigned() && j.get<uint64_t>() > uint64_t(std::numeric_limits<int>::max()))
        return in.Error("number out of range"), false;
    wide = j.get<int64_t>();
    if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max())
        return in.Error("number out of range"), false;
    v = static_cast<int>(wide);
    return true;
}

bool Read(int64_t& v, const Json& j, FieldReader& in) {
    if (!j.is_number_integer()) return in.Error("expected a whole number"), false;
    // Same wrap as for int: 9223372036854775808 would come out as the lowest int64_t.
    if (j.is_number_unsigned() && j.get<uint64_t>() > uint64_t(std::numeric_limits<int64_t>::max()))
        return in.Error("number out of range"), false;
    v = j.get<int64_t>();
    return true;
}

bool Read(float& v, const Json& j, FieldReader& in) {
    if (!j.is_number()) return in.Error("expected a number"), false;
    v = j.get<float>();
    return true;
}

bool Read(double& v, const Json& j, FieldReader& in) {
    if (!j.is_number()) return in.Error("expected a number"), false;
    v = j.get<double>();
    return true;
}

bool Read(std::string& v, const Json& j, FieldReader& in) {
    if (!j.is_string()) return in.Error("expected a string"), false;
    v = j.get<std::string>();
    return true;
}

bool Read(Vector2& v, const Json& j, FieldReader& in) {
    float f[2] = {};
    if (!Numbers(j, 2, 2, f, in, "[x, y]")) return false;
    v = {f[0], f[1]};
    return true;
}

bool Read(Vector3& v, const Json& j, FieldReader& in) {
    float f[3] = {};
    // Two numbers are enough, and z stays 0: [1, 2] gives (1, 2, 0).
    if (!Numbers(j, 2, 3, f, in, "[x, y, z]")) return false;
    v = {f[0], f[1], f[2]};
    return true;
}

bool Read(Color& v, const Json& j, FieldReader& in) {
    if (j.is_string()) {
        std::string text = j.get<std::string>();
        Color c;
        // The test for an empty string must come before text[0] is looked at. The '#' is required
        // here, before FromHex sees the text.
        if (text.empty() || text[0] != '#' || !Color::FromHex(text, c))
            return in.Error("expected a colour \"#RRGGBBAA\" or [r, g, b, a]"), false;
        v = c;
        return true;
    }
    // Alpha starts at 1, so [1, 0, 0] reads as opaque red.
    float f[4] = {0, 0, 0, 1};
    if (!Numbers(j, 3, 4, f, in, "a colour [r, g, b, a]")) return false;
    v = {f[0], f[1], f[2], f[3]};
    return true;
}

bool Read(Rect& v, const Json& j, FieldReader& in) {
    float f[4] = {};
    if (!Numbers(j, 4, 4, f, in, "[x, y, width, height]")) return false;
    v = {f[0], f[1], f[2], f[3]};
    return true;
}

Json Write(bool v, FieldWriter&) { return v; }
Json Write(int v, FieldWriter&) { return v; }
Json Write(int64_t v, FieldWriter&) { return v; }

Json Write(float v, FieldWriter&) {
    // JSON has no form for infinity or NaN, so they become null.
    if (!std::isfinite(v)) return nullptr;
    char buf[32];
    // Widening 0.1f directly would put 0.10000000149011612 in the file. Printing the shortest text
    // that identifies the float and parsing that as a double gives 0.1, which still reads back as
    // the same float. The shortest form fits easily in 32 characters.
    auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
    double d = 0;
    std::from_chars(buf, end, d);
    return d;
}

Json Write(double v, FieldWriter&) {
    if (!std::isfinite(v)) return nullptr;
    return v;
}

Json Write(const std::string& v, FieldWriter&) { return v; }

// The braces make a JSON array; nlohmann builds an object only from pairs that start with a
// string.
Json Write(const Vector2& v, FieldWriter& out) { return {Write(v.x, out), Write(v.y, out)}; }

Json Write(const Vector3& v, FieldWriter& out) {
    return {Write(v.x, out), Write(v.y, out), Write(v.z, out)};
}

Json Write(const Color& v, FieldWriter& out) {
    // Byte-exact colours read better as hex; anything finer keeps its floats.
    Color back;
    // Converts to hex and back and compares the channels. A channel of 0.5 falls between 127/255
    // and 128/255, so that colour is written as a list.
    std::string hex = v.ToHex();
    if (Color::FromHex(hex, back) && back.r == v.r && back.g == v.g && back.b == v.b &&
        back.a == v.a)
        return "#" + hex;
    return {Write(v.r, out), Write(v.g, out), Write(v.b, out), Write(v.a, out)};
}

Json Write(const Rect& v, FieldWriter& out) {
    return {Write(v.x, out), Write(v.y, out), Write(v.width, out), Write(v.height, out)};
}

// Accepts a registered name or a registered number, and leaves out untouched on failure. A number
// without a registered name is refused, so combined flag values need an entry of their own.
bool ReadEnum(std::type_index type, const Json& j, FieldReader& in, int64_t& out) {
    const EnumInfo* info = TypeRegistry::Instance().FindEnum(type);
    if (!info) return in.Error("enum type " + TypeNameOf(type) + " is not registered"), false;
    if (j.is_string()) {
        std::string name = j.get<std::string>();
        if (const int64_t* v = info->ValueOf(name)) return out = *v, true;
        return in.Error("unknown " + info->name + " value '" + name + "'"), false;
    }
    if (j.is_number_integer()) {
        int64_t v = j.get<int64_t>();
        if (info->NameOf(v)) return out = v, true;
        return in.Error("unknown " + info->name + " value " + std::to_string(v)), false;
    }
    in.Error("expected a " + info->name + " name or number");
    return false;
}

// Falls back to the bare number when the enum or the value has no registered name.
Json WriteEnum(std::type_index type, int64_t value) {
    if (const EnumInfo* info = TypeRegistry::Instance().FindEnum(type))
        if (const std::string* name = info->NameOf(value)) return *name;
    return value;
}

const RecordInfo* FindRecord(std::type_index type) {
    return TypeRegistry::Instance().FindRecord(type);
}

// Sets the fields that the file mentions and leaves the others as they are, so defaults from the
// C++ type survive. value must point to an object of the type the record describes. Fields read
// before a failure keep their new values.
bool ReadRecord(const RecordInfo& record, void* value, const Json& j, FieldReader& in) {
    if (!j.is_object()) return in.Error("expected a " + record.name + " {\"field\": value}"), false;
    bool ok = true;
    for (auto it = j.begin(); it != j.end(); ++it) {
        FieldReader::Scope at(in, it.key());
        const FieldInfo* f = record.FindField(it.key());
        if (!f) {
            // Without strictFields an unknown key is skipped silently and does not count as a
            // failure.
            if (in.strictFields) {
                in.Error("unknown field '" + it.key() + "' of " + record.name);
                ok = false;
            }
            continue;
        }
        // The read comes first, so a failed field does not stop later ones from being read.
        ok = f->read(value, it.value(), in) && ok;
    }
    return ok;
}

Json WriteRecord(const RecordInfo& record, const void* value, FieldWriter& out) {
    Json o = Json::object();
    for (const FieldInfo& f : record.fields) o[f.name] = f.write(value, out);
    return o;
}

void ReportUnregisteredRecord(std::type_index type, FieldReader& in) {
    in.Error("record type " + TypeNameOf(type) + " is not registered");
}

std::string TypeNameOf(std::type_index type) {
    TypeRegistry& r = TypeRegistry::Instance();
    if (const TypeInfo* t = r.Find(type)) return t->name;
    if (const RecordInfo* rec = r.FindRecord(type)) return rec->name;
    int status = 0;
    // The returned buffer is allocated with malloc, hence the free after the name has been copied.
    // On failure it is null, which free accepts.
    char* out = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = (status == 0 && out) ? out : type.name();
    std::free(out);
    return name;
}

// Takes a plain name or an object with the key of this very kind: for a sprite, {"font": "cat"} is
// an error.
bool ReadAssetName(const Json& j, AssetKind kind, FieldReader& in, std::string& name) {
    std::string key(AssetKindKey(kind));
    if (j.is_string()) {
        name = j.get<std::string>();
        return true;
    }
    if (j.is_object() && j.size() == 1 && j.contains(key) && j[key].is_string()) {
        name = j[key].get<std::string>();
        return true;
    }
    in.Error("expected the name of a " + key + " asset");
    return false;
}

// Rebuilds the reference as the file spells it, "Hud/Score" or "Hud/Score#Text", for the error
// line.
void ReportWrongTarget(const RefPath& ref, const std::string& wanted, FieldReader& in) {
    std::string text = ref.path + (ref.component.empty() ? "" : "#" + ref.component);
    in.Error("'" + text + "' is not " + wanted);
}

}  // namespace engine::field
