#pragma once
// Hands the level's texts to the shell on the first frame.

#include <string>

#include "engine/core/Script.h"

namespace engine {
class TypeRegistry;
}

namespace Level8 {

class GamePlay : public engine::Script {
public:
    std::string winText;
    std::string tipText;

    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override;
};

}  // namespace Level8
