// Korvane levels 65 and 66 played with real strokes: the curtain cut through to catch the cake
// thief, whose window mask must show the whole view at the end, and the dusty lamp whose genie
// comes out at the thickest moment of a smoke puff that belongs to the play scene and so may
// outlive the level.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "levels/Korvane/Level65/GamePlay.h"
#include "levels/Korvane/Level66/GamePlay.h"
#include "playthrough/LevelPlayFixture.h"
#include "shell/LevelManager.h"
#include "toolkit/DragObject.h"
#include "toolkit/MonoUtils.h"

namespace level_play {
namespace {

// The lines of a level's play script between its first line (which waits for the level, already
// shown) and, with `withEnd` false, its last (the expectation).
bool PlayScript(testing_support::GameHarness& game, const std::string& level,
                const std::string& kind, bool withEnd = true) {
    std::ifstream in(ScriptOf(level, kind));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(line);
    if (lines.size() < 2) return false;
    std::stringstream rest;
    for (size_t i = 1; i + (withEnd ? 0 : 1) < lines.size(); ++i) rest << lines[i] << "\n";
    return game.Play(rest);
}

// One stroke of `tool` through every check point of `cover` still standing, the finger 1.5 below
// each as a player's is below the tool: the stroke that finishes what an earlier one left.
bool StrokeTheRest(testing_support::GameHarness& game, const std::string& tool,
                   const std::string& cover) {
    engine::GameObject* checks = game.Find(cover + "/Checks");
    if (!checks) return false;
    nlohmann::json points = nlohmann::json::array({tool});
    for (int i = 0; i < checks->transform()->childCount(); ++i) {
        engine::GameObject* p = checks->transform()->GetChild(i)->gameObject();
        if (p->activeSelf())
            points.push_back({{"at", cover + "/Checks/" + p->name}, {"world", {0, -1.5}}});
    }
    return game.Do({{"stroke", points}, {"duration", 0.08 * static_cast<double>(points.size())}});
}

// The tool back where the level put it, at its home scale.
bool AtHome(DragObject* tool) {
    return tool && (tool->transform()->position() - tool->PosBegin()).magnitude() < 1e-3f &&
           (tool->transform()->localScale() - tool->startScale).magnitude() < 1e-3f;
}

// Level65 ------------------------------------------------------------------------------------

class KorvaneLevel65Play : public LevelPlayTest {
protected:
    void SetUp() override {
        LevelPlayTest::SetUp();
        StartKorvaneLevel(65);
        mask = Get<engine::SpriteMask>("WindowMask");
        ASSERT_NE(mask, nullptr);
    }
    std::vector<engine::SpriteRenderer*> ViewRenderers() {
        engine::GameObject* view = Find("View");
        return view ? view->GetComponentsInChildren<engine::SpriteRenderer>(true)
                    : std::vector<engine::SpriteRenderer*>{};
    }
    engine::SpriteMask* mask = nullptr;
};

TEST_F(KorvaneLevel65Play, TheViewShowsOnlyThroughTheCutsUntilTheCurtainIsCutThrough) {
    const auto view = ViewRenderers();
    ASSERT_FALSE(view.empty());
    for (engine::SpriteRenderer* r : view) {
        SCOPED_TRACE(r->gameObject()->name);
        EXPECT_EQ(r->maskInteraction, engine::SpriteMaskInteraction::VisibleInsideMask);
    }
    ASSERT_TRUE(PlayScript(g(), "Korvane/Level65", "lose")) << g().failure();
    EXPECT_FALSE(mask->enabled()) << "a part of the curtain cut leaves the window mask off";
    EXPECT_TRUE(AtHome(Get<DragObject>("Scissors")));
    EXPECT_TRUE(Shown("Curtain"));
    EXPECT_NE(Find("Surface"), nullptr);

    ASSERT_TRUE(StrokeTheRest(g(), "Scissors", "Curtain")) << g().failure();
    ASSERT_TRUE(g().WaitFor("win", 5));
    EXPECT_TRUE(mask->enabled());
    EXPECT_FALSE(Shown("Curtain"));
    EXPECT_EQ(Find("Surface"), nullptr);
    // The window mask takes in every piece of the view, so nothing of the answer stays hidden.
    const engine::Bounds m = mask->bounds();
    for (engine::SpriteRenderer* r : view) {
        SCOPED_TRACE(r->gameObject()->name);
        const engine::Bounds b = r->bounds();
        EXPECT_TRUE(m.Contains({b.min().x, b.min().y, m.center.z}));
        EXPECT_TRUE(m.Contains({b.max().x, b.max().y, m.center.z}));
    }
    g().Wait(3);
    EXPECT_EQ(g().Count("win"), 1) << "the ending wins once";
}

// Level66 ------------------------------------------------------------------------------------

class KorvaneLevel66Play : public LevelPlayTest {
protected:
    void SetUp() override {
        LevelPlayTest::SetUp();
        StartKorvaneLevel(66);
        play = levelRoot()->GetComponent<Korvane::Level66::GamePlay>();
        ASSERT_NE(play, nullptr);
        ASSERT_NE(MonoUtils::instance.get(), nullptr);
    }
    // The smoke puff on screen, if any.
    engine::GameObject* Smoke() {
        for (const auto& e : MonoUtils::instance->objEffects)
            if (e && e->activeInHierarchy()) return e.get();
        return nullptr;
    }
    // The smoke's clip time.
    float SmokeTime(engine::GameObject* smoke) {
        auto info = smoke->GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo(0);
        return info.normalizedTime * info.length;
    }
    // Steps until the smoke shows (at most `seconds`).
    engine::GameObject* WaitForSmoke(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60) && !Smoke(); ++i) g().Frames(1);
        return Smoke();
    }
    bool Swapped() { return !Shown("Dust") && Shown("Genie") && Shown("Sparkles"); }
    Korvane::Level66::GamePlay* play = nullptr;
};

