#pragma once
// The riddle is wired in the level object from shared parts; this only hands over its texts.

#include <string>

#include "engine/core/Script.h"

namespace engine {
class TypeRegistry;
}

namespace Level10 {

class GamePlay : public engine::Script {
public:
    std::string winText;
    std::string tipText;

    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override;
};

}  // namespace Level10
