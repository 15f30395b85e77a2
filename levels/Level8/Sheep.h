#pragma once
// The sheep that turns black: once only, its picture takes the black sprite and the level is won.

#include "engine/assets/Sprite.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "levels/Level8/CheckWin.h"

namespace engine {
class TypeRegistry;
}

namespace Level8 {

class Sheep : public engine::Script, public ICheckWin {
public:
    engine::Ref<engine::Sprite> spriteBlack;
    bool _isWin = false;

    // Bound in the level object.
    void CheckWin() override;

    static void Register(engine::TypeRegistry& r);
};

}  // namespace Level8
