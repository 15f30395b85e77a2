#pragma once
// Finds the object a play script names and the screen point a finger should touch on it.
//
//   "Foods/Apple"           a path under the level root (or anywhere, when there is no root)
//   "name:Apple"            the first active object of that name, under the level root first
//   "tag:ObjWiner"          the first active object with that tag, under the level root first
//   "type:Level12.GamePlay" the first active object with a component of that registered type
//   "text:OK"               the first active object whose text reads OK
//
// Play scripts also take pixels [x, y] from the top-left corner and {"at": SEL, "offset": [dx,
// dy]}; the player turns those itself (ToScriptPixels in engine/app/PlayScript.h).

#include <functional>
#include <optional>
#include <string>

#include "engine/app/PlayScript.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {

// The object a selector names, or null (with why).
GameObject* FindBySelector(const std::string& selector, GameObject* levelRoot, std::string& why);

// Centre on screen (pixels from the bottom-left) of an object's rectangle, collider or sprite,
// else of its position seen through the main camera.
std::optional<Vector2> ScreenPointOf(GameObject* go);

// The resolver play scripts use: the object by selector, then its point on screen.
SelectorResolver MakeSelectorResolver(std::function<GameObject*()> levelRoot);

// Whether an active object matches a selector: the `see` step of play scripts.
std::function<bool(const std::string& selector, std::string& why)> MakeSelectorFinder(
    std::function<GameObject*()> levelRoot);

// What an object's text component reads, if it has one.
std::optional<std::string> TextOf(GameObject* go);

}  // namespace engine