TEST_F(KorvaneLevel66Play, TheLampWakesOnlyOnceTheDustIsGoneAndPuffsItsSmokeAtTheSpout) {
    ASSERT_NE(play->animator.get(), nullptr);
    EXPECT_FALSE(play->animator->enabled());
    ASSERT_TRUE(PlayScript(g(), "Korvane/Level66", "lose")) << g().failure();
    g().Wait(1);
    EXPECT_FALSE(play->animator->enabled()) << "dust left on the lamp: it sleeps on";
    EXPECT_TRUE(AtHome(Get<DragObject>("Glove")));
    EXPECT_FALSE(Shown("Glow"));
    EXPECT_EQ(Smoke(), nullptr);

    ASSERT_TRUE(StrokeTheRest(g(), "Glove", "Dust")) << g().failure();
    engine::GameObject* smoke = WaitForSmoke(2);
    ASSERT_NE(smoke, nullptr) << "the lamp's animation never called WinGame";
    EXPECT_TRUE(play->animator->enabled());
    EXPECT_TRUE(Shown("Glow"));
    const engine::Vector3 at = Find("SmokePoint")->transform()->position();
    EXPECT_LT((smoke->transform()->position() - at).magnitude(), 1e-3f);
    EXPECT_EQ(g().Count("win"), 0) << "the genie comes out while the tick shows";
}

TEST_F(KorvaneLevel66Play, TheGenieTakesTheDustsPlaceAtTheSmokesKeyFrame) {
    ASSERT_TRUE(PlayScript(g(), "Korvane/Level66", "win", /*withEnd=*/false)) << g().failure();
    engine::GameObject* smoke = WaitForSmoke(2);
    ASSERT_NE(smoke, nullptr);
    const float keyFrame = 0.4f;  // CallbackEffectSmoke on the play scene's smoke
    float before = -1, after = -1;
    for (int i = 0; i < 120 && after < 0; ++i) {
        const float t = SmokeTime(smoke);
        if (Swapped()) {
            after = t;
        } else {
            EXPECT_TRUE(Shown("Dust"));
            EXPECT_FALSE(Shown("Genie"));
            EXPECT_FALSE(Shown("Sparkles"));
            before = t;
        }
        g().Frames(1);
    }
    ASSERT_GE(after, 0) << "the swap never came";
    EXPECT_LT(before, keyFrame + 1e-3f);
    EXPECT_GE(after, keyFrame - 1e-3f);

    ASSERT_TRUE(g().WaitFor("win", 3));
    EXPECT_EQ(g().Count("win"), 1);
    EXPECT_TRUE(Swapped());
    EXPECT_EQ(Smoke(), nullptr) << "the puff is over";
}

TEST_F(KorvaneLevel66Play, ASmokeKeyFrameAfterAReloadLeavesTheFreshLevelAlone) {
    ASSERT_TRUE(PlayScript(g(), "Korvane/Level66", "win", /*withEnd=*/false)) << g().failure();
    engine::GameObject* smoke = WaitForSmoke(2);
    ASSERT_NE(smoke, nullptr);
    ASSERT_LT(SmokeTime(smoke), 0.3f);
    ASSERT_FALSE(Swapped());
    engine::Ref<engine::GameObject> oldLevel(levelRoot());

    LevelManager::Instance->LoadCurrentLevel(true);
    for (int i = 0; i < 30 && (oldLevel || levelRoot() == nullptr); ++i) g().Frames(1);
    ASSERT_FALSE(oldLevel) << "the old level is gone before the key frame";
    ASSERT_NE(levelRoot(), nullptr);
    ASSERT_NE(Smoke(), nullptr) << "the play scene's smoke plays on";

    g().Wait(1);  // past the smoke's key frame and its end
    EXPECT_EQ(Smoke(), nullptr);
    EXPECT_TRUE(Shown("Dust")) << "the fresh level keeps its dust";
    EXPECT_FALSE(Shown("Genie"));
    EXPECT_FALSE(Shown("Sparkles"));
    auto* fresh = levelRoot()->GetComponent<Korvane::Level66::GamePlay>();
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(fresh->animator->enabled());

    // The fresh level still plays to its own genie.
    ASSERT_TRUE(PlayScript(g(), "Korvane/Level66", "win")) << g().failure();
    EXPECT_TRUE(Swapped());
}

TEST_F(KorvaneLevel66Play, WithoutThePlaySceneSmokeTheGenieComesAtOnce) {
    engine::Ref<MonoUtils> saved = MonoUtils::instance;
    MonoUtils::instance = nullptr;
    play->WinGame();
    MonoUtils::instance = saved;
    EXPECT_TRUE(Swapped());
    EXPECT_EQ(Smoke(), nullptr);
}

}  // namespace
}  // namespace level_play
