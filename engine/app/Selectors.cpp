/*
 * Turns a selector string into a live game object, and that object into a screen point for a
 * finger. A prefix picks the test to run over the active objects, with the level root's tree
 * searched ahead of the scene roots; a string without a known prefix is taken as a path. The two
 * Make functions wrap this search for the script player, one giving a point and the other a yes or
 * no. Failures come back as an empty result with a reason in words.
 */
#include "engine/app/Selectors.h"

#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenRect.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

bool StartsWith(const std::string& s, const char* prefix, std::string& rest) {
    size_t n = std::char_traits<char>::length(prefix);
    if (s.compare(0, n, prefix) != 0) return false;
    rest = s.substr(n);
    return true;
}

// Active objects, the level root's tree first, then every scene root's tree.
template <class Pred>
GameObject* FirstActive(GameObject* levelRoot, Pred&& pred) {
    GameObject* found = nullptr;
    auto visit = [&](GameObject* root) {
        ForEachInTree(root, [&](GameObject* go) {
            // The walk goes on after a match, so the test of found keeps a later object from
            // replacing the first.
            if (!found && go->activeInHierarchy() && pred(go)) found = go;
        });
    };
    if (IsAlive(levelRoot)) visit(levelRoot);
    for (GameObject* r : World::Current().Roots())
        if (!found) visit(r);
    return found;
}

}  // namespace

GameObject* FindBySelector(const std::string& sel, GameObject* levelRoot, std::string& why) {
    std::string rest;
    GameObject* go = nullptr;
    if (StartsWith(sel, "name:", rest)) {
        go = FirstActive(levelRoot, [&](GameObject* g) { return g->name == rest; });
    } else if (StartsWith(sel, "tag:", rest)) {
        go = FirstActive(levelRoot, [&](GameObject* g) { return g->tag == rest; });
    } else if (StartsWith(sel, "type:", rest)) {
        // Checked ahead of the search so that a misspelt type gets its own reason, distinct from a
        // type that no active object carries.
        if (!TypeRegistry::Instance().Find(rest)) {
            why = "no registered type " + rest;
            return nullptr;
        }
        go = FirstActive(levelRoot, [&](GameObject* g) {
            for (Component* c : g->Components())
                if (c->TypeName() == rest) return true;
            return false;
        });
    } else if (StartsWith(sel, "text:", rest)) {
        go = FirstActive(levelRoot, [&](GameObject* g) {
            auto t = TextOf(g);
            return t && *t == rest;
        });
    } else {
        if (IsAlive(levelRoot)) {
            // The path is tried relative to the level root first; a missing or inactive object
            // there falls through to the search by GameObject::Find.
            Transform* t = levelRoot->transform()->Find(sel);
            if (t && t->gameObject()->activeInHierarchy()) go = t->gameObject();
        }
        if (!go) go = GameObject::Find(sel);
    }
    // A reason already in the string is kept, so callers should pass it in empty to get this one.
    if (!go && why.empty()) why = "no active object matches";
    return go;
}

std::optional<Vector2> ScreenPointOf(GameObject* go) {
    if (!IsAlive(go)) return std::nullopt;
    // Interface elements: the centre of the rectangle through their canvas (pixels for overlays).
    if (auto* rect = dynamic_cast<RectTransform*>(go->transform())) {
        // The root canvas is placed anew first, because the corners read below depend on where it
        // stands.
        if (Canvas* canvas = Canvas::Of(go); canvas && canvas->rootCanvas())
            canvas->rootCanvas()->UpdatePlacement();
        Vector3 c[4];
        rect->GetWorldCorners(c);
        // The middle of two opposite corners is the centre: (0, 0) and (100, 40) give (50, 20).
        return WorldToScreenPoint(Canvas::EventCameraFor(go), (c[0] + c[2]) * 0.5f);
    }
    Camera* cam = Camera::main();
    if (!cam) return std::nullopt;
    Vector3 world = go->transform()->position();
    // An enabled collider comes first, then a sprite with content, then the bare position. The
    // collider's bounds are flat, so the depth is kept from the transform.
    if (auto* col = go->GetComponent<Collider2D>(); col && col->enabled()) {
        Vector2 centre = col->bounds().center();
        world = {centre.x, centre.y, world.z};
    } else if (auto* sprite = go->GetComponent<SpriteRenderer>(); sprite && sprite->HasContent()) {
        world = sprite->bounds().center;
    }
    Vector3 s = cam->WorldToScreenPoint(world);
    return Vector2(s.x, s.y);
}

SelectorResolver MakeSelectorResolver(std::function<GameObject*()> levelRoot) {
    // The level root is asked for on each call, so a level loaded during the run is found. The
    // selector must be a JSON string here, as get throws on other kinds.
    return [levelRoot = std::move(levelRoot)](const nlohmann::json& sel, std::string& why) {
        GameObject* go =
            FindBySelector(sel.get<std::string>(), levelRoot ? levelRoot() : nullptr, why);
        if (!go) return std::optional<Vector2>{};
        auto p = ScreenPointOf(go);
        if (!p) why = "it has no point on screen";
        return p;
    };
}

std::function<bool(const std::string& selector, std::string& why)> MakeSelectorFinder(
    std::function<GameObject*()> levelRoot) {
    return [levelRoot = std::move(levelRoot)](const std::string& sel, std::string& why) {
        GameObject* go = FindBySelector(sel, levelRoot ? levelRoot() : nullptr, why);
        // The prefix and level root searches test for activity themselves; this covers an object
        // that came from GameObject::Find.
        if (go && !go->activeInHierarchy()) why = "it is there but not active";
        return go && go->activeInHierarchy();
    };
}

std::optional<std::string> TextOf(GameObject* go) {
    if (!IsAlive(go)) return std::nullopt;
    // An empty text gives an empty string, which differs from the empty result of an object
    // without a text component.
    if (auto* text = go->GetComponent<Text>()) return text->text();
    return std::nullopt;
}

}  // namespace engine
