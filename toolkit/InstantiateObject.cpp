/*
 * Spawns copies of a template from a coroutine begun in Start: one after the delay, then more at a
 * steady gap if repeating.
 */
#include "toolkit/InstantiateObject.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"

void InstantiateObject::Start() {
    // Without a gap the repeats would have no pause between them, so nothing is spawned, not even
    // the first copy.
    if (repeat && gapTime == 0) {
        engine::Debug::LogError("You must set gap time between each repeat.");
        return;
    }
    StartCoroutine(Spawning());
}

engine::Routine InstantiateObject::Spawning() {
    co_await engine::WaitForSeconds(delayTime);
    int count = 0;
    while (true) {
        Spawn();
        ++count;
        if (!repeat) co_return;
        co_await engine::WaitForSeconds(gapTime);
        // numRepeat counts the copies after the first: 2 gives three in all. The test follows the
        // wait, so the routine ends one gap after the last copy.
        if (!infinity && count == numRepeat + 1) co_return;
    }
}

void InstantiateObject::Spawn() {
    if (!gameObj) {
        engine::Debug::LogWarning("InstantiateObject " + name() + ": no template");
        return;
    }
    engine::GameObject* copy = engine::Instantiate(gameObj.get(), nullptr);
    copy->transform()->SetPosition(transform()->position());
    copy->transform()->SetRotation(transform()->rotation());
    if (isChild) copy->transform()->SetParent(transform(), true);
    // Set after parenting, so a child copy takes on the spawner's scale.
    copy->transform()->SetLocalScale(engine::Vector3::one);
}

void InstantiateObject::Register(engine::TypeRegistry& r) {
    r.Add<InstantiateObject>("InstantiateObject")
        .Field("gameObj", &InstantiateObject::gameObj)
        .Field("isChild", &InstantiateObject::isChild)
        .Field("delayTime", &InstantiateObject::delayTime)
        .Field("repeat", &InstantiateObject::repeat)
        .Field("infinity", &InstantiateObject::infinity)
        .Field("numRepeat", &InstantiateObject::numRepeat)
        .Field("gapTime", &InstantiateObject::gapTime);
}
