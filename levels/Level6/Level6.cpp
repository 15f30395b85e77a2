#include "levels/Level6/Level6.h"

#include "engine/data/TypeRegistry.h"
#include "levels/LevelRegistrations.h"

void RegisterLevel6Types(engine::TypeRegistry& r) {
    r.Add<Level6::GamePlay>("Level6.GamePlay")
        .Field("isWin", &Level6::GamePlay::isWin)
        .Method("CheckIfWin", &Level6::GamePlay::CheckIfWin);
}
