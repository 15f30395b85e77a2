#pragma once
// Reach into the colour and the sprite of component types this layer does not know, so that
// animation can fade or swap what any drawable shows. A type with color()/SetColor() or
// sprite/SetSprite() is made reachable with one line next to its registration:
//
//   AddColorAccess<Image>();  AddSpriteAccess<Image>();

#include <functional>
#include <typeindex>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Sprite;

struct ColorAccessor {
    std::function<Color(const Component&)> get;
    std::function<void(Component&, Color)> set;
};

void AddColorAccessor(std::type_index type, ColorAccessor access);
// The accessor of the component's exact type, or null.
const ColorAccessor* FindColorAccess(const Component& c);

void AddSpriteAccessor(std::type_index type, std::function<void(Component&, Sprite*)> set);
const std::function<void(Component&, Sprite*)>* FindSpriteAccess(const Component& c);

template <class T>
requires requires(T& t, const T& ct, Color c) {
    { ct.color() } -> std::convertible_to<Color>;
    t.SetColor(c);
}
void AddColorAccess() {
    AddColorAccessor(typeid(T),
                     {[](const Component& c) { return static_cast<const T&>(c).color(); },
                      [](Component& c, Color v) { static_cast<T&>(c).SetColor(v); }});
}

template <class T>
requires requires(T& t, Sprite* s) { t.SetSprite(s); }
void AddSpriteAccess() {
    AddSpriteAccessor(typeid(T), [](Component& c, Sprite* s) { static_cast<T&>(c).SetSprite(s); });
}

}  // namespace engine
