/*
 * Registers the types of the level's two games, the penalty shots and the darts, in one call.
 */
#include "engine/data/TypeRegistry.h"
#include "levels/Level35/Darts.h"
#include "levels/Level35/Penalty.h"

void RegisterLevel35Types(engine::TypeRegistry& r) {
    Level35::GamePlay::Register(r);
    Level35::Ball::Register(r);
    Level35::GamePlayy::Register(r);
    Level35::Ballon::Register(r);
    Level35::Dart::Register(r);
    Level35::Clock::Register(r);
}
