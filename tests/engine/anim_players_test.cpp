// Frame animation, the skeleton stand-in and cut-scenes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/CutscenePlayer.h"
#include "engine/anim/FrameAnimation.h"
#include "engine/anim/SkeletonAnimator.h"
#include "engine/assets/Sprite.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/ComponentAccess.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;
using Json = nlohmann::json;

namespace {

// A drawable this layer does not know, made reachable the way other layers do it.
class Badge : public Component {
public:
    Sprite* shown = nullptr;
    // The method that AddSpriteAccess<Badge>() builds on, letting FrameAnimation hand over sprites
    // without knowing the type.
    void SetSprite(Sprite* s) { shown = s; }
};

// Sprites named "f0", "f1" and so on. Each lives in its own allocation, so the references stay
// valid while the vector of owners grows.
struct Frames {
    std::vector<std::unique_ptr<Sprite>> owned;
    std::vector<Ref<Sprite>> refs;
    explicit Frames(int n) {
        for (int i = 0; i < n; ++i) {
            owned.push_back(std::make_unique<Sprite>("f" + std::to_string(i), 1, 1));
            refs.emplace_back(owned.back().get());
        }
    }
};

}  // namespace

// The same five steps with and without looping. Three frames at one per step make the looping run
// wrap once, while the other reaches its last frame in step 2 and has to stay there.
TEST(AnimFrameAnimation, ShowsFramesAtItsRateAndFinishesOnceWithoutLoop) {
    for (bool loop : {true, false}) {
        SCOPED_TRACE(loop ? "loop" : "once");
        World world;
        Frames frames(3);
        GameObject* go = world.CreateGameObject("Flag");
        // Kept inactive while the frames, rate and listener are set, because switching the object
        // on starts the animation at once.
        go->SetActive(false);
        auto* sr = go->AddComponent<SpriteRenderer>();
        auto* anim = go->AddComponent<FrameAnimation>();
        anim->frames = frames.refs;
        anim->frameRate = 8;  // one frame per world step of 1/8 s
        anim->loop = loop;
        int finished = 0;
        anim->onFinished.AddListener([&] { ++finished; });
        go->SetActive(true);
        EXPECT_EQ(sr->sprite.get(), frames.owned[0].get()) << "the first frame at once";

        std::vector<std::string> shown;
        for (int i = 0; i < 5; ++i) {
            world.Step(0.125);
            shown.push_back(sr->sprite->name);
        }
        if (loop) {
            EXPECT_EQ(shown, (std::vector<std::string>{"f1", "f2", "f0", "f1", "f2"}));
            EXPECT_TRUE(anim->isPlaying());
        } else {
            EXPECT_EQ(shown, (std::vector<std::string>{"f1", "f2", "f2", "f2", "f2"}));
            EXPECT_FALSE(anim->isPlaying());
        }
        // Several steps follow the end of the single run, so a count of 1 also shows that
        // finishing is not reported again. Looping never reports it.
        EXPECT_EQ(finished, loop ? 0 : 1);
    }
}

TEST(AnimFrameAnimation, DrivesAnyComponentWithSetSprite) {
    // Must come before the animation plays: it is what makes Badge known as something that can
    // show a sprite.
    AddSpriteAccess<Badge>();
    World world;
    Frames frames(2);
    GameObject* go = world.CreateGameObject("Badge");
    auto* badge = go->AddComponent<Badge>();
    auto* anim = go->AddComponent<FrameAnimation>();
    anim->frames = frames.refs;
    anim->frameRate = 8;
    // Called by hand because the object was active from the start, before the animation had any
    // frames.
    anim->Play();
    world.Step(0.125);
    EXPECT_EQ(badge->shown, frames.owned[1].get());

    LogCapture log;
    GameObject* bare = world.CreateGameObject("Bare");
    // Nothing on this object can show a sprite, so both calls to Play fail to find a target, yet
    // only the first may warn.
    auto* lost = bare->AddComponent<FrameAnimation>();
    lost->frames = frames.refs;
    lost->Play();
    lost->Play();
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u) << "said once";
}

