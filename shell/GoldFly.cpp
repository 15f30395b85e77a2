/*
 * Finishes a coin's flight. SetUp stores the flight's data on the coin, OnMoveComplete shrinks and
 * destroys it on landing, and Delay closes the dialog behind it. Only a coin with endGold set
 * credits valueGold and schedules Delay, so a group is paid once when one of its coins carries the
 * flag.
 */
#include "shell/GoldFly.h"

#include "base/Sound.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/tween/PathTween.h"
#include "shell/HintController.h"
#include "shell/ShellDialogs.h"
#include "ui/GrantDialogs.h"

void GoldFly::OnMoveComplete() {
    engine::PathTween::ScaleToZero(transform(), 0.15f);
    if (Sound::instance) Sound::instance->Play(Sound::Others::CoinMove, 1);
    if (endGold) {
        CurrencyController::CreditBalance(valueGold);
        // Delay is called by its string name, which is also registered below; rename both
        // together.
        Invoke("Delay", 0.15f);
    }
    // The 0.2 s wait outlasts the 0.15 s shrink and the 0.15 s Delay; destroying sooner would cut
    // both off.
    engine::Destroy(gameObject(), 0.2f);
}

void GoldFly::Delay() {
    if (categoryGoldFly == CategoryGoldFly::coinExtraBonus && BonusRewarDialog::Instance) {
        if (BonusRewarDialog::Instance->canvasBg)
            BonusRewarDialog::Instance->canvasBg->overrideSorting = false;
        BonusRewarDialog::Instance->Close();
    }
    // An extra bonus can pass through both steps: its own dialog first, then the one showing. A
    // daily reward leaves its dialog open.
    if (categoryGoldFly != CategoryGoldFly::coinDailyReward && ShellDialogs::HasController() &&
        ShellDialogs::IsDialogShowing())
        ShellDialogs::CloseCurrentDialog();
}

void GoldFly::Register(engine::TypeRegistry& r) {
    r.Enum<CategoryGoldFly>("CategoryGoldFly", {{"coinHint", 0},
                                                {"claim_video_reward", 1},
                                                {"coinEndGame", 2},
                                                {"coinLikeDislike", 3},
                                                {"coinDailyReward", 4},
                                                {"coinExtraBonus", 5}});
    r.Add<GoldFly>("GoldFly")
        .Field("valueGold", &GoldFly::valueGold)
        .Field("categoryGoldFly", &GoldFly::categoryGoldFly)
        .Field("root", &GoldFly::root)
        .Field("endGold", &GoldFly::endGold)
        .Method("OnMoveComplete", &GoldFly::OnMoveComplete)
        .Method("Delay", &GoldFly::Delay);
}

void GoldFly::SetUp(engine::GameObject* coin, CategoryGoldFly category, engine::GameObject* root,
                    bool endGold, int valueGold) {
    GoldFly* fly = coin ? coin->GetComponent<GoldFly>() : nullptr;
    if (!fly) return;
    fly->categoryGoldFly = category;
    // A null root leaves the coin's existing one in place.
    if (root) fly->root = root;
    fly->endGold = endGold;
    fly->valueGold = valueGold;
}
