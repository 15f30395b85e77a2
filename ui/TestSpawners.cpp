/*
 * Polls the space key every frame and, on a press, copies the template object, tweens the copy to
 * a random point and destroys it when the tween completes. The two Register functions tie type and
 * member names to the C++ members for the type registry.
 */
#include "ui/TestSpawners.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiObject.h"

void EffectSpawner::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Space)) Spawn();
}

void EffectSpawner::Spawn() {
    if (!effect) {
        engine::Debug::LogWarning("EffectSpawner on " + name() + ": no effect to copy");
        return;
    }
    engine::GameObject* copy = engine::Instantiate(effect.get(), transform());
    // Set before the anchored position is read below, so the flight starts from here and not from
    // the template's place.
    copy->transform()->SetPosition(engine::Vector3(0, 0, 0));
    engine::RectTransform* rect = engine::RectOf(copy);
    // The completion callback runs after this function has returned, so it captures a Ref it can
    // test, not the raw pointer.
    engine::Ref<engine::GameObject> flying(copy);
    if (!rect) {
        // Only interface objects have an anchored position to move.
        engine::Debug::LogWarning("EffectSpawner on " + name() +
                                  ": the effect is no interface object");
        engine::Destroy(copy);
        return;
    }
    const engine::Vector2 start = rect->anchoredPosition();
    // From a start of (0, 0), draws of -120 and 300 give an end of (-120, 300).
    const engine::Vector2 end(start.x + engine::Random::Range(-kSideReach, kSideReach),
                              start.y + engine::Random::Range(kRiseMin, kRiseMax));
    engine::Tweens::AnchorPos(rect, end, kFlightSeconds).OnComplete([flying] {
        if (flying) engine::Destroy(flying.get());
    });
}

void EffectSpawner::Register(engine::TypeRegistry& r) {
    r.Add<EffectSpawner>("EffectSpawner")
        .Field("effect", &EffectSpawner::effect)
        .Method("Spawn", &EffectSpawner::Spawn);
}

void XAndYIconSpawner::Register(engine::TypeRegistry& r) {
    r.Record<XAndYIconSpawner>("XAndYIconSpawner").Field("a", &XAndYIconSpawner::a);
}
