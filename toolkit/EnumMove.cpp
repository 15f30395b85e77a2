/*
 * Registers the drag kinds by name; the numbers are written by hand and must follow the enumerator
 * order, from MoveHorizontal at 0 to MoveAround at 6.
 */
#include "toolkit/EnumMove.h"

#include "engine/data/TypeRegistry.h"

void RegisterEnumMove(engine::TypeRegistry& r) {
    r.Enum<EnumMove>("EnumMove", {{"MoveHorizontal", 0},
                                  {"MoveHorizontalRight", 1},
                                  {"MoveHorizontalLeft", 2},
                                  {"MoveVetical", 3},
                                  {"MoveVeticalUp", 4},
                                  {"MoveVeticalDown", 5},
                                  {"MoveAround", 6}});
}
