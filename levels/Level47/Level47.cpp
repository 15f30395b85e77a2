/*
 * Adds the sea, the other beach things and the gameplay script to the registry.
 */
#include "engine/data/TypeRegistry.h"
#include "levels/Level47/GamePlay.h"

void RegisterLevel47Types(engine::TypeRegistry& r) {
    Level47::Ocean::Register(r);
    Level47::Others::Register(r);
    Level47::GamePlay::Register(r);
}
