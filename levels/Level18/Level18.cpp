/*
 * Judges a drag by the dragged object's tag and lets the win through once, using a won flag shared
 * through level_end, which is why the flag is cleared at the start.
 */
#include "levels/Level18/Level18.h"

#include "engine/data/TypeRegistry.h"
#include "levels/LevelEnd.h"

namespace Level18 {

void GamePlay::Start() { level_end::SetIsWin(false); }

void GamePlay::Register(engine::TypeRegistry& r) { r.Add<GamePlay>("Level18.GamePlay"); }

void Math::OnDrag(engine::PointerEventData&) {
    // One drag raises many events; after the win this silences the rest, wrong candidates
    // included.
    if (!level_end::Available() || level_end::IsWin()) return;
    if (gameObject()->tag == "ObjWiner") {
        level_end::SetIsWin(true);
        level_end::Win(nullptr);
    } else {
        // Every drag event of a wrong candidate answers with its own cross.
        level_end::Cross(nullptr);
    }
}

void Math::Register(engine::TypeRegistry& r) { r.Add<Math>("Level18.Math"); }

}  // namespace Level18

void RegisterLevel18Types(engine::TypeRegistry& r) {
    Level18::GamePlay::Register(r);
    Level18::Math::Register(r);
}
