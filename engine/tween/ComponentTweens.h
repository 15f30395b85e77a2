#pragma once
// Shortcuts for components that expose a colour, an anchored position or a 2D body position.
// Each tween is aimed at the component, so killing the component or its object stops it.

#include <concepts>
#include <utility>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"

namespace engine::Tweens {

template <class C>
concept Colored = std::derived_from<C, Object> && requires(C& c, const Color& v) {
    { std::as_const(c).color() } -> std::convertible_to<Color>;
    c.SetColor(v);
};

template <class C>
concept Anchored = std::derived_from<C, Object> && requires(C& c, Vector2 v) {
    { std::as_const(c).anchoredPosition() } -> std::convertible_to<Vector2>;
    c.SetAnchoredPosition(v);
};

template <class C>
concept Body2D = std::derived_from<C, Object> && requires(C& c, Vector2 v) {
    { std::as_const(c).position() } -> std::convertible_to<Vector2>;
    c.MovePosition(v);
};

template <Colored C>
Tween ToColor(C* c, Color end, float duration) {
    Ref<C> ref(c);
    return To([ref] { return Color(ref->color()); }, [ref](Color v) { ref->SetColor(v); }, end,
              duration)
        .SetTarget(c);
}

// Alpha only; the other channels are left as they are each step.
template <Colored C>
Tween Fade(C* c, float alpha, float duration) {
    Ref<C> ref(c);
    auto set = [ref](float a) {
        Color v = ref->color();
        v.a = a;
        ref->SetColor(v);
    };
    return To([ref] { return ref->color().a; }, set, alpha, duration).SetTarget(c);
}

template <Anchored C>
Tween AnchorPos(C* c, Vector2 end, float duration) {
    Ref<C> ref(c);
    return To([ref] { return Vector2(ref->anchoredPosition()); },
              [ref](Vector2 v) { ref->SetAnchoredPosition(v); }, end, duration)
        .SetTarget(c);
}

// Moves a 2D body through its MovePosition, so physics sees the motion.
template <Body2D C>
Tween BodyMove(C* body, Vector2 end, float duration) {
    Ref<C> ref(body);
    return To([ref] { return Vector2(ref->position()); },
              [ref](Vector2 v) { ref->MovePosition(v); }, end, duration)
        .SetTarget(body);
}

}  // namespace engine::Tweens
