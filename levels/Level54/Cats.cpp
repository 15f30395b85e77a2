/*
 * The group answers a trigger contact by raising its response, halting its own drag and gliding up
 * one unit. A tap on a single cat then ends in the win or the cross, depending on isTallestCat.
 * Both endings go through the display on the cat's own object.
 */
#include "levels/Level54/Cats.h"

#include "base/TweenControl.h"
#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/input/PointerEventData.h"
#include "levels/LevelEnd.h"
#include "toolkit/MObject.h"

namespace Level54 {

void Cats::OnTriggerEnter2D(engine::Collider2D*) {
    response.Invoke();
    if (auto* drag = GetComponent<MObject>()) drag->StopMoving();
    // Read after the response and the stop, so a move made by either counts: from y 2 the group
    // rises to y 3.
    const engine::Vector3 up = transform()->position() + engine::Vector3(0, 1, 0);
    TweenControl::GetInstance()->Move(transform(), up, 0.5f, nullptr, EaseType::Linear);
}

void Cats::Register(engine::TypeRegistry& r) {
    r.Add<Cats>("Level54.Cats").Field("response", &Cats::response);
}

void Cat::OnPointerClick(engine::PointerEventData& e) {
    if (isFinished) return;
    // Tested before isFinished is set, so a tallest cat without a display is not marked finished.
    if (!level_end::HasEndedDisplay(gameObject())) {
        engine::Debug::LogWarning("Level54: cat " + gameObject()->name +
                                  " has no LevelEndedDisplay");
        return;
    }
    if (isTallestCat) {
        isFinished = true;
        level_end::DisplayWin(gameObject(), transform());
    } else {
        // isFinished stays false here, so a wrong cat can be tapped again.
        level_end::DisplayLose(gameObject(), transform(), e.pointerCurrentRaycast.worldPosition);
    }
}

void Cat::Register(engine::TypeRegistry& r) {
    r.Add<Cat>("Level54.Cat")
        .Field("isTallestCat", &Cat::isTallestCat)
        .Method("SetTallestCat", &Cat::SetTallestCat);
}

}  // namespace Level54
