#pragma once
// The axis kind of a bounded canvas drag.

namespace engine {
class TypeRegistry;
}

enum class EnumMove {
    MoveHorizontal,
    MoveHorizontalRight,
    MoveHorizontalLeft,
    MoveVetical,
    MoveVeticalUp,
    MoveVeticalDown,
    MoveAround
};

void RegisterEnumMove(engine::TypeRegistry& r);
