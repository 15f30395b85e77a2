// The Korvane scratch levels played with real touches: the tool pressed and rubbed over the
// cover, the ending of each level as a table (when the shell's win comes, what it shows, hides,
// destroys, unmasks and starts), and the touches the surface must ignore.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Script.h"
#include "engine/core/Transform.h"
#include "engine/data/Resources.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "levels/Korvane/KorvaneFrame.h"
#include "playthrough/LevelPlayFixture.h"
#include "playthrough/ScratchPlayFixture.h"
#include "shell/GameManager.h"
#include "shell/LevelCommon.h"
#include "shell/LevelManager.h"
#include "shell/MainController.h"
#include "toolkit/DragObject.h"
#include "toolkit/Scratch.h"
#include "ui/Dialog.h"
#include "ui/DialogController.h"

namespace level_play {
namespace {

using json = nlohmann::json;

// What a level's ending leaves, by paths under the level root.
struct Ending {
    int dev;
    double winAfter;  // seconds from the step that clears the cover to the shell's win
    std::vector<const char*> shown;
    std::vector<const char*> hidden;
    std::vector<const char*> destroyed;
    std::vector<const char*> unmasked;   // sprite renderers drawn everywhere now
    std::vector<const char*> animators;  // enabled by the ending ("" is the level's root)
    std::vector<std::pair<const char*, const char*>> sprites;  // renderer, its new sprite
};

const Ending kEndings[] = {
    {12,
     1.9,
     {"Girl/InLove", "Girl/Sparkles", "Man/Hero"},
     {"Girl/Doubtful", "Girl/Question", "Man/ShyFace"},
     {"Surface", "Coat"},
     {},
     {},
     {{"Heart", "kv12_heart_red"}}},
    {25, 1.9, {"Ghost"}, {"Door"}, {"Surface"}, {}, {}, {}},
    {34,
     1.9,
     {"Girl/Smitten", "Hearts"},
     {"Girl/Bored", "Girl/Sigh", "Newspaper"},
     {"Surface"},
     {"Prince"},
     {},
     {}},
    {35, 1.9, {"Girl/Happy"}, {"Grime", "Girl/Sad"}, {"Surface"}, {}, {}, {}},
    {37, 1.9, {"Tank/Octopus"}, {}, {"Surface"}, {}, {"Tank"}, {}},
    {38, 1.4, {"Sky/Ufo"}, {}, {"Surface"}, {}, {"Sky"}, {}},
    {42, 1.9, {"Painting/Cat"}, {"Bg1"}, {"Surface"}, {}, {}, {}},
    {43, 1.9, {"Man_2", "Bakery/Gai"}, {"Kinh", "Man_1"}, {"Surface"}, {"Bakery/Gai"}, {}, {}},
    {46, 1.9, {}, {"Frost"}, {"Surface"}, {}, {}, {}},
    {47, 1.9, {}, {"Mud"}, {"Surface"}, {}, {}, {}},
    {50,
     1.9,
     {"Cheering"},
     {"Family/Dad", "Family/Girl1", "Family/Girl2"},
     {"Surface"},
     {"Card/Money", "Card/Money/BillLeft", "Card/Money/BillRight", "Card/Money/Gold"},
     {"Card/Money"},
     {}},
    {52, 1.9, {}, {}, {"Surface"}, {}, {"Dig"}, {}},
    {65, 1.9, {}, {"Curtain"}, {"Surface"}, {}, {}, {}},
    {66, 1.9, {"Genie", "Sparkles"}, {"Dust"}, {"Surface"}, {}, {""}, {}},
};

// A driver stand-in that counts its handler's calls.
struct HitCounter : engine::Script {
    static inline int hits = 0;
    void Hit(int) { ++hits; }
};

class KorvaneScratch : public ScratchLevelTest {
protected:
    void Start(int dev) {
        StartKorvaneLevel(dev);
        TakeSurface();
    }
    engine::Animator* AnimatorAt(const std::string& path) {
        return path.empty() ? levelRoot()->GetComponent<engine::Animator>()
                            : Get<engine::Animator>(path);
    }
    size_t Stamps() const {
        return surface && surface->transParent ? surface->transParent->childCount() : 0;
    }

