/*
 * Adds this level's three script types to the type registry.
 */
#include "engine/data/TypeRegistry.h"
#include "levels/Level45/GamePlay.h"

void RegisterLevel45Types(engine::TypeRegistry& r) {
    Level45::Card::Register(r);
    Level45::GamePlay::Register(r);
    Level45::HorizontalSwipeDetector::Register(r);
}
