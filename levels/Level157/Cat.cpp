/*
 * Compares the length of the phone's reading with a threshold each frame; the first one to reach
 * it blocks input and starts a leap, whose end shows the win. isHappened is set before the leap,
 * so later shakes are ignored.
 */
#include "levels/Level157/Cat.h"

#include "base/TweenControl.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "levels/LevelEnd.h"
#include "levels/LevelSteps.h"
#include "toolkit/PhonePose.h"

namespace Level157 {

void Cat::Awake() { rectTrans = dynamic_cast<engine::RectTransform*>(transform()); }

void Cat::Update() {
    if (isHappened) return;
    // Length ignores direction: (0, 1.5, 1.5) gives about 2.12 and passes a threshold of 2.
    if (!(phone_pose::Reading().magnitude() >= triggerMignitude)) return;
    isHappened = true;
    level_end::BlockInput();
    if (!rectTrans) return;
    // Relative to the present height: from y = -100 the cat ends at -30.
    TweenControl::GetInstance()->MoveRectY(rectTrans.get(), rectTrans->anchoredPosition().y + kLeap,
                                           kLeapSeconds, level_steps::Handler(this, &Cat::Landed));
}

void Cat::Landed() {
    // The tick under the cat itself, at its centre, wherever the leap has taken it.
    level_end::DisplayWin(gameObject(), transform());
}

void Cat::Register(engine::TypeRegistry& r) {
    r.Add<Cat>("Level157.Cat")
        .Field("triggerMignitude", &Cat::triggerMignitude)
        .Field("isHappened", &Cat::isHappened);
}

}  // namespace Level157

void RegisterLevel157Types(engine::TypeRegistry& r) { Level157::Cat::Register(r); }