    // What the ending left: the table row's shown, hidden, gone, unmasked, running and re-drawn.
    void ExpectEnding(const Ending& e) {
        for (const char* path : e.shown) EXPECT_TRUE(Shown(path)) << path << " is shown";
        for (const char* path : e.hidden) {
            engine::Transform* t = levelRoot()->transform()->Find(path);
            ASSERT_NE(t, nullptr) << path;
            EXPECT_FALSE(t->gameObject()->activeSelf()) << path << " is hidden";
        }
        for (const char* path : e.destroyed)
            EXPECT_EQ(levelRoot()->transform()->Find(path), nullptr) << path << " is gone";
        for (const char* path : e.unmasked) {
            auto* r = Get<engine::SpriteRenderer>(path);
            ASSERT_NE(r, nullptr) << path;
            EXPECT_EQ(r->maskInteraction, engine::SpriteMaskInteraction::None) << path;
        }
        for (const char* path : e.animators) {
            auto* a = AnimatorAt(path);
            ASSERT_NE(a, nullptr) << path;
            EXPECT_TRUE(a->enabled()) << path << "'s animator runs";
        }
        for (const auto& [path, sprite] : e.sprites) {
            auto* r = Get<engine::SpriteRenderer>(path);
            ASSERT_NE(r, nullptr) << path;
            ASSERT_NE(r->sprite.get(), nullptr) << path;
            EXPECT_EQ(r->sprite->name, sprite) << path;
        }
    }
    // The level's driver, the one "Korvane.LevelN.GamePlay" of its root.
    engine::Script* Driver() {
        for (auto* script : levelRoot()->GetComponents<engine::Script>())
            if (std::string(script->TypeName()).find(".GamePlay") != std::string::npos)
                return script;
        return nullptr;
    }

