/*
 * Turns JSON object trees into live objects of the current world and writes such trees back to
 * JSON. Reading goes through FileLoader, which creates objects, components and template copies
 * from the top down, collects problems as it goes and leaves references to fixups that run once
 * the tree stands. A file with problems yields no objects: its roots are destroyed again. Writing
 * goes through TreeWriter, which walks down from the given roots and names targets by paths that
 * Resolve can follow. Rectangle transforms are handled through hooks set from outside, and depth
 * limits guard the recursion.
 */
#include "engine/data/ObjectFile.h"

#include <algorithm>
#include <initializer_list>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/FieldContext.h"
#include "engine/data/JsonFile.h"
#include "engine/data/Resources.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

using nlohmann::json;

namespace {

// A function-local static is built on first use, so hooks can be set during static initialization
// too. Each hook may be empty and is tested before it is called.
RectTransformHooks& RectHooks() {
    static RectTransformHooks hooks;
    return hooks;
}

// Limits the log lines only; the result still carries the full list of problems.
constexpr size_t kMaxLoggedProblems = 20;

// The loader, the copier and the tree walks recurse once a level: deeper input is refused
// before it can reach the end of the stack.
const std::string kTooDeep =
    "objects nested deeper than " + std::to_string(kMaxObjectDepth) + " levels";
// Files whose loading waits on a template being loaded, as each copy of a template loads it.
thread_local size_t tLoadsOpen = 0;

// Levels of the tree under and including `root`.
size_t TreeHeight(const Transform* root) {
    size_t height = 0;
    // An explicit stack instead of recursion, so measuring a tree cannot itself overflow the call
    // stack. A root without children has height 1.
    std::vector<std::pair<const Transform*, size_t>> open = {{root, 1}};
    while (!open.empty()) {
        auto [t, level] = open.back();
        open.pop_back();
        height = std::max(height, level);
        for (const Transform* c : t->children()) open.emplace_back(c, level + 1);
    }
    return height;
}

// Never returns an empty list, so callers may read parts[0] unchecked. "A/B" gives "A" and "B",
// "A/" gives "A" and an empty part, and "" gives one empty part.
std::vector<std::string> SplitPath(std::string_view path) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string_view::npos) slash = path.size();
        parts.emplace_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    return parts;
}

// The first child with the name wins, in child order; a later sibling of the same name cannot be
// reached by path.
Transform* FindChild(Transform* t, std::string_view name) {
    for (Transform* c : t->children())
        if (c->gameObject()->name == name) return c;
    return nullptr;
}

// Reads one file: builds objects as it goes and resolves references at the end.
class FileLoader : public FieldReader {
public:
    FileLoader(std::string fileName) : FieldReader(std::move(fileName)) {}

    // Top-level objects and template copies in file order. Resolve starts its search here, and a
    // failed load destroys what is listed.
    std::vector<GameObject*> roots;

    GameObject* BuildObject(const json& j, GameObject* parent);

    Object* Resolve(const RefPath& ref) override;
    GameObject* LoadTemplate(std::string_view path) override;

private:
    size_t _depth = 0;  // objects of the file above the one being built
    World& world() { return World::Current(); }
    bool KnownKeys(const json& j, std::initializer_list<const char*> keys);
    GameObject* BuildInstance(const json& j, GameObject* parent);
    void ReadCommon(GameObject& go, const json& j);
    void ReadTransform(Transform& t, const json& j);
    void ReadComponents(GameObject& go, const json& list);
    void ApplyFields(Component& c, const TypeInfo& type, const json& fields);
    void ApplyOverride(GameObject& target, const json& o);
    // The kind of transform is fixed when the object is created, so the caller must know by then
    // whether the file has a "rect". Without a make hook a plain object is created.
    GameObject* NewObject(const std::string& name, GameObject* parent, bool rect) {
        Transform* under = parent ? parent->transform() : nullptr;
        GameObject* go =
            rect && RectHooks().make
                ? world().CreateGameObject(name, under, RectHooks().make(), kSceneTemplates)
                : world().CreateGameObject(name, under, kSceneTemplates);
        // Recorded at once, before anything else is read, so that a later error or exception still
        // finds the object to destroy.
        if (!parent) roots.push_back(go);
        return go;
    }
};

