/*
 * Holds what field reads share: the current path, the problems found so far and the queue of work
 * put off until later. Error stamps the current path on a problem, and RunDeferred brings back the
 * path each fixup was queued with, so late errors still point at the right place. The base Resolve
 * and LoadTemplate only report an error; a reader of object files overrides them.
 */
#include "engine/data/FieldContext.h"

#include "engine/data/AssetCatalogue.h"

namespace engine {

void FieldReader::Error(std::string message) {
    _problems.push_back({_file, Pointer(), std::move(message)});
}

// Builds a JSON pointer with '~' and '/' escaped: the parts "a/b" and "0" give "/a~1b/0", and an
// empty path gives "".
std::string FieldReader::Pointer() const {
    std::string out;
    for (const std::string& part : _path) {
        out += '/';
        for (char c : part) {
            if (c == '~')
                out += "~0";
            else if (c == '/')
                out += "~1";
            else
                out += c;
        }
    }
    return out;
}

void FieldReader::Defer(std::function<void()> fixup) {
    _deferred.push_back({_path, std::move(fixup)});
}

void FieldReader::RunDeferred() {
    // Fixups may defer more (an event argument naming an object); run until none are left.
    while (!_deferred.empty()) {
        // Swapped out first, because a fixup that calls Defer would otherwise grow the vector
        // being looped over.
        std::vector<Deferred> batch;
        batch.swap(_deferred);
        std::vector<std::string> saved = _path;
        for (Deferred& d : batch) {
            _path = d.path;
            d.fn();
        }
        _path = std::move(saved);
    }
}

Object* FieldReader::Resolve(const RefPath&) {
    Error("references to objects are only allowed in scene and template files");
    return nullptr;
}

GameObject* FieldReader::LoadTemplate(std::string_view) {
    Error("template references are only allowed in scene and template files");
    return nullptr;
}

Asset* FieldReader::FindAsset(AssetKind kind, std::string_view name) {
    Asset* a = AssetCatalogue::Current().Find(kind, name);
    if (!a)
        Error("unknown " + std::string(AssetKindKey(kind)) + " asset '" + std::string(name) + "'");
    return a;
}

nlohmann::json FieldWriter::RefTo(const Object*) { return nullptr; }

bool ParseRefPath(const nlohmann::json& value, FieldReader& in, RefPath& out) {
    if (!value.is_object() || value.size() != 1 || !value.contains("ref") ||
        !value["ref"].is_string()) {
        in.Error("expected a reference {\"ref\": \"Path/To/Object#Type\"} or null");
        return false;
    }
    std::string text = value["ref"].get<std::string>();
    size_t hash = text.find('#');
    out.path = text.substr(0, hash);
    out.component = hash == std::string::npos ? std::string() : text.substr(hash + 1);
    // "A" names an object and "A#B" a component; "#B" and "A#" are refused.
    if (out.path.empty() || (hash != std::string::npos && out.component.empty())) {
        in.Error("malformed reference '" + text + "'");
        return false;
    }
    return true;
}

}  // namespace engine
