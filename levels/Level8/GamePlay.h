#pragma once
// Hands the level's texts to the shell on the first frame.

#include <string>

#include "engine/core/Script.h"
#include "levels/TextsGamePlay.h"

namespace engine {
class TypeRegistry;
}

namespace Level8 {

class GamePlay : public level_end::TextsGamePlay {
public:
    static void Register(engine::TypeRegistry& r);
};

}  // namespace Level8
