/*
 * Rewrites only the x of the size delta each frame and keeps the current y, so the height can
 * still change elsewhere.
 */
#include "toolkit/sizeDeltaTesting.h"

#include "engine/data/TypeRegistry.h"

void sizeDeltaTesting::Update() {
    if (!rect) return;
    rect->SetSizeDelta({sizeDeltaX, rect->sizeDelta().y});
}

void sizeDeltaTesting::Register(engine::TypeRegistry& r) {
    r.Add<sizeDeltaTesting>("sizeDeltaTesting")
        .Field("sizeDeltaX", &sizeDeltaTesting::sizeDeltaX)
        .Field("rect", &sizeDeltaTesting::rect);
}
