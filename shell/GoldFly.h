#pragma once
// A flying coin: when it lands it shrinks, rings, and (the last of its group) pays the group.

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"

// What a flying coin pays for; it decides what closes after the coin lands.
enum class CategoryGoldFly {
    coinHint,
    claim_video_reward,
    coinEndGame,
    coinLikeDislike,
    coinDailyReward,
    coinExtraBonus,
};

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
    // Fills in the new coin's flight: category, root (only when one is given), end and value.
    static void SetUp(engine::GameObject* coin, CategoryGoldFly category, engine::GameObject* root,
                      bool endGold, int valueGold);

    static void Register(engine::TypeRegistry& r);
};
