/*
 * Makes objects that own a RectTransform from the moment they are created, and finds that
 * transform again through a checked cast, which accepts null.
 */
#include "engine/ui/UiObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

GameObject* CreateUiObject(std::string name, Transform* parent) {
    return World::Current().CreateGameObject(std::move(name), parent,
                                             std::make_unique<RectTransform>());
}

RectTransform* RectOf(const GameObject* go) {
    return go ? dynamic_cast<RectTransform*>(go->transform()) : nullptr;
}

}  // namespace engine
