#pragma once
// A one-off mark (a tick or a cross) that removes its object once its animation has played.

#include "engine/core/Script.h"

namespace engine {
class TypeRegistry;
}

class XVKey : public engine::Script {
public:
    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override;
};
