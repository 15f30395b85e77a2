#pragma once
// What the toolkit asks of systems that live elsewhere and may not exist yet. Each owner sets
// its hook when it wakes and clears it when it goes; an empty hook means the system is absent
// and the toolkit goes on without it.

#include <functional>

namespace engine {
class GameObject;
}

// What a flying coin pays for; it decides what closes after the coin lands.
enum class CategoryGoldFly {
    coinHint,
    claim_video_reward,
    coinEndGame,
    coinLikeDislike,
    coinDailyReward,
    coinExtraBonus,
};

struct ToolkitHooks {
    // Sets `categoryGoldFly`, `root` (only when one is given), `endGold` and `valueGold` on the
    // `GoldFly` component of a new flying coin.
    static inline std::function<void(engine::GameObject* coin, CategoryGoldFly categoryGoldFly,
                                     engine::GameObject* root, bool endGold, int valueGold)>
        goldFlySetUp;

    // Drops every hook; tests start from absent systems.
    static void Clear() { goldFlySetUp = nullptr; }
};
