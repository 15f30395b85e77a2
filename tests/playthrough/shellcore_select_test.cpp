// The level-select scene after the play scene has gone, the hint button, and the coin counter.
#include <gtest/gtest.h>

#include "base/CUtils.h"
#include "base/Prefs.h"
#include "engine/ui/Text.h"
#include "services/ConfigController.h"
#include "shell/HintController.h"
#include "shell/LevelSelect.h"
#include "shell/ShellCoreFixture.h"
#include "shell/StockDialogs.h"
#include "ui/ShowHidePanel.h"

namespace shellcore_test {
namespace {

// Exercises the level list, the hint button and the coin counter on the running game, mixing real
// taps with direct calls on the controllers. StartAt stores the current and the unlocked level
// separately, so a test can replay a level below the highest one reached. The list tests then
// leave the play scene for the level-select scene and read the menu's buttons there, while the
// others stay in the play scene and watch the log, the stored values and the labels.
class SelectAndStocksTest : public ShellCoreTest {
protected:
    void StartAt(int current, int unlocked) {
        Start([current, unlocked] {
            Prefs::SetCurrentLevel(current);
            Prefs::SetUnlockedLevel(unlocked);
        });
        g().Wait(0.1);
    }
};

TEST_F(SelectAndStocksTest, LevelSelectBuildsEveryStoreLevelWithItsLockAfterThePlaySceneIsGone) {
    StartAt(3, 5);
    ASSERT_TRUE(g().Tap("name:BtnLevels")) << g().failure();
    g().Wait(0.3);
    ASSERT_EQ(g().world().GetActiveScene().buildIndex, 2);
    // With no LevelManager left, a button cannot hand its level to a running play scene and has to
    // bring that scene up first.
    EXPECT_FALSE(LevelManager::Instance);
    auto* menu = g().world().FindObjectOfType<LevelMenuControl>();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->levelButtons.size(), 219u);
    // Index i is store level i + 1. With level 5 as the highest unlocked, levels 1 to 4 are open
    // (0), level 5 is marked as current (1) and level 6 onwards is locked (2).
    const int want[] = {0, 0, 0, 0, 1, 2, 2};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(menu->levelButtons[static_cast<size_t>(i)]->state, want[i]) << i + 1;
    EXPECT_EQ(menu->levelButtons[218]->state, 2);
    EXPECT_TRUE(menu->levelButtons[5]->lockImage->gameObject()->activeSelf());
    EXPECT_TRUE(menu->levelButtons[4]->currentImage->gameObject()->activeSelf());
    EXPECT_EQ(menu->chen_trc_coming_soon->transform()->parent(), menu->levelButtonParent.get());

    // Index 5 is level 6, one past the unlocked 5, so the press only logs and the stored level
    // stays 3.
    menu->levelButtons[5]->LoadLevel();
    EXPECT_TRUE(g().Logged("This level: 6 isn't unlocked"));
    EXPECT_EQ(Prefs::currentLevel(), 3);