    // The surface goes with the ending: a handle reads as none after it.
};

class KorvaneEnding : public KorvaneScratch, public ::testing::WithParamInterface<Ending> {};

TEST_P(KorvaneEnding, TheLastCheckPointEndsTheLevelAndTheShellWinsOnTime) {
    const Ending& e = GetParam();
    Start(e.dev);
    const size_t n = surface->objsBoxCheck.size();
    // All but the last point: nothing ends, the tool is home again and still takes touches.
    ASSERT_TRUE(Rub(0, n - 1)) << g().failure();
    g().Wait(0.3);
    ASSERT_EQ(ChecksLeft(), 1u);
    EXPECT_GT(Stamps(), 0u);
    EXPECT_TRUE(tool->Interactable());
    EXPECT_LT((tool->transform()->position() - tool->PosBegin()).magnitude(), 1e-3f);

    // The last point, reached in one finger step.
    ASSERT_TRUE(Rub(n - 1, n, /*hold=*/true)) << g().failure();
    const double solved = engine::Time::timeAsDouble();
    EXPECT_FALSE(tool->Interactable()) << "input is blocked from the solving step";
    // Rubbing on after the cover is gone ends nothing a second time.
    for (int i = 0; i < 3; ++i) {
        g().Do({{"touches", json::array({{{"at", PathOf(tool->transform())},
                                          {"offset", json::array({10 * i, 0})}}})},
                {"phase", "moved"}});
    }
    g().Do({{"release", nullptr}});
    g().Wait(0.3);
    EXPECT_EQ(Ticks(), 1) << "one tick";
    ASSERT_TRUE(g().WaitFor("win", 4));
    double won = -1;
    for (const auto& ev : g().events())
        if (ev.name == "win") won = ev.t;
    EXPECT_NEAR(won - solved, e.winAfter, 1.5 / 60) << "the shell's win, a frame either way";
    g().Wait(1);
    EXPECT_EQ(g().Count("win"), 1);

    ExpectEnding(e);
}

TEST_P(KorvaneEnding, TheEndingsAnimatorsWaitForIt) {
    const Ending& e = GetParam();
    Start(e.dev);
    for (const char* path : e.animators) {
        auto* a = AnimatorAt(path);
        ASSERT_NE(a, nullptr) << path;
        EXPECT_FALSE(a->enabled()) << path << " waits for the ending";
    }
}

// A tool pressed at the very corner of its picture and let go off the cover comes home: the
// surface holds the whole tool, so the stroke that springs it back begins with the press.
TEST_P(KorvaneEnding, AToolPressedAtItsEdgeAndDroppedElsewhereComesHome) {
    Start(GetParam().dev);
    auto* box = tool->GetComponent<engine::Collider2D>();
    ASSERT_NE(box, nullptr);
    const engine::Rect b = box->bounds();
    const engine::Vector3 at = tool->transform()->position();
    for (const float side : {-1.0f, 1.0f}) {
        SCOPED_TRACE(side < 0 ? "lower left corner" : "upper right corner");
        const json corner = {
            {"at", PathOf(tool->transform())},
            {"world", json::array({side * (b.width / 2 - 0.05f), side * (b.height / 2 - 0.05f)})}};
        // Off to the side of the screen, clear of the cover.
        const json away = {{"at", PathOf(tool->transform())},
                           {"world", json::array({-side * 1.2f, 0.4f})}};
        ASSERT_TRUE(g().Do({{"drag", corner}, {"to", away}, {"duration", 0.4}})) << g().failure();
        g().Frames(2);
        EXPECT_LT((tool->transform()->position() - at).magnitude(), 1e-3f);
        EXPECT_LT((tool->transform()->localScale() - tool->startScale).magnitude(), 1e-3f);
    }
    EXPECT_EQ(g().Count("win"), 0);
}

// The surface and the tool outlive a driver taken off its level (its handlers hold it weakly):
// the cover is rubbed clear, and nothing ends, wins or blocks.
TEST_P(KorvaneEnding, ADriverThatIsGoneEndsNothing) {
    Start(GetParam().dev);
    engine::Script* driver = Driver();
    ASSERT_NE(driver, nullptr);
    engine::Destroy(driver);
    g().Frames(1);
    ASSERT_TRUE(Rub(0, surface->objsBoxCheck.size())) << g().failure();
    g().Wait(3);
    EXPECT_EQ(ChecksLeft(), 0u) << "the surface rubbed the whole cover";
    EXPECT_TRUE(surface) << "no ending destroyed the surface";
    EXPECT_EQ(g().Count("win"), 0);
    EXPECT_EQ(Ticks(), 0);
    EXPECT_TRUE(tool->Interactable()) << "no ending blocked input";
}

std::string EndingName(const ::testing::TestParamInfo<Ending>& info) {
    return "Level" + std::to_string(info.param.dev);
}

INSTANTIATE_TEST_SUITE_P(Korvane, KorvaneEnding, ::testing::ValuesIn(kEndings), EndingName);

// The guarded levels without the shell's game manager or its end of level: the ending's
// pictures change as ever, and no tick, win or input block follows.
struct Unguarded {
    int dev;
    bool gameManager;  // true: the game manager is missing; false: the end of level
};

class KorvaneWithoutTheShell : public KorvaneScratch,
                               public ::testing::WithParamInterface<Unguarded> {};

TEST_P(KorvaneWithoutTheShell, TheEndingPlaysAndNoWinFollows) {
    const Unguarded u = GetParam();
    const Ending* row = nullptr;
    for (const Ending& e : kEndings)
        if (e.dev == u.dev) row = &e;
    ASSERT_NE(row, nullptr);
    Start(u.dev);
    const engine::Ref<GameManager> manager = GameManager::Instance;
    const engine::Ref<LevelCommon> common = LevelCommon::levelCommon;
    ASSERT_TRUE(manager && common);
    if (u.gameManager)
        GameManager::Instance = nullptr;
    else
        LevelCommon::levelCommon = nullptr;
    const bool rubbed = Rub(0, surface->objsBoxCheck.size());
    g().Wait(3);
    const int wins = g().Count("win");
    const bool open = tool->Interactable();
    GameManager::Instance = manager;
    LevelCommon::levelCommon = common;

    ASSERT_TRUE(rubbed) << g().failure();
    EXPECT_FALSE(surface) << "the ending ran once";
    ExpectEnding(*row);
    EXPECT_EQ(wins, 0);
    EXPECT_EQ(Ticks(), 0);
    EXPECT_TRUE(open) << "no win, so input stays open";
}

INSTANTIATE_TEST_SUITE_P(Korvane, KorvaneWithoutTheShell,
                         ::testing::Values(Unguarded{35, true}, Unguarded{35, false},
                                           Unguarded{42, true}, Unguarded{42, false},
                                           Unguarded{47, true}, Unguarded{47, false}),
                         [](const auto& info) {
                             return "Level" + std::to_string(info.param.dev) +
                                    (info.param.gameManager ? "NoGameManager" : "NoEndOfLevel");
                         });

// Touches the surface must not take, on the barest level of the family.
TEST_F(KorvaneScratch, TouchesOffTheSurfaceByASecondFingerOrUnderADialogScratchNothing) {
    struct Case {
        const char* what;
        std::vector<json> steps;
        bool dialog = false;
    };
    const auto rubFrom = [this](const json& start, int finger) {
        json points = json::array({start});
        for (size_t i = 0; i < 6; ++i) points.push_back(Under(surface->objsBoxCheck[i].get()));
        return json{{"stroke", points}, {"duration", 0.6}, {"finger", finger}};
    };
    Start(25);
    const std::vector<Case> cases = {
        // Pressed above the door, on the wall: the surface holds only the door and the tool.
        {"a press off the surface", {rubFrom(json::array({540, 560}), 0)}},
        // A first finger resting on the wall, the second one rubbing from the tool.
        {"a second finger",
         {{{"press", json::array({540, 560})}},
          rubFrom(PathOf(tool->transform()), 1),
          {{"release", nullptr}}}},
        {"a stroke under an open dialog", {rubFrom(PathOf(tool->transform()), 0)}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start(25);
        if (c.dialog) {
            ASSERT_NE(DialogController::instance.get(), nullptr);
            DialogController::instance->ShowDialog(DialogType::PassLevel, DialogShow::STACK);
            g().Wait(0.5);
            ASSERT_TRUE(DialogController::instance->IsDialogShowing());
        }
        for (const json& step : c.steps) ASSERT_TRUE(g().Do(step)) << g().failure();
        g().Wait(0.3);
        EXPECT_EQ(Stamps(), 0u);
        EXPECT_EQ(ChecksLeft(), surface->objsBoxCheck.size());
        EXPECT_LT((tool->transform()->position() - tool->PosBegin()).magnitude(), 1e-3f);
    }
}

// The driver's handlers replace whatever the fields it wires held before it started (this level
// wires the surface's completion and the tool's release).
TEST_F(KorvaneScratch, AHandlerSetBeforeTheDriverStartsIsReplaced) {
    Start(25);
    engine::GameObject* shown = levelRoot();
    engine::Transform* holder = shown->transform()->parent();
    auto* original = engine::Resources::Load("LevelDataNew/Level25");
    ASSERT_NE(original, nullptr);
    engine::Destroy(shown);
    engine::GameObject* copy = engine::Instantiate(original, holder);
    LevelManager::Instance->levelGameObj = copy;
    int stale = 0;
    auto* copied = copy->GetComponentsInChildren<Scratch>()[0];
    copied->onCompleteScratch = [&stale](Scratch*) { ++stale; };
    copied->dragObject->onEndDrag.Set([&stale](DragObject*) { ++stale; });
    g().Frames(2);
    surface = copied;
    tool = copied->dragObject.get();
    ASSERT_TRUE(Rub(0, 3)) << g().failure();
    g().Wait(0.2);
    EXPECT_LT((tool->transform()->position() - tool->PosBegin()).magnitude(), 1e-3f)
        << "the driver's release handler sprang the tool back";
    ASSERT_TRUE(Rub(3, copied->objsBoxCheck.size())) << g().failure();
    EXPECT_FALSE(surface) << "the driver's ending took the surface";
    ASSERT_TRUE(g().WaitFor("win", 4));
    EXPECT_EQ(stale, 0);
}

// What the frame gives every driver: steps and handlers that die with it, and the guarded win.
TEST_F(KorvaneScratch, DelayedStepsAndHandlersOfADriverThatIsGoneDoNothing) {
    Start(25);
    HitCounter::hits = 0;
    auto* driver = levelRoot()->GetComponent<engine::Script>();
    ASSERT_NE(driver, nullptr);
    int ran = 0;
    engine::Transform* filedUnder = LevelCommon::levelCommon->transform();  // outlives the level
    Korvane::DelayCall(driver, filedUnder, 0.2f, [&ran] { ++ran; });
    Korvane::DelayCall(LevelCommon::levelCommon.get(), filedUnder, 0.2f, [&ran] { ran += 10; });
    auto* counter = levelRoot()->AddComponent<HitCounter>();
    auto handler = Korvane::Handler(counter, &HitCounter::Hit);
    handler(1);
    EXPECT_EQ(HitCounter::hits, 1);
    LevelManager::Instance->LoadCurrentLevel(true);  // the level object goes at once
    ASSERT_TRUE(g().WaitFor("level", 5));
    g().Wait(0.5);
    EXPECT_EQ(ran, 10) << "only the step of an owner still there ran";
    handler(1);  // its driver went with the level: nothing is reached
    EXPECT_EQ(HitCounter::hits, 1);
    EXPECT_FALSE(g().Logged("MissingReference"));
}

TEST_F(KorvaneScratch, AGuardedWinWithoutTheGameManagerShowsNothing) {
    Start(25);
    engine::Ref<GameManager> manager = GameManager::Instance;
    GameManager::Instance = nullptr;
    const bool won = Korvane::GuardedWin();
    GameManager::Instance = manager;
    EXPECT_FALSE(won);
    g().Wait(2.5);
    EXPECT_EQ(Ticks(), 0);
    EXPECT_EQ(g().Count("win"), 0);
    EXPECT_TRUE(tool->Interactable()) << "no block either";
    EXPECT_TRUE(Korvane::GuardedWin());
    EXPECT_FALSE(tool->Interactable());
    ASSERT_TRUE(g().WaitFor("win", 3));
}

}  // namespace
}  // namespace level_play