// Reports each unknown key at its own position and lets reading go on. `j` must be an object,
// since nlohmann's key() throws on iterators of other values; callers test that first.
bool FileLoader::KnownKeys(const json& j, std::initializer_list<const char*> keys) {
    bool ok = true;
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (std::none_of(keys.begin(), keys.end(), [&](const char* k) { return it.key() == k; })) {
            Scope at(*this, it.key());
            Error("unknown key '" + it.key() + "'");
            ok = false;
        }
    }
    return ok;
}

// Builds one object and, by recursion, its children. Null means nothing was created and the reason
// is already recorded, so the loops over lists ignore the result and go on to the next entry.
GameObject* FileLoader::BuildObject(const json& j, GameObject* parent) {
    if (!j.is_object()) {
        Error("expected an object {\"name\": ...}");
        return nullptr;
    }
    // _depth is 0 for a top-level object, so exactly kMaxObjectDepth levels fit and the next one
    // is refused.
    if (_depth >= kMaxObjectDepth) {
        Error(kTooDeep);
        return nullptr;
    }
    // Decided before the key check because an instance allows other keys: "overrides", but not
    // "components" or "children".
    if (j.contains("template")) return BuildInstance(j, parent);
    KnownKeys(j, {"name", "tag", "layer", "active", "transform", "rect", "components", "children"});
    std::string name = "GameObject";
    if (j.contains("name")) {
        Scope at(*this, "name");
        field::Read(name, j["name"], *this);
    }
    GameObject* go = NewObject(name, parent, j.contains("rect"));
    ReadCommon(*go, j);
    if (j.contains("components")) {
        Scope at(*this, "components");
        ReadComponents(*go, j["components"]);
    }
    if (j.contains("children")) {
        Scope at(*this, "children");
        const json& kids = j["children"];
        if (!kids.is_array()) {
            Error("expected a list of objects");
        } else {
            // Raised only while the children are built, so it is back at its old value for the
            // siblings of this object.
            ++_depth;
            for (size_t i = 0; i < kids.size(); ++i) {
                Scope child(*this, i);
                BuildObject(kids[i], go);
            }
            --_depth;
        }
    }
    return go;
}

// Shared by new objects, template copies and overrides. Only keys that are present touch the
// object, so a copy keeps the template's values for the rest.
void FileLoader::ReadCommon(GameObject& go, const json& j) {
    if (j.contains("tag")) {
        Scope at(*this, "tag");
        field::Read(go.tag, j["tag"], *this);
    }
    if (j.contains("layer")) {
        Scope at(*this, "layer");
        field::Read(go.layer, j["layer"], *this);
    }
    if (j.contains("active")) {
        Scope at(*this, "active");
        bool on = true;
        if (field::Read(on, j["active"], *this)) go.SetActive(on);
    }
    if (j.contains("transform")) {
        Scope at(*this, "transform");
        ReadTransform(*go.transform(), j["transform"]);
    }
    if (j.contains("rect")) {
        Scope at(*this, "rect");
        if (RectHooks().read)
            RectHooks().read(go, j["rect"], *this);
        else
            Error("no rectangle transform type is registered");
    }
}

void FileLoader::ReadTransform(Transform& t, const json& j) {
    if (!j.is_object()) return Error("expected {\"position\", \"rotation\", \"scale\"}");
    KnownKeys(j, {"position", "rotation", "scale"});
    if (j.contains("position")) {
        Scope at(*this, "position");
        Vector3 p;
        if (field::Read(p, j["position"], *this)) t.SetLocalPosition(p);
    }
    if (j.contains("rotation")) {
        Scope at(*this, "rotation");
        const json& r = j["rotation"];
        // A 2D game turns about z: a plain number is that angle.
        Vector3 euler;
        if (r.is_number()) {
            // 90 becomes the Euler angles (0, 0, 90).
            euler.z = r.get<float>();
            t.SetLocalEulerAngles(euler);
        } else if (field::Read(euler, r, *this)) {
            t.SetLocalEulerAngles(euler);
        }
    }
    if (j.contains("scale")) {
        Scope at(*this, "scale");
        const json& s = j["scale"];
        Vector3 scale{1, 1, 1};
        // One number scales x and y and leaves depth alone: 2 becomes (2, 2, 1).
        if (s.is_number()) {
            float k = s.get<float>();
            t.SetLocalScale({k, k, 1});
        } else if (field::Read(scale, s, *this)) {
            // With two parts z is set to 1, whatever the vector read left in it: [2, 3] becomes
            // (2, 3, 1).
            if (s.size() == 2) scale.z = 1;
            t.SetLocalScale(scale);
        }
    }
}