    // Level 2 lies below the unlocked 5: replaying it changes the level being played but must not
    // lower the progress.
    menu->levelButtons[1]->LoadLevel();
    ASSERT_TRUE(g().WaitFor("level"));
    EXPECT_EQ(LastLoadedStore(), 2);
    EXPECT_EQ(Prefs::unlockedLevel(), 5);
    // Store level 2 is a world-space level: it sits in the world and fills the title bar.
    EXPECT_EQ(levels().levelGameObj->transform()->parent(), main().levelHolderNotCanvas.get());
    g().Frames(2);
    EXPECT_TRUE(Shown("name:TitleWorldSpace"));
    EXPECT_EQ(main().txtTitleWorldSpace->text(), "Fixture world: find the cat");
    EXPECT_EQ(main().txtLvWorldSpace->text(), "Level 2");
    EXPECT_EQ(levels().tipText, "The cat");
}

TEST_F(SelectAndStocksTest, TheLevelListOpensScrolledToTheLevelBeingPlayed) {
    struct Case {
        int current;
        bool scrolled;
    };
    for (Case c : {Case{3, false}, Case{43, true}}) {
        SCOPED_TRACE(c.current);
        StartAt(c.current, c.current);
        ASSERT_TRUE(g().Tap("name:BtnLevels")) << g().failure();
        g().Wait(0.3);
        auto* menu = g().world().FindObjectOfType<LevelMenuControl>();
        ASSERT_NE(menu, nullptr);
        const float y = menu->levelButtonParent->anchoredPosition().y;
        if (c.scrolled) {
            // The expected offset uses the live view height and grid, so it follows a change of
            // layout. The check for above 0 keeps a zero result from passing as a scroll. The 43
            // is the level of the one scrolled row, so another such row needs its own number here.
            EXPECT_FLOAT_EQ(y, ShowHidePanel::LevelListY(43, menu->rectScrollView->rect().height,
                                                         *menu->gridLayout));
            EXPECT_GT(y, 0);
        } else {
            EXPECT_EQ(y, 0);
        }
        EXPECT_TRUE(g().Logged("Current _ Level : " + std::to_string(c.current)));
    }
}

TEST_F(SelectAndStocksTest, AllDoneOpensEveryButtonAndMarksNone) {
    // 220 is one past the last of the 219 levels, so no button matches it as the current one and
    // all of them count as passed.
    StartAt(219, 220);
    main().OnSelectLevelClick();
    g().Wait(0.3);
    auto* menu = g().world().FindObjectOfType<LevelMenuControl>();
    ASSERT_NE(menu, nullptr);
    for (auto& b : menu->levelButtons) EXPECT_EQ(b->state, 0) << b->level;
}

TEST_F(SelectAndStocksTest, HintOpensFreeOnceUnlockedAndNeverUnderTheRatePrompt) {
    StartAt(4, 4);
    EXPECT_EQ(levels().tipText, "Still the star");
    // The blocked click has to come first: once the allowed click has logged its line, the absence
    // of that line could no longer be checked.
    main()._rateDialog->SetActive(true);
    main().OnClickHint();
    EXPECT_FALSE(g().Logged("[ADS] ResetReward"));
    main()._rateDialog->SetActive(false);
    main().OnClickHint();
    EXPECT_TRUE(g().Logged("[ADS] ResetReward")) << "no hint yet: the button asks for a video";
    EXPECT_EQ(ConfigController::instance->VideoRewardType(), VideoRewardType::HINT_GAME);
    main().ShowHint();
    EXPECT_TRUE(levels().isShowHint);
    EXPECT_TRUE(ConfigController::instance->UserUseHintInThisLevel());
    EXPECT_EQ(CUtils::GetLevelStartUseHint(), "4");
    // The expected day is a literal, so this relies on the game running on a fixed clock and not
    // the machine's.
    EXPECT_EQ(CUtils::GetDaysStartUseHint(), "27/12/2026");
    // Moves to another level so that a second recording would show up as 9 in place of 4.
    Prefs::SetCurrentLevel(9);
    main().ShowHint();
    EXPECT_EQ(CUtils::GetLevelStartUseHint(), "4") << "the first use is recorded once";

    engine::GameObject* go = engine::GameObject::Create("HintDialog");
    auto* text = go->AddComponent<engine::Text>();
    // The label is wired in before the next frame, by the end of which the dialog must have filled
    // it with the level's tip.
    go->AddComponent<HintDialog>()->textHint = text;
    g().Frames(1);
    EXPECT_EQ(text->text(), "Still the star");
}

TEST_F(SelectAndStocksTest, CoinCounterShowsSpendingAtOnceAndCountsArrivalsUp) {
    StartAt(4, 4);
    auto* counter = g().world().FindObjectOfType<CurrencyBallance>();
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->textGold->text(), "15");
    EXPECT_TRUE(CurrencyController::DebitBalance(15));
    // No frame runs between the debit and this check, so the counter must change within the call
    // itself.
    EXPECT_EQ(counter->textGold->text(), "0");
    EXPECT_FALSE(CurrencyController::DebitBalance(1));
    CurrencyController::CreditBalance(100);
    // The count from 0 to 100 must still be under way after 0.1 s and finished by 0.3 s.
    g().Wait(0.1);
    int midway = std::stoi(counter->textGold->text());
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, 100);
    g().Wait(0.2);
    EXPECT_EQ(counter->textGold->text(), "100");
    g().Wait(0.5);
    EXPECT_EQ(counter->imageGold->transform()->localScale(), engine::Vector3(1, 1, 1));
}

}  // namespace
}  // namespace shellcore_test
