#pragma once
// The riddle is wired in the level object from shared parts; this only hands over its texts.

#include <string>

#include "engine/core/Script.h"
#include "levels/TextsGamePlay.h"

namespace engine {
class TypeRegistry;
}

namespace Level10 {

class GamePlay : public level_end::TextsGamePlay {
public:
    static void Register(engine::TypeRegistry& r);
};

}  // namespace Level10
