#pragma once
// The scene and template file format, read into template objects and written back.
//
// A template file (resources/**/<name>.json) is one object; a scene file (scenes/<name>.json)
// is {"objects": [...]}. An object:
//
//   {"name": "Card", "tag": "Untagged", "layer": 0, "active": true,
//    "transform": {"position": [0, 1], "rotation": 90, "scale": [1, 1]},
//    "components": [{"type": "LevelData::Card", "enabled": true, "fields": {"speed": 2}}],
//    "children": [...]}
//
// or a copy of a template with changes:
//
//   {"template": "LevelData/Card", "name": "Card2", "transform": {...},
//    "overrides": {"Card/Label": {"active": false, "components": {"Type": {"field": 1}}}}}
//
// Reference paths start at the file's top-level objects ("Canvas/Panel/Button#Button");
// override paths are written as inside the template's own file (starting at its root name).
// References are resolved after the whole tree exists, so they may point forwards.
//
// Limits, far above any level and far below the stack: a tree (with the copies of templates in
// it) is at most kMaxObjectDepth objects deep, templates inside templates at most
// kMaxTemplateNesting files deep, and the JSON text at most kMaxJsonDepth (JsonFile.h) arrays
// and objects deep. Past one, the file is refused with the pointer of where it stopped.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/data/DataProblem.h"

namespace engine {

class FieldReader;
class Transform;
class GameObject;

enum class FileShape { Template, Scene };

inline constexpr size_t kMaxObjectDepth = 128;
inline constexpr size_t kMaxTemplateNesting = 8;

struct ObjectFileResult {
    std::vector<GameObject*> roots;  // template objects; empty when there were problems
    std::vector<DataProblem> problems;
    bool ok() const { return problems.empty(); }
};

// Builds the file's objects as templates. Every problem is logged as an error line naming the
// file and the JSON pointer; a file with any problem builds nothing.
ObjectFileResult LoadObjectFile(const std::filesystem::path& file, FileShape shape);
ObjectFileResult BuildObjectFile(const nlohmann::json& doc, const std::string& fileName,
                                 FileShape shape);

// The file form of a tree (copies of templates are written out in full).
nlohmann::json WriteObjectTree(const GameObject* root);
nlohmann::json WriteSceneObjects(const std::vector<GameObject*>& roots);

// Where the interface layer plugs in its rectangle transform: an object's "rect" key is handed
// to `read`; `write` gives the key's value back (null for objects without one).
struct RectTransformHooks {
    // Makes the transform of an object whose entry has a "rect" key.
    std::function<std::unique_ptr<Transform>()> make;
    std::function<bool(GameObject& go, const nlohmann::json& rect, FieldReader& in)> read;
    std::function<nlohmann::json(const GameObject& go)> write;
};
void SetRectTransformHooks(RectTransformHooks hooks);

}  // namespace engine