// Adds the components in list order. A bad entry is reported and skipped, so the entries after it
// are still checked in the same pass.
void FileLoader::ReadComponents(GameObject& go, const json& list) {
    if (!list.is_array()) return Error("expected a list of components");
    TypeRegistry& registry = TypeRegistry::Instance();
    for (size_t i = 0; i < list.size(); ++i) {
        Scope at(*this, i);
        const json& c = list[i];
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
            Error("expected a component {\"type\": \"Name\", \"fields\": {...}}");
            continue;
        }
        KnownKeys(c, {"type", "enabled", "fields"});
        std::string typeName = c["type"].get<std::string>();
        const TypeInfo* type = registry.Find(typeName);
        if (!type) {
            Scope t(*this, "type");
            Error("unknown component type '" + typeName + "'");
            continue;
        }
        Component* comp = nullptr;
        // The object already has its transform, so an entry of this type edits that one instead of
        // adding a second.
        if (type->type == typeid(Transform)) {
            comp = go.transform();
        } else if (!type->create) {
            Scope t(*this, "type");
            Error("component type '" + typeName + "' cannot be created");
            continue;
        } else {
            comp = go.AddComponentPtr(type->create());
        }
        if (c.contains("enabled")) {
            Scope e(*this, "enabled");
            bool on = true;
            if (field::Read(on, c["enabled"], *this)) {
                // Only a Behaviour has an enabled state. For other components "enabled": true is
                // accepted as having no effect, while false is an error.
                if (auto* b = dynamic_cast<Behaviour*>(comp))
                    b->SetEnabled(on);
                else if (!on)
                    Error(typeName + " cannot be disabled");
            }
        }
        if (c.contains("fields")) {
            Scope f(*this, "fields");
            ApplyFields(*comp, *type, c["fields"]);
        }
    }
}

// Fields are applied in sorted key order, not in the order of the file, because nlohmann::json
// keeps object keys sorted. An unknown field is reported and the others are still read.
void FileLoader::ApplyFields(Component& c, const TypeInfo& type, const json& fields) {
    if (!fields.is_object()) return Error("expected {\"field\": value}");
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        Scope at(*this, it.key());
        const TypeInfo* owner = nullptr;
        const FieldInfo* f = type.FindField(it.key(), &owner);
        if (!f) {
            Error("unknown field '" + it.key() + "' of " + type.name);
            continue;
        }
        // The type that owns the field supplies the pointer to read into; it need not be the
        // component's own type.
        f->read(owner->self(c), it.value(), *this);
    }
}

// Places a copy of a template, then applies the instance's own keys and after them the overrides,
// which reach objects inside the copy by path.
GameObject* FileLoader::BuildInstance(const json& j, GameObject* parent) {
    KnownKeys(j, {"template", "name", "tag", "layer", "active", "transform", "rect", "overrides"});
    GameObject* tpl = nullptr;
    std::string path;
    {
        Scope at(*this, "template");
        if (!j["template"].is_string()) {
            Error("expected a resources path");
            return nullptr;
        }
        path = j["template"].get<std::string>();
        tpl = LoadTemplate(path);
    }
    // LoadTemplate has already recorded the error, at the "template" key.
    if (!tpl) return nullptr;
    // TreeHeight counts the copy's root itself: with 2 objects above and a template 3 levels high,
    // the copy reaches level 5. Checked before copying, as the copier recurses too.
    if (_depth + TreeHeight(tpl->transform()) > kMaxObjectDepth) {
        Error(kTooDeep + " with the copy of '" + path + "'");
        return nullptr;
    }
    GameObject* copy = nullptr;
    if (parent) {
        copy = world().Instantiate(tpl, parent->transform());
    } else {
        copy = world().InstantiateTemplate(tpl);
        roots.push_back(copy);
    }
    // Starts from the template's exact name, whatever the copying gave it; a "name" key may then
    // replace it.
    copy->name = tpl->name;
    if (j.contains("name")) {
        Scope at(*this, "name");
        field::Read(copy->name, j["name"], *this);
    }
    ReadCommon(*copy, j);
    if (!j.contains("overrides")) return copy;
    Scope at(*this, "overrides");
    const json& overrides = j["overrides"];
    if (!overrides.is_object()) {
        Error("expected {\"Path/In/Template\": {...}}");
        return copy;
    }
    for (auto it = overrides.begin(); it != overrides.end(); ++it) {
        Scope key(*this, it.key());
        std::vector<std::string> parts = SplitPath(it.key());
        // Override paths start with the template's own name, not the copy's: a template "Enemy"
        // placed as "Boss" still uses "Enemy/Sprite". The root alone is just "Enemy".
        GameObject* target = parts[0] == tpl->name ? copy : nullptr;
        for (size_t i = 1; target && i < parts.size(); ++i) {
            Transform* child = FindChild(target->transform(), parts[i]);
            target = child ? child->gameObject() : nullptr;
        }
        if (!target) {
            Error("no object at '" + it.key() + "' in template '" + path + "'");
            continue;
        }
        ApplyOverride(*target, it.value());
    }
    return copy;
}