TEST(AnimSkeleton, DurationsComeFromTheDataAndCompletionsFollowLoops) {
    World world;
    GameObject* go = world.CreateGameObject("Cat");
    auto* skel = go->AddComponent<SkeletonAnimator>();
    ASSERT_TRUE(skel->SetSkeletonData(
        Json{{"animations", Json::array({{{"name", "idle"}, {"duration", 0.5}},
                                         {{"name", "win"}, {"duration", 1}}})}}));
    EXPECT_FLOAT_EQ(skel->AnimationDuration("win"), 1);
    // An unknown name is answered with -1, which cannot be mistaken for a real length.
    EXPECT_FLOAT_EQ(skel->AnimationDuration("nope"), -1);

    struct Case {
        const char* name;
        const char* animation;
        bool loop;
        float entryScale, skeletonScale;
        int steps;
        int completions;
    };
    // Completions are the clip time passed divided by the duration, rounded down, and at most 1
    // without looping. Ten steps are 1.25 s, so idle at 0.5 s completes twice; seven steps are
    // 0.875 s, short of win's 1 s. A scale of 2 brings win to its end in four steps, and idle to 2
    // s and four completions in eight.
    std::vector<Case> cases = {
        {"idle loops every half second", "idle", true, 1, 1, 10, 2},
        {"win completes once", "win", false, 1, 1, 16, 1},
        {"win not yet", "win", false, 1, 1, 7, 0},
        {"entry time scale", "win", false, 2, 1, 4, 1},
        {"skeleton time scale", "idle", true, 1, 2, 8, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All rows share one skeleton, so its scale is set again every time. The entry scale needs
        // no such reset, since each SetAnimation gives an entry of its own.
        skel->timeScale = c.skeletonScale;
        int entryDone = 0, stateDone = 0;
        auto entry = skel->AnimationState().SetAnimation(0, c.animation, c.loop);
        ASSERT_TRUE(entry);
        entry->TimeScale = c.entryScale;
        entry->Complete += [&](SkeletonTrackEntry* e) {
            EXPECT_EQ(e, entry.get());
            ++entryDone;
        };
        // The handler of the row before holds a reference to that row's stateDone, which no longer
        // exists, so it must go before the next step is taken.
        skel->AnimationState().Complete.Clear();
        skel->AnimationState().Complete += [&](SkeletonTrackEntry*) { ++stateDone; };
        for (int i = 0; i < c.steps; ++i) world.Step(0.125);
        EXPECT_EQ(entryDone, c.completions);
        EXPECT_EQ(stateDone, c.completions);
        EXPECT_EQ(skel->AnimationName(), c.animation);
    }
}

// The object stays inactive while data, loop flag and name are set, so the first animation to
// start is the chosen one.
TEST(AnimSkeleton, StartingAnimationQueueAndUnknownNames) {
    World world;
    GameObject* go = world.CreateGameObject("Cat");
    go->SetActive(false);
    auto* skel = go->AddComponent<SkeletonAnimator>();
    ASSERT_TRUE(skel->SetSkeletonData(
        Json{{"animations", Json::array({{{"name", "idle"}, {"duration", 0.5}},
                                         {{"name", "jump"}, {"duration", 0.25}}})}}));
    // A looping jump would go round again; as a single run it ends after 0.25 s, two steps, and
    // makes way for the queued idle.
    skel->loop = false;
    skel->SetAnimationName("jump");
    go->SetActive(true);
    EXPECT_EQ(skel->AnimationName(), "jump");
    skel->AnimationState().AddAnimation(0, "idle", true);
    world.Step(0.125);
    EXPECT_EQ(skel->AnimationName(), "jump");
    world.Step(0.125);
    EXPECT_EQ(skel->AnimationName(), "idle") << "queued after the jump completed";

    LogCapture log;
    // A null entry is the sign of failure here, so callers have to check it before use. The
    // animation already playing goes on.
    EXPECT_EQ(skel->AnimationState().SetAnimation(0, "fly", true), nullptr);
    EXPECT_TRUE(log.Contains("fly"));
    EXPECT_EQ(skel->AnimationName(), "idle");
    EXPECT_FALSE(skel->SetSkeletonData(
        Json{{"animations", Json::array({{{"name", "a"}, {"duration", -1}}})}}));
}

// Steps a 2 s scene in quarter seconds and checks two tracks with different rules for what happens
// after the end.
TEST(AnimCutscene, TracksSwitchObjectsAtTheirTimesAndStopReportsOnce) {
    World world;
    GameObject* root = world.CreateGameObject("Scene");
    // The player starts when its object wakes, so the scene stays off until the tracks and the
    // listener are in place.
    root->SetActive(false);
    GameObject* hand = world.CreateGameObject("Hand", root->transform());
    GameObject* star = world.CreateGameObject("Star", root->transform());
    GameObject* deep = world.CreateGameObject("Deep", star->transform());
    // Off before the scene, so this is the state that "revert" has to bring back.
    hand->SetActive(false);
    auto* player = root->AddComponent<CutscenePlayer>();
    // Hand's second clip runs to 3, beyond the scene's duration of 2, so the scene ends while that
    // clip is still on. This makes the revert visible.
    ASSERT_TRUE(player->SetCutscene(Json{
        {"duration", 2},
        {"tracks",
         Json::array({
             {{"path", "Hand"},
              {"clips", Json::array({{{"start", 0.5}, {"end", 1}}, {{"start", 1.5}, {"end", 3}}})},
              {"after", "revert"}},
             {{"path", "Star/Deep"},
              {"clips", Json::array({{{"start", 0}, {"end", 0.75}}})},
              {"after", "active"}},
         })}}));
    EXPECT_FLOAT_EQ(player->duration(), 2);
    int stops = 0;
    player->stopped.AddListener([&] { ++stops; });
    root->SetActive(true);  // plays on awake
    EXPECT_EQ(player->state(), CutscenePlayState::Playing);

    struct Expect {
        int steps;  // quarter seconds before the check
        bool hand, deep;
    };
    // The rows fall at 0, 0.25, 0.5, 0.75, 1 and 1.5 s. A clip includes its start and excludes its
    // end: Hand is on at 0.5 and off at 1, and Deep is already off at 0.75.
    std::vector<Expect> table = {
        {0, false, true}, {1, false, true},  {1, true, true},
        {1, true, false}, {1, false, false}, {2, true, false},
    };
    for (const Expect& e : table) {
        for (int i = 0; i < e.steps; ++i) world.Step(0.25);
        SCOPED_TRACE(player->time());
        EXPECT_EQ(hand->activeSelf(), e.hand);
        EXPECT_EQ(deep->activeSelf(), e.deep);
    }
    world.Step(0.25);
    world.Step(0.25);  // 2.0: the end
    EXPECT_EQ(player->state(), CutscenePlayState::Stopped);
    EXPECT_EQ(stops, 1);
    EXPECT_FALSE(hand->activeSelf()) << "reverted to how it was before";
    EXPECT_TRUE(deep->activeSelf()) << "left on after the scene";
    // One more step after the end, to show that the stop is not reported a second time.
    world.Step(0.25);
    EXPECT_EQ(stops, 1);
}

TEST(AnimCutscene, PauseHoldsStopRewindsAndBadDocumentsAreRejected) {
    World world;
    GameObject* root = world.CreateGameObject("Scene");
    GameObject* hand = world.CreateGameObject("Hand", root->transform());
    auto* player = root->AddComponent<CutscenePlayer>();
    // No duration and no "after" are given, so the length comes from the clips and the object
    // keeps its last state.
    ASSERT_TRUE(player->SetCutscene(
        Json{{"tracks", Json::array({{{"path", "Hand"},
                                      {"clips", Json::array({{{"start", 1}, {"end", 2}}})}}})}}));
    EXPECT_FLOAT_EQ(player->duration(), 2) << "the last clip's end";
    player->Play();
    world.Step(0.25);
    world.Step(0.25);
    player->Pause();
    // This step passes while paused: the time stays at the 0.5 reached by the two before it. Hand,
    // which was created active, is off because its clip has not begun.
    world.Step(0.25);
    EXPECT_FLOAT_EQ(player->time(), 0.5f);
    EXPECT_FALSE(hand->activeSelf());
    player->Play();
    // Resumes from 0.5 and not from the start: three steps lead to 1.25, inside the clip from 1 to
    // 2. A fresh start would reach only 0.75 and leave Hand off.
    for (int i = 0; i < 3; ++i) world.Step(0.25);
    EXPECT_TRUE(hand->activeSelf());
    player->Stop();
    EXPECT_FLOAT_EQ(player->time(), 0);
    EXPECT_TRUE(hand->activeSelf()) << "left as the scene left it by default";

    LogCapture log;
    // Two separate mistakes, a clip that ends before it starts and an unknown word for "after".
    // Two errors are expected, so reading goes on past the first, and the document is still
    // refused as a whole.
    EXPECT_FALSE(player->SetCutscene(Json{
        {"tracks",
         Json::array({{{"path", "Hand"}, {"clips", Json::array({{{"start", 2}, {"end", 1}}})}},
                      {{"path", "Hand"}, {"after", "sometimes"}, {"clips", Json::array()}}})}}));
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    EXPECT_FLOAT_EQ(player->duration(), 2) << "the old cut-scene stays";
}
