// Level41 played with real touches: the car turned and driven with held buttons, the car park
// scrolled at its edges, and the spaces that count as taken until every wheelchair has left.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiObject.h"
#include "levels/Level41/Level41.h"
#include "playthrough/LevelPlayFixture.h"
#include "toolkit/MoveTrigger.h"

namespace level_play {
namespace {

using engine::Vector3;
using nlohmann::json;

// MainPos budgets ------------------------------------------------------------------------------

struct BudgetCase {
    const char* name;
    int pictures;
    // The answers of the random draws in order: coin tosses (0 or 1) and car colours (1..5).
    std::vector<int> draws;
    // 'W' a wheelchair, 'C' a parked car, space by space.
    std::string kinds;
};

class MainPosBudgets : public ::testing::TestWithParam<BudgetCase> {};

TEST_P(MainPosBudgets, SpendsBothBudgetsThenFillsWithTheOtherKind) {
    const BudgetCase& c = GetParam();
    std::deque<int> draws(c.draws.begin(), c.draws.end());
    int numCars = 2, numXeLan = 2;
    std::string kinds;
    for (int i = 0; i < c.pictures; ++i) {
        const int index = Level41::MainPos::NextIndex(numCars, numXeLan, [&](int min, int max) {
            EXPECT_FALSE(draws.empty()) << "one draw too many at space " << i;
            if (draws.empty()) return min;
            const int v = draws.front();
            draws.pop_front();
            EXPECT_GE(v, min);
            EXPECT_LT(v, max);
            return v;
        });
        EXPECT_TRUE(index >= 0 && index <= 5) << index;
        kinds += index == 0 ? 'W' : 'C';
    }
    EXPECT_EQ(kinds, c.kinds);
    EXPECT_TRUE(draws.empty()) << draws.size() << " draws left over";
    EXPECT_GE(numCars, 0);
    EXPECT_GE(numXeLan, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Level41, MainPosBudgets,
    ::testing::Values(
        // While both last, each toss decides: 1 a wheelchair, 0 a car and its colour.
        BudgetCase{"BothLast", 2, {1, 0, 4}, "WC"},
        // The wheelchairs spent first: the rest are cars, a colour each and no toss.
        BudgetCase{"WheelchairsFirst", 5, {1, 1, 2, 3, 5}, "WWCCC"},
        // The cars spent first: the rest are wheelchairs, with no draw at all.
        BudgetCase{"CarsFirst", 5, {0, 1, 0, 5}, "CCWWW"},
        BudgetCase{"Mixed", 4, {0, 2, 1, 1, 3}, "CWWC"}),
    [](const auto& info) { return std::string(info.param.name); });

// The level -----------------------------------------------------------------------------------

class Level41Park : public LevelPlayTest {
protected:
    void SetUp() override {
        LevelPlayTest::SetUp();
        StartLevel(41);
        g().Frames(2);
        Bind();
    }

    // The level started again and played by its script from the start.
    void PlayScript(const std::string& kind) {
        StartAt(StoreLevelOfCanvasDev(41));
        ASSERT_TRUE(g().PlayFile(ScriptOf("Level41", kind))) << g().failure();
        Bind();
    }
    void Bind() {
        game = engine::Ref<Level41::GamePlay>(Get<Level41::GamePlay>("type:Level41.GamePlay"));
        car = engine::Ref<engine::GameObject>(Find("Park/Car"));
        ahead = engine::Ref<engine::GameObject>(Find("Park/Car/Ahead"));
        drive = engine::Ref<Level41::Button>(Get<Level41::Button>("name:Drive"));
        ASSERT_TRUE(game && car && ahead && drive);
    }

    Vector3 CarAt() { return car->transform()->position(); }
    float Step() { return Vector3::Distance(CarAt(), ahead->transform()->position()); }
    float CarAngle() { return car->transform()->localEulerAngles().z; }

    // Holds a control down for `seconds` with finger `finger`, then lifts it.
    void Hold(const std::string& control, double seconds, int finger = 0) {
        ASSERT_TRUE(g().Do({{"press", "name:" + control}, {"finger", finger}})) << g().failure();
        g().Wait(seconds);
        ASSERT_TRUE(g().Do({{"release", nullptr}, {"finger", finger}})) << g().failure();
    }
    // The pictures of the first screen that can be dragged, and the spaces under them.
    std::vector<int> Wheelchairs() {
        std::vector<int> out;
        for (int i = 1; i <= 4; ++i) {
            auto* drag = Get<MoveTrigger>("name:Pic" + std::to_string(i));
            if (drag && drag->enabled()) out.push_back(i);
        }
        return out;
    }
    Level41::TriggerElement* Space(int i) {
        return Get<Level41::TriggerElement>("name:Slot" + std::to_string(i));
    }
    void DragPicture(int pic, const json& to) {
        ASSERT_TRUE(g().Drag("name:Pic" + std::to_string(pic), to, 0.6)) << g().failure();
        g().Wait(0.2);
    }

    // Weak: a reload takes them away.
    engine::Ref<Level41::GamePlay> game;
    engine::Ref<engine::GameObject> car;
    engine::Ref<engine::GameObject> ahead;
    engine::Ref<Level41::Button> drive;
};

TEST_F(Level41Park, ReleasingTheDriveButtonStopsWithinOneStep) {
    const Vector3 start = CarAt();
    const float step = Step();
    ASSERT_GT(step, 0);
    Hold("Drive", 0.55);
    const Vector3 released = CarAt();
    EXPECT_GT(released.y - start.y, step) << "holding the button drove nowhere";
    g().Wait(1);
    EXPECT_LE(Vector3::Distance(CarAt(), released), step + 0.01f);
    EXPECT_FALSE(drive->isCanMove);
}

TEST_F(Level41Park, BothTurnButtonsHeldTurnOneWayOnly) {
    // The second finger lands on the other turn button, which takes no touches meanwhile.
    ASSERT_TRUE(g().Do({{"press", "name:TurnLeft"}, {"finger", 0}})) << g().failure();
    g().Wait(0.2);
    ASSERT_TRUE(g().Do({{"press", "name:TurnRight"}, {"finger", 1}})) << g().failure();
    g().Wait(0.5);
    ASSERT_TRUE(g().Do({{"release", nullptr}, {"finger", 1}})) << g().failure();
    ASSERT_TRUE(g().Do({{"release", nullptr}, {"finger", 0}})) << g().failure();
    g().Wait(0.3);
    const float angle = CarAngle();
    EXPECT_GT(angle, 30);
    EXPECT_LT(angle, 180);
    // Free again after the release.
    Hold("TurnRight", 0.5);
    g().Wait(0.3);
    EXPECT_LT(CarAngle(), angle - 20);
}

struct EdgeCase {
    const char* name;
    const char* turn;
    // Seconds the turn button is held: 90 or 180 degrees.
    double turnSeconds;
};

class Level41Edges : public Level41Park, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(Level41Edges, TheCarStaysOnTheScreen) {
    Hold(GetParam().turn, GetParam().turnSeconds);
    g().Wait(0.3);
    Hold("Drive", 4);
    g().Wait(0.3);
    const Vector3 at = CarAt();
    EXPECT_GE(at.x, -drive->bound.x - Step());
    EXPECT_GE(at.y, -drive->bound.y - Step());
    EXPECT_FALSE(game->isMovedRight);
    EXPECT_FALSE(game->isWin);
}

INSTANTIATE_TEST_SUITE_P(Level41, Level41Edges,
                         ::testing::Values(EdgeCase{"Left", "TurnLeft", 0.95},
                                           EdgeCase{"Bottom", "TurnLeft", 1.85}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Level41Park, TheRightEdgeScrollsWithInputBlocked) {
    auto* park = dynamic_cast<engine::RectTransform*>(Find("Park")->transform());
    ASSERT_NE(park, nullptr);
    const Vector3 local = car->transform()->localPosition();
    Hold("TurnRight", 0.85);
    g().Wait(0.3);
    ASSERT_TRUE(g().Do({{"press", "name:Drive"}, {"finger", 0}})) << g().failure();
    for (int i = 0; i < 600 && !game->isMovedRight; ++i) g().Frames(1);
    ASSERT_TRUE(game->isMovedRight) << "the car never reached the right edge";
    ASSERT_TRUE(g().Do({{"release", nullptr}, {"finger", 0}})) << g().failure();
    // Mid-scroll, a turn button takes no touch.
    g().Wait(0.5);
    const float angle = CarAngle();
    const Vector3 scenery = car->transform()->localPosition();
    Hold("TurnLeft", 0.5, 1);
    EXPECT_NEAR(CarAngle(), angle, 0.01f);
    g().Wait(1.5);
    EXPECT_NEAR(park->anchoredPosition().x, -1080, 1);
    // The car kept its place in the scenery and stopped where it met the edge.
    EXPECT_NEAR(car->transform()->localPosition().x, scenery.x, 0.5f);
    EXPECT_GT(scenery.x, local.x);
    // And the controls answer again.
    Hold("TurnLeft", 0.5);
    g().Wait(0.2);
    EXPECT_GT(std::fabs(CarAngle() - angle), 20);
}

TEST_F(Level41Park, ASpaceUnderTwoWheelchairsIsFreeOnlyWhenBothLeave) {
    const std::vector<int> chairs = Wheelchairs();
    ASSERT_GE(chairs.size(), 2u);
    const int a = chairs[0], b = chairs[1];
    Level41::TriggerElement* space = Space(a);
    ASSERT_NE(space, nullptr);
    EXPECT_TRUE(space->isTrigger);
    EXPECT_EQ(space->count, 1);
    // The second wheelchair joins the first; its own space is then free.
    DragPicture(b, "name:Slot" + std::to_string(a));
    EXPECT_EQ(space->count, 2);
    EXPECT_FALSE(Space(b)->isTrigger);
    // Off to the road sides, clear of every space; the one on top first.
    DragPicture(b, json::array({120, 990}));
    EXPECT_TRUE(space->isTrigger);
    EXPECT_EQ(space->count, 1);
    DragPicture(a, json::array({960, 990}));
    EXPECT_FALSE(space->isTrigger);
    EXPECT_EQ(space->count, 0);
}

TEST_F(Level41Park, ASpaceNothingCoveredCountsTaken) {
    for (int i = 1; i <= 4; ++i) {
        auto* drag = Get<MoveTrigger>("name:Pic" + std::to_string(i));
        ASSERT_NE(drag, nullptr);
        if (drag->enabled()) continue;
        // A parked car is only a picture: no collider counts it, and its space stays taken.
        EXPECT_FALSE(Get<engine::BoxCollider2D>("name:Pic" + std::to_string(i))->enabled());
        EXPECT_TRUE(Space(i)->isTrigger);
        EXPECT_EQ(Space(i)->count, 0);
    }
}

TEST_F(Level41Park, ABoxTaggedObjectThatIsNoSpaceIsLoggedAndSkipped) {
    const int chair = Wheelchairs().at(0);
    engine::GameObject* pic = Find("name:Pic" + std::to_string(chair));
    engine::GameObject* stray = engine::CreateUiObject("Kerb", pic->transform()->parent());
    stray->tag = "Box";
    stray->transform()->SetPosition(pic->transform()->position());
    auto* box = stray->AddComponent<engine::BoxCollider2D>();
    box->SetSize({150, 150});
    box->SetIsTrigger(true);
    g().Wait(0.2);
    EXPECT_TRUE(g().Logged("Kerb is no parking space"));
    stray->SetActive(false);
    g().Wait(0.2);
    EXPECT_TRUE(Space(chair)->isTrigger);
}

TEST_F(Level41Park, TheDriveButtonIsDeadOnceASpaceIsReached) {
    PlayScript("lose");
    EXPECT_TRUE(game->isWin);
    EXPECT_TRUE(game->isBackgroundMoving);
    const Vector3 at = CarAt();
    drive->MoveCar(ahead->transform());
    g().Frames(12);
    ASSERT_TRUE(car) << "the level went before the check";
    EXPECT_NEAR(Vector3::Distance(CarAt(), at), 0, 0.01f);
    EXPECT_EQ(g().Count("win"), 0);
    // The level comes back whole, the old car's steps gone with it.
    ASSERT_TRUE(g().WaitFor("reload", 5));
    ASSERT_TRUE(g().WaitFor("level", 5));
    g().Frames(3);
    auto* fresh = Get<Level41::GamePlay>("type:Level41.GamePlay");
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(fresh->isWin);
}

TEST_F(Level41Park, TheWinningScriptWinsOnce) {
    PlayScript("win");
    g().Wait(1);
    EXPECT_EQ(g().Count("win"), 1);
    EXPECT_EQ(g().Count("lose"), 0);
    EXPECT_EQ(g().Count("reload"), 0);
}

}  // namespace
}  // namespace level_play