// Follows a path from the roots of this file, so it finds only what has been built by the time it
// is called; references therefore belong in fixups. Null comes with a recorded error.
Object* FileLoader::Resolve(const RefPath& ref) {
    std::vector<std::string> parts = SplitPath(ref.path);
    GameObject* go = nullptr;
    // The first live root with the name is taken for good: if the rest of the path fails below it,
    // later roots of that name are not tried.
    for (GameObject* r : roots)
        if (r->name == parts[0] && IsAlive(r)) {
            go = r;
            break;
        }
    for (size_t i = 1; go && i < parts.size(); ++i) {
        Transform* child = FindChild(go->transform(), parts[i]);
        go = child ? child->gameObject() : nullptr;
    }
    if (!go) {
        Error("no object at '" + ref.path + "'");
        return nullptr;
    }
    if (ref.component.empty()) return go;
    // Tested apart from the search below, so a misspelt type name is told from a component the
    // object does not have.
    if (!TypeRegistry::Instance().Find(ref.component)) {
        Error("unknown component type '" + ref.component + "'");
        return nullptr;
    }
    // The first component that is of the named type or derives from it, so a reference may name a
    // base type.
    for (Component* c : go->Components()) {
        const TypeInfo* t = TypeRegistry::Instance().TypeOf(*c);
        if (t && t->IsA(ref.component)) return c;
    }
    Error("'" + ref.path + "' has no " + ref.component);
    return nullptr;
}

GameObject* FileLoader::LoadTemplate(std::string_view path) {
    GameObject* t = Resources::Load(path);
    if (!t) Error("template '" + std::string(path) + "' could not be loaded");
    return t;
}

// Changes an object inside a template copy. Components are keyed by type name here, not listed,
// and must already exist: an override adds neither components nor children.
void FileLoader::ApplyOverride(GameObject& target, const json& o) {
    if (!o.is_object()) return Error("expected {\"active\", \"components\", ...}");
    KnownKeys(o, {"name", "tag", "layer", "active", "transform", "rect", "components"});
    if (o.contains("name")) {
        Scope at(*this, "name");
        field::Read(target.name, o["name"], *this);
    }
    ReadCommon(target, o);
    if (!o.contains("components")) return;
    Scope at(*this, "components");
    const json& comps = o["components"];
    if (!comps.is_object()) return Error("expected {\"Type\": {\"field\": value}}");
    for (auto it = comps.begin(); it != comps.end(); ++it) {
        Scope type(*this, it.key());
        const TypeInfo* info = TypeRegistry::Instance().Find(it.key());
        if (!info) {
            Error("unknown component type '" + it.key() + "'");
            continue;
        }
        Component* found = nullptr;
        for (Component* c : target.Components()) {
            const TypeInfo* t = TypeRegistry::Instance().TypeOf(*c);
            if (t && t->IsA(it.key())) {
                found = c;
                break;
            }
        }
        if (!found) {
            Error("'" + target.name + "' has no " + it.key());
            continue;
        }
        // Uses the found component's own type, not `info`: the key may name a base type, and
        // fields of the derived type can then be set as well.
        ApplyFields(*found, *TypeRegistry::Instance().TypeOf(*found), it.value());
    }
}

