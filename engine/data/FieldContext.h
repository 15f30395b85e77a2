#pragma once
// What a field needs while it reads or writes a value: where it is in the file (for error lines),
// a way to resolve references once the whole tree exists, and asset and template lookup.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/data/Asset.h"
#include "engine/data/DataProblem.h"

namespace engine {

class GameObject;

// A reference written in a file: {"ref": "Canvas/Panel/Button#Button"}.
struct RefPath {
    std::string path;       // names from the file's top level down
    std::string component;  // registered type name after '#', empty for the object itself
};

class FieldReader {
public:
    explicit FieldReader(std::string file = {}) : _file(std::move(file)) {}
    virtual ~FieldReader() = default;
    FieldReader(const FieldReader&) = delete;
    FieldReader& operator=(const FieldReader&) = delete;

    // Records a problem at the current position; reading goes on so one pass finds them all.
    void Error(std::string message);
    const std::vector<DataProblem>& problems() const { return _problems; }
    const std::string& file() const { return _file; }

    // Steps into a key or an index for the duration of the scope.
    class Scope {
    public:
        Scope(FieldReader& r, std::string_view key) : _r(r) { r._path.emplace_back(key); }
        Scope(FieldReader& r, size_t index) : _r(r) { r._path.push_back(std::to_string(index)); }
        ~Scope() { _r._path.pop_back(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        FieldReader& _r;
    };
    std::string Pointer() const;

    // Files reject record fields they do not know; saved records skip them (older saves).
    bool strictFields = true;

    // Runs `fixup` once every object of the file exists, at the position it was asked from.
    void Defer(std::function<void()> fixup);
    void RunDeferred();

    // The game object or component a reference names; null (with an error) when there is none.
    virtual Object* Resolve(const RefPath& ref);
    // The template at a resources path; null (with an error) when missing.
    virtual GameObject* LoadTemplate(std::string_view path);
    // An asset by name from the catalogue; null (with an error) when unknown.
    virtual Asset* FindAsset(AssetKind kind, std::string_view name);

private:
    struct Deferred {
        std::vector<std::string> path;
        std::function<void()> fn;
    };
    std::string _file;
    std::vector<std::string> _path;
    std::vector<DataProblem> _problems;
    std::vector<Deferred> _deferred;
};

class FieldWriter {
public:
    virtual ~FieldWriter() = default;
    // How a reference to `target` is written; null when the file cannot name it.
    virtual nlohmann::json RefTo(const Object* target);
};

// Parses {"ref": "path#Type"}; false with an error when the value has another shape.
bool ParseRefPath(const nlohmann::json& value, FieldReader& in, RefPath& out);

}  // namespace engine
