#pragma once
// A flying coin: when it lands it shrinks, rings, and (the last of its group) pays the group.

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "toolkit/ToolkitHooks.h"

namespace engine {
class TypeRegistry;
}

class GoldFly : public engine::Script {
public:
    int valueGold = 0;
    CategoryGoldFly categoryGoldFly = CategoryGoldFly::coinHint;
    engine::Ref<engine::GameObject> root;
    bool endGold = false;

    void OnMoveComplete();
    void Delay();

    static void Register(engine::TypeRegistry& r);
};