// Writes objects back: references become paths from the top-level objects being written.
class TreeWriter : public FieldWriter {
public:
    explicit TreeWriter(std::vector<const GameObject*> tops) : _tops(std::move(tops)) {}

    // An asset is written as its kind and name, an object or component of the written trees as a
    // "ref" path, and an outside object that came from resources as a "template" path. Anything
    // else becomes null.
    json RefTo(const Object* target) override {
        if (auto* a = dynamic_cast<const Asset*>(target))
            return json{{std::string(AssetKindKey(a->kind())), a->name}};
        const GameObject* go = dynamic_cast<const GameObject*>(target);
        const Component* comp = dynamic_cast<const Component*>(target);
        if (comp) go = comp->gameObject();
        if (!go) return nullptr;
        const Transform* top = go->transform()->root();
        // Outside the written trees only a whole object can be named, by its template path; a
        // component there gives null.
        if (std::find(_tops.begin(), _tops.end(), top->gameObject()) == _tops.end()) {
            std::string path = comp ? std::string() : Resources::PathOf(go);
            return path.empty() ? json(nullptr) : json{{"template", path}};
        }
        // Names are gathered from the target upwards and joined in reverse: Button, Panel, Canvas
        // become "Canvas/Panel/Button", with "#Type" added for a component.
        std::vector<const std::string*> names;
        for (const Transform* t = go->transform(); t; t = t->parent())
            names.push_back(&t->gameObject()->name);
        std::string path;
        for (auto it = names.rbegin(); it != names.rend(); ++it) {
            if (!path.empty()) path += '/';
            path += **it;
        }
        if (comp) {
            path += '#';
            path += comp->TypeName();
        }
        return json{{"ref", path}};
    }

    // Writes one object and, by recursion, its children. Values equal to the defaults tested here
    // are left out to keep files short; the name is always written.
    json WriteOne(const GameObject& go) {
        json o = json::object();
        o["name"] = go.name;
        if (go.tag != "Untagged") o["tag"] = go.tag;
        if (go.layer != 0) o["layer"] = go.layer;
        if (!go.activeSelf()) o["active"] = false;
        const Transform& t = *go.transform();
        json tj = json::object();
        if (t.localPosition() != Vector3::zero)
            tj["position"] = field::Write(t.localPosition(), *this);
        Vector3 e = t.localEulerAngles();
        // Compared as an angle between rotations, so rounding noise does not produce a key. A turn
        // about z alone is written as a plain number, the form ReadTransform takes as that angle.
        if (Quaternion::Angle(t.localRotation(), Quaternion::identity) > 1e-4f) {
            if (std::fabs(e.x) < 1e-4f && std::fabs(e.y) < 1e-4f)
                tj["rotation"] = field::Write(e.z, *this);
            else
                tj["rotation"] = field::Write(e, *this);
        }
        if (t.localScale() != Vector3::one) tj["scale"] = field::Write(t.localScale(), *this);
        if (!tj.empty()) o["transform"] = tj;
        if (RectHooks().write)
            if (json r = RectHooks().write(go); !r.is_null()) o["rect"] = r;
        json comps = json::array();
        for (Component* c : go.Components()) {
            // The transform's values already stand under "transform" or "rect".
            if (c == go.transform() && dynamic_cast<Transform*>(c)) continue;
            const TypeInfo* type = TypeRegistry::Instance().TypeOf(*c);
            // Without a registered type there is no name or field list to write, so the component
            // is left out with a warning and the rest of the object is still written.
            if (!type) {
                Debug::LogWarning("Not written: component " + c->TypeName() + " of '" + go.name +
                                  "' is not registered");
                continue;
            }
            json cj = {{"type", type->name}};
            if (auto* b = dynamic_cast<const Behaviour*>(c); b && !b->enabled())
                cj["enabled"] = false;
            json fields = json::object();
            for (auto& [owner, f] : type->AllFields())
                fields[f->name] = f->write(owner->self(*c), *this);
            if (!fields.empty()) cj["fields"] = fields;
            comps.push_back(cj);
        }
        if (!comps.empty()) o["components"] = comps;
        if (t.childCount() > 0) {
            json kids = json::array();
            for (Transform* child : t.children()) kids.push_back(WriteOne(*child->gameObject()));
            o["children"] = kids;
        }
        return o;
    }

private:
    std::vector<const GameObject*> _tops;
};

}  // namespace

