#pragma once
// Templates and texts by their path under resources/, loaded on first use and cached per world.
//
//   GameObject* card = Resources::Load("LevelData/Card");   // resources/LevelData/Card.json
//   Instantiate(card, parent);
//
// A template stays cached while anything holds a Ref to its root (a field, a game object's
// handle, another cached template); UnloadUnusedAssets destroys the ones nobody holds. A raw
// pointer does not hold it: keep a Ref<GameObject> for a template you load again later.

#include <string>
#include <string_view>

namespace engine {

class GameObject;
class TextAsset;

struct Resources {
    // The template root, or null when missing ("Resource not found: path", logged once) or
    // when its file has problems (each logged with the file and the JSON pointer).
    static GameObject* Load(std::string_view path);
    // resources/<path>.txt, else resources/<path>.csv; null when neither exists.
    static TextAsset* LoadText(std::string_view path);
    // Destroys cached templates that no Ref outside the template itself holds.
    static void UnloadUnusedAssets();
    // The path a cached template root was loaded from; empty for any other object.
    static std::string PathOf(const GameObject* root);
    static bool IsCached(std::string_view path);
};

}  // namespace engine