// Replaces all hooks together. Set them before files with a "rect" are read, or those keys are
// reported as errors.
void SetRectTransformHooks(RectTransformHooks hooks) { RectHooks() = std::move(hooks); }

// All or nothing: the result holds either the built roots or the problems with no roots.
ObjectFileResult BuildObjectFile(const json& doc, const std::string& fileName, FileShape shape) {
    if (!World::HasCurrent()) {
        ObjectFileResult none;
        none.problems.push_back({fileName, "", "objects can only be built while a world exists"});
        Debug::LogError(none.problems.back().ToString());
        return none;
    }
    FileLoader loader(fileName);
    // Counts this file as open until the function returns, also when something throws. Loads of
    // templates started meanwhile on the same thread are counted on top of it.
    struct LoadOpen {
        LoadOpen() { ++tLoadsOpen; }
        ~LoadOpen() { --tLoadsOpen; }
    } open;
    // Component constructors are game code: whatever they throw fails the file, not the game.
    try {
        // The count already includes this file, so kMaxTemplateNesting files may be open at once
        // and one more is refused.
        if (tLoadsOpen > kMaxTemplateNesting) {
            loader.Error("templates nested more than " + std::to_string(kMaxTemplateNesting) +
                         " files deep");
        } else if (shape == FileShape::Scene) {
            if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
                loader.Error("a scene file is {\"objects\": [...]}");
            } else {
                // Unknown top-level keys are reported, but the objects are still built so that
                // their problems show up in the same pass.
                for (auto it = doc.begin(); it != doc.end(); ++it)
                    if (it.key() != "objects") {
                        FieldReader::Scope at(loader, it.key());
                        loader.Error("unknown key '" + it.key() + "'");
                    }
                FieldReader::Scope at(loader, "objects");
                for (size_t i = 0; i < doc["objects"].size(); ++i) {
                    FieldReader::Scope item(loader, i);
                    loader.BuildObject(doc["objects"][i], nullptr);
                }
            }
        } else {
            loader.BuildObject(doc, nullptr);
        }
        // Must come after the last BuildObject, since a reference may point to an object that
        // stands later in the file.
        loader.RunDeferred();
    } catch (const std::exception& e) {
        loader.Error(std::string("unexpected error: ") + e.what());
    }
    ObjectFileResult result;
    result.problems = loader.problems();
    if (!result.ok()) {
        // Removes what was built, so that a file with errors leaves no half-read objects in the
        // world. `result.roots` stays empty.
        for (GameObject* root : loader.roots) World::Current().DestroyImmediate(root);
        for (size_t i = 0; i < result.problems.size() && i < kMaxLoggedProblems; ++i)
            Debug::LogError(result.problems[i].ToString());
        if (result.problems.size() > kMaxLoggedProblems)
            Debug::LogError(fileName + ": " +
                            std::to_string(result.problems.size() - kMaxLoggedProblems) +
                            " more problems");
        return result;
    }
    result.roots = loader.roots;
    return result;
}

// A file that cannot be read or parsed gives the same kind of result as one with bad contents, so
// callers have one failure to handle.
ObjectFileResult LoadObjectFile(const std::filesystem::path& file, FileShape shape) {
    std::string name = DisplayPath(file);
    json doc;
    JsonError error;
    if (!ReadJsonFile(file, doc, error)) {
        ObjectFileResult result;
        result.problems.push_back({name, error.pointer, error.message});
        Debug::LogError(result.problems.back().ToString());
        return result;
    }
    return BuildObjectFile(doc, name, shape);
}

// `root` must not be null. References within the tree are written as paths only if it has no
// parent, because RefTo compares the topmost object with the ones being written.
json WriteObjectTree(const GameObject* root) {
    TreeWriter w({root});
    return w.WriteOne(*root);
}

// One writer knows all the roots, so a reference from one root's tree into another's is written as
// a path. The result has the shape BuildObjectFile expects of a scene.
json WriteSceneObjects(const std::vector<GameObject*>& roots) {
    TreeWriter w(std::vector<const GameObject*>(roots.begin(), roots.end()));
    json list = json::array();
    for (GameObject* r : roots) list.push_back(w.WriteOne(*r));
    return {{"objects", list}};
}

}  // namespace engine
