/*
 * Drives small interface effects through a simulated game and checks what would be on screen at
 * chosen moments: cycling frames and texts, scale pops and pulses, tap ripples, a self-removing
 * mark, a scene cover and key-driven spawners. Fixtures build the objects, mostly switched off so
 * that fields are filled in before the component wakes, and tests then switch them on and step
 * time with Wait or Frames. Checks sit between two expected changes, or on both sides of one, so a
 * frame of rounding does not decide the result. Objects that may vanish are watched through
 * engine::Ref.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "UiFixture.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Sprite.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObject.h"
#include "ui/AnimImage.h"
#include "ui/CommingSoonAnim.h"
#include "ui/EffectScene.h"
#include "ui/MouseClickAnimation.h"
#include "ui/ScaleAnims.h"
#include "ui/TestSpawners.h"
#include "ui/XVKey.h"

namespace ui_test {
namespace {

// Builds a component on an object that is off, so its fields are set before it switches on.
template <class T, class Setup>
T* MakeOff(engine::GameObject* go, Setup setup) {
    // The order matters: a component added to an active object would wake with its default fields.
    // The object is returned still off, so the caller decides when the effect starts.
    go->SetActive(false);
    T* c = go->AddComponent<T>();
    setup(*c);
    return c;
}

// ---- Frame animations ----

class UiAnimFrames : public UiFixture {
protected:
    // Frames are 10, 20 and 30 pixels square, so a change of frame also shows up as a change of
    // size.
    void SetUp() override {
        UiFixture::SetUp();
        for (int i = 0; i < 3; ++i)
            sprites.push_back(std::make_unique<engine::Sprite>("f" + std::to_string(i),
                                                               10 * (i + 1), 10 * (i + 1)));
    }

    // Each call with an image repoints the fixture's image at the newest object, which is the one
    // Shown() then reads. The 100 by 50 shape is deliberately not square, unlike the frames, so a
    // resize to a frame is visible.
    template <class T>
    T* MakeAnim(bool withImage = true) {
        auto* go = engine::CreateUiObject("Anim");
        if (withImage) {
            image = go->AddComponent<engine::Image>();
            engine::RectOf(go)->SetSizeDelta({100, 50});
        }
        return MakeOff<T>(go, [&](T& a) {
            for (auto& s : sprites) a.frameSpr.emplace_back(s.get());
        });
    }

    // The index of the frame on screen, -1 for none of them.
    int Shown() const {
        // Frames are compared by address, not by name or size. The image must have been made by
        // MakeAnim first, as it is dereferenced without a check.
        for (size_t i = 0; i < sprites.size(); ++i)
            if (image->sprite.get() == sprites[i].get()) return static_cast<int>(i);
        return -1;
    }

    // Owns the frames. The animations get plain pointers into it, so it must not be emptied while
    // one is running.
    std::vector<std::unique_ptr<engine::Sprite>> sprites;
    engine::Image* image = nullptr;
};

TEST_F(UiAnimFrames, ShowsEachFrameForItsTimeAndWrapsAround) {
    auto* anim = MakeAnim<AnimImage>();
    anim->gameObject()->SetActive(true);
    EXPECT_EQ(Shown(), 0);  // at once on switch-on
    // Midway through each 0.2 s slot: frames 0, 1, 2, then 0 again from 0.6 s.
    const std::vector<int> expected = {0, 1, 2, 0, 1};
    // Shifts the samples to mid-slot: 0.1, 0.3, 0.5, 0.7 and 0.9 s. At 0.7 s three slots of 0.2 s
    // have passed, so frame 0 is due again.
    Wait(0.1);
    for (size_t slot = 0; slot < expected.size(); ++slot) {
        EXPECT_EQ(Shown(), expected[slot]) << "slot " << slot;
        Wait(0.2);
    }
}

TEST_F(UiAnimFrames, SwitchingBackOnStartsAgainAtTheFirstFrame) {
    auto* anim = MakeAnim<AnimImage>();
    anim->gameObject()->SetActive(true);
    Wait(0.3);
    ASSERT_EQ(Shown(), 1);
    anim->gameObject()->SetActive(false);
    // Long enough for five changes at 0.2 s, so a timer that kept running while off would show
    // here.
    Wait(1);
    EXPECT_EQ(Shown(), 1);  // no frames change while it is off
    anim->gameObject()->SetActive(true);
    EXPECT_EQ(Shown(), 0);
    // Frame 0 must get a full slot again. The checks at 0.1 s and 0.3 s after the restart would
    // catch a timer that carried on from where the first run stopped.
    Wait(0.1);
    EXPECT_EQ(Shown(), 0);
    Wait(0.2);
    EXPECT_EQ(Shown(), 1);
}

TEST_F(UiAnimFrames, OnlyAnimImageSizesTheImageToEachFrame) {
    struct Case {
        const char* name;
        bool fitsFrame;
    };
    for (Case c : {Case{"AnimImage", true}, Case{"AnimImg2", false}}) {
        SCOPED_TRACE(c.name);
        // AnimImg2 is handled through an AnimImage pointer, so both kinds run the same steps and
        // differ only in whether they touch the size.
        AnimImage* anim = c.fitsFrame ? MakeAnim<AnimImage>() : MakeAnim<AnimImg2>();
        anim->gameObject()->SetActive(true);
        auto* rect = engine::RectOf(anim->gameObject());
        // Copied before the wait, because the rectangle may change with the next frame.
        const engine::Vector2 first = rect->sizeDelta();
        Wait(0.3);
        const engine::Vector2 second = rect->sizeDelta();
        if (c.fitsFrame) {
            EXPECT_FLOAT_EQ(first.x, first.y);  // square frames, the 100x50 shape is gone
            // Frame 1 is 20 pixels wide and frame 0 is 10, so the ratio is 2 whatever scale lies
            // between pixels and interface units.
            EXPECT_FLOAT_EQ(second.x, 2 * first.x);
        } else {
            EXPECT_FLOAT_EQ(first.x, 100);
            EXPECT_FLOAT_EQ(second.y, 50);
        }
    }
}

TEST_F(UiAnimFrames, WithoutImageItSaysSoAndWithoutFramesItStaysStill) {
    auto* noImage = MakeAnim<AnimImage>(false);
    noImage->gameObject()->SetActive(true);
    EXPECT_TRUE(game->Logged("Image is null"));
    EXPECT_FALSE(noImage->IsInvoking());
    noImage->ChangeFrame();  // called by name with nothing to show on: no harm

    // This second object has its own image, and the fixture's image now points there.
    auto* noFrames = MakeAnim<AnimImage>();
    noFrames->frameSpr.clear();
    engine::Sprite still("still", 5, 5);
    image->SetSprite(&still);
    noFrames->gameObject()->SetActive(true);
    // Two frame changes would fall due in this time, at 0.2 s and 0.4 s.
    Wait(0.5);
    EXPECT_EQ(image->sprite.get(), &still);
    EXPECT_FALSE(noFrames->IsInvoking());
}

TEST_F(UiAnimFrames, FrameTimeOfZeroKeepsTheFirstFrame) {
    auto* anim = MakeAnim<AnimImage>();
    // Zero gives no usable repeat interval. The first frame must still appear on switch-on, but no
    // repeating call may be left behind.
    anim->time = 0;
    anim->gameObject()->SetActive(true);
    Wait(0.5);
    EXPECT_EQ(Shown(), 0);
    EXPECT_FALSE(anim->IsInvoking());
    EXPECT_TRUE(game->Logged("is not above 0"));
}

TEST_F(UiAnimFrames, FramesRemovedWhileRunningStartOverInsteadOfReadingPastTheEnd) {
    auto* anim = MakeAnim<AnimImage>();
    anim->gameObject()->SetActive(true);
    Wait(0.3);  // frame 1 on screen, frame 2 next
    // Two frames remain, at indexes 0 and 1, while the change due at 0.4 s was heading for index
    // 2. It has to fall back to 0, which the check at 0.5 s sees.
    anim->frameSpr.pop_back();
    Wait(0.2);
    EXPECT_EQ(Shown(), 0);
}

// ---- Cycling text ----

class UiAnimComingSoon : public UiFixture {
protected:
    // Without a text component the fixture's text stays null, so such a test must not read it.
    CommingSoonAnim* Make(bool withText = true) {
        auto* go = engine::CreateUiObject("Soon");
        if (withText) text = go->AddComponent<engine::Text>();
        return MakeOff<CommingSoonAnim>(go, [](CommingSoonAnim& a) { a.strs = {"A", "B", "C"}; });
    }
    engine::Text* text = nullptr;
};

// Unlike the frame animations, the text cycle keeps its place while off: after B, switching on
// shows C at once instead of A, and the next step wraps to A.
TEST_F(UiAnimComingSoon, SwitchedOffOnTheSecondTextResumesWithTheThird) {
    auto* anim = Make();
    anim->gameObject()->SetActive(true);
    EXPECT_EQ(text->text(), "A");
    Wait(0.3);
    EXPECT_EQ(text->text(), "B");
    anim->gameObject()->SetActive(false);
    Wait(1);
    EXPECT_EQ(text->text(), "B");
    anim->gameObject()->SetActive(true);
    EXPECT_EQ(text->text(), "C");
    Wait(0.3);
    EXPECT_EQ(text->text(), "A");
}

TEST_F(UiAnimComingSoon, WithoutTextItWarnsAndRunsNothing) {
    auto* anim = Make(false);
    anim->gameObject()->SetActive(true);
    // Covers at least one text change, given that A has become B within 0.3 s in the test above.
    Wait(0.5);
    EXPECT_FALSE(anim->IsInvoking());
    EXPECT_TRUE(game->Logged("no text"));
}

// ---- Scale animations ----

class UiAnimScale : public UiFixture {};

TEST_F(UiAnimScale, PopInWaitsGrowsAndSettlesEachTimeItIsSwitchedOn) {
    auto* go = engine::GameObject::Create("Pop");
    // These times put the start of growth at 0.5 s, the peak of 1.5 at 0.7 s and the settled scale
    // of 1 at 1.0 s after switch-on.
    MakeOff<ScaleAnimNoLoop>(go, [](ScaleAnimNoLoop& a) {
        a.startTime = 0.5f;
        a.scaleBigTime = 0.2f;
        a.scaleSmallTime = 0.3f;
        a.maxScale = 1.5f;
    });
    auto scale = [&] { return go->transform()->localScale().x; };
    // The second round proves that the scale and the delay are both reset by switching on, not
    // just set up once at creation.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        go->SetActive(true);
        EXPECT_FLOAT_EQ(scale(), 0);
        Wait(0.45);
        EXPECT_FLOAT_EQ(scale(), 0);  // still waiting
        float largest = 0;
        // The peak is a passing moment, so the loop looks at the scale after every frame and keeps
        // the largest. The tolerance below allows for no frame landing exactly on it.
        for (int f = 0; f < 30; ++f) {
            Frames(1);
            largest = std::max(largest, scale());
        }
        EXPECT_NEAR(largest, 1.5f, 0.02f);
        Wait(0.3);
        EXPECT_FLOAT_EQ(scale(), 1);
        EXPECT_FLOAT_EQ(go->transform()->localScale().y, 1);
        // Switched off and on again, it pops in from nothing once more.
        go->SetActive(false);
    }
}

TEST_F(UiAnimScale, PulseShrinksByFromThenSwingsToToAndBack) {
    auto* go = engine::GameObject::Create("Pulse");
    // A scale other than 1 shows that the pulse starts from the object's own scale: the first
    // check expects 1.6, which is 0.8 of 2.
    go->transform()->SetLocalScale({2, 2, 2});
    go->AddComponent<ScaleUpAndDown>();
    Frames(1);
    auto scale = [&] { return go->transform()->localScale().x; };
    EXPECT_NEAR(scale(), 1.6f, 0.02f);
    // One leg from 1.6 to 1.2 takes 0.5 s, so the halfway value is (1.6 + 1.2) / 2 = 1.4. A whole
    // swing there and back takes 1 s, which puts the last check at the low end of the second
    // swing.
    Wait(0.25);
    EXPECT_NEAR(scale(), 1.4f, 0.03f);  // linear: halfway
    Wait(0.25);
    EXPECT_NEAR(scale(), 1.2f, 0.02f);
    Wait(0.5);
    EXPECT_NEAR(scale(), 1.6f, 0.02f);  // back where it started, and on again
    Wait(0.5);
    EXPECT_NEAR(scale(), 1.2f, 0.02f);
}

// ---- Touch ripple ----

class UiAnimRipple : public UiFixture {
protected:
    // The camera exists before the ripples are switched on, and the ring is assigned while they
    // are still off. The ring serves as a pattern to copy and stays off itself.
    void SetUp() override {
        UiFixture::SetUp();
        auto* camGo = engine::GameObject::Create("Main Camera");
        camGo->tag = "MainCamera";
        camGo->transform()->SetPosition({0, 0, -10});
        camGo->AddComponent<engine::Camera>();
        ring = engine::CreateUiObject("Ring");
        ring->AddComponent<engine::Image>();
        ring->SetActive(false);
        auto* go = engine::GameObject::Create("Ripples");
        ripples = MakeOff<MouseClickAnimation>(go, [&](MouseClickAnimation& m) {
            m.circleToAnim = ring->GetComponent<engine::Image>();
        });
        go->SetActive(true);
    }

    // The pattern ring is not a child of the ripples object, so the child count is exactly the
    // number of copies, whether playing or waiting in the pool.
    int Copies() const { return ripples->transform()->childCount(); }
    engine::GameObject* Copy(int i) const {
        return ripples->transform()->GetChild(i)->gameObject();
    }

    engine::GameObject* ring = nullptr;
    MouseClickAnimation* ripples = nullptr;
};

TEST_F(UiAnimRipple, TapPlaysARippleWhereTheFingerIs) {
    // Pixels from the top-left: a quarter in from the right, a quarter down.
    ASSERT_TRUE(game->Tap(nlohmann::json::array({810, 480})));
    ASSERT_EQ(Copies(), 1);
    auto* copy = Copy(0);
    EXPECT_TRUE(copy->activeSelf());
    // The tap is measured from the top-left of a 1080 by 1920 screen with its centre at (540,
    // 960). That gives (810 - 540) / 192 = 1.40625 across and (960 - 480) / 192 = 2.5 up, as
    // pixels count downwards and world y upwards. The ring lies at z 0, not at the camera's -10.
    const engine::Vector3 at = copy->transform()->position();
    EXPECT_NEAR(at.x, 1.40625f, 0.01f);  // 270 px right of centre at 192 px a unit
    EXPECT_NEAR(at.y, 2.5f, 0.01f);
    EXPECT_FLOAT_EQ(at.z, 0);
    Wait(0.4);
    auto* img = copy->GetComponent<engine::Image>();
    EXPECT_GT(copy->transform()->localScale().x, 1.75f);  // out-sine: past half the growth
    EXPECT_LT(img->color().a, 1);
    // By 0.8 s the ripple is over: full size, fully faded, switched off and handed to the pool
    // rather than destroyed.
    Wait(0.4);
    EXPECT_FLOAT_EQ(copy->transform()->localScale().x, MouseClickAnimation::kRippleScale);
    EXPECT_FLOAT_EQ(img->color().a, 0);
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_EQ(ripples->circlePool.size(), 1u);
}

TEST_F(UiAnimRipple, FiveQuickRipplesMakeFiveRingsAndLaterOnesReuseThem) {
    for (int i = 0; i < 5; ++i) {
        ripples->ScaleOut({static_cast<float>(i), 0, 3});
        // The fifth ripple starts 0.4 s after the first, which is still playing, so no ring is
        // free for reuse and each call has to make a copy.
        Wait(0.1);
    }
    EXPECT_EQ(Copies(), 5);
    EXPECT_TRUE(ripples->circlePool.empty());
    // The last ripple began 0.1 s before this wait, so this is enough for all five to finish.
    Wait(0.8);
    EXPECT_EQ(ripples->circlePool.size(), 5u);
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(Copy(i)->activeSelf());

    // The most recently finished ring comes back first, reset to a fresh ripple.
    engine::Image* last = ripples->circlePool.back().get();
    // The pointer to the last ring was taken before this call, because the call removes that entry
    // from the pool.
    ripples->ScaleOut({7, 8, 9});
    EXPECT_EQ(Copies(), 5);
    EXPECT_EQ(ripples->circlePool.size(), 4u);
    EXPECT_TRUE(last->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(last->transform()->localScale().x, 0);
    EXPECT_FLOAT_EQ(last->color().a, 1);
    // x and y come from the caller, but z is set to 0 rather than 9.
    EXPECT_EQ(last->transform()->position(), engine::Vector3(7, 8, 0));
    Wait(0.8);
    EXPECT_EQ(ripples->circlePool.size(), 5u);
}

TEST_F(UiAnimRipple, SwitchedOffTapsShowNothing) {
    // Tapping while off must not create a ring at all. The same tap after switching back on shows
    // that the position itself was a valid one.
    ripples->ShowClickAnimation(false);
    game->Tap(nlohmann::json::array({540, 960}));
    EXPECT_EQ(Copies(), 0);
    ripples->ShowClickAnimation(true);
    game->Tap(nlohmann::json::array({540, 960}));
    EXPECT_EQ(Copies(), 1);
}

TEST_F(UiAnimRipple, PooledRingDestroyedElsewhereIsSkippedAndGoneOwnerIsNoHarm) {
    ripples->ScaleOut({0, 0, 0});
    ripples->ScaleOut({1, 0, 0});
    Wait(0.8);
    ASSERT_EQ(ripples->circlePool.size(), 2u);
    // The end of the pool is handed out first, so this kills exactly the entry the next ripple
    // would take. The immediate form makes it dead before that call, with no frame in between.
    engine::DestroyImmediate(ripples->circlePool.back()->gameObject());
    ripples->ScaleOut({2, 0, 0});
    EXPECT_EQ(Copies(), 1);  // the live pooled ring, no new copy
    EXPECT_TRUE(ripples->circlePool.empty());

    // The ripple's owner goes while its ring is still growing.
    auto* live = Copy(0);
    // Detached so that the ring does not go along with the owner's object. The ring's animation
    // must then reach its end, switching the ring off, without the component that started it.
    live->transform()->SetParent(nullptr);
    engine::Destroy(ripples);
    Wait(0.8);
    EXPECT_FALSE(live->activeSelf());
}

// ---- Self-removing mark ----

class UiAnimXVKey : public UiFixture {};

TEST_F(UiAnimXVKey, RemovesItsObjectWhenTheAnimationHasPlayed) {
    auto* go = engine::GameObject::Create("Tick");
    // The controller has to be in place before the mark wakes, so that there is a playing state of
    // 0.5 s whose end it can wait for.
    go->SetActive(false);
    auto* animator = go->AddComponent<engine::Animator>();
    ASSERT_TRUE(animator->SetController(nlohmann::json::parse(R"({
        "defaultState": "Pop",
        "states": [{"name": "Pop", "length": 0.5, "loop": false}]})")));
    go->AddComponent<XVKey>();
    go->SetActive(true);
    // The Ref turns false once the object is destroyed, whereas the plain pointer could not be
    // tested then. The checks at 0.4 s and 0.6 s lie on either side of the 0.5 s animation.
    engine::Ref<engine::GameObject> tick(go);
    Wait(0.4);
    EXPECT_TRUE(tick);
    Wait(0.2);
    EXPECT_FALSE(tick);
}

TEST_F(UiAnimXVKey, WithoutAnimatorItGoesAtOnce) {
    engine::Ref<engine::GameObject> tick(engine::GameObject::Create("Cross"));
    tick->AddComponent<XVKey>();
    Frames(2);
    EXPECT_FALSE(tick);
    EXPECT_TRUE(game->Logged("no animator"));
}

// ---- Scene cover ----

class UiAnimEffectScene : public UiFixture {
protected:
    // Registers scenes S0 up to count - 1 and enters S0 at once. A count of 5 is the smallest that
    // has an index 4. The counter is captured by value because each builder runs after the loop
    // has moved on.
    void BuildScenes(int count) {
        std::vector<engine::SceneEntry> scenes;
        for (int i = 0; i < count; ++i)
            scenes.push_back({"S" + std::to_string(i),
                              [i] { engine::GameObject::Create("InScene" + std::to_string(i)); }});
        game->world().SetBuildList(std::move(scenes));
        game->world().LoadSceneNow(0);
    }
    // The group is added before the cover, and one frame runs so that the cover has started before
    // the test uses it. A cover that is not persistent belongs to scene 0 and goes with it.
    EffectScene* MakeCover(bool persistent) {
        auto* go = engine::CreateUiObject("Cover");
        if (persistent) engine::DontDestroyOnLoad(go);
        group = go->AddComponent<engine::CanvasGroup>();
        auto* cover = go->AddComponent<EffectScene>();
        Frames(1);
        return cover;
    }
    engine::CanvasGroup* group = nullptr;
};

TEST_F(UiAnimEffectScene, CoverFollowsTheLoadOfSceneFour) {
    BuildScenes(5);
    // It must be persistent, because the group is read again after scene 4 has replaced scene 0.
    auto* cover = MakeCover(true);
    EXPECT_FLOAT_EQ(group->alpha(), 0);
    cover->ShowScene();
    // Catches the load midway, with the cover partly opaque. Five more frames then complete both
    // the load and the cover.
    Frames(2);
    EXPECT_GT(group->alpha(), 0);
    EXPECT_LT(group->alpha(), 1);
    Frames(5);
    EXPECT_EQ(game->world().GetActiveScene().buildIndex, 4);
    EXPECT_FLOAT_EQ(group->alpha(), 1);
    EXPECT_TRUE(game->Logged("scene 4 loaded"));
}

TEST_F(UiAnimEffectScene, WithoutSceneFourItSaysSoAndStaysClear) {
    BuildScenes(2);
    auto* cover = MakeCover(true);
    cover->ShowScene();
    Frames(5);
    EXPECT_TRUE(game->Logged("there is no scene 4"));
    EXPECT_FLOAT_EQ(group->alpha(), 0);
    EXPECT_EQ(game->world().GetActiveScene().buildIndex, 0);
}

TEST_F(UiAnimEffectScene, CoverLeftBehindByTheLoadIsNoHarm) {
    BuildScenes(5);
    // The cover pointer is not kept, as the load destroys the object while its own request is
    // still in progress. The load must complete regardless.
    MakeCover(false)->ShowScene();
    Frames(5);
    EXPECT_EQ(game->world().GetActiveScene().buildIndex, 4);
    EXPECT_EQ(engine::GameObject::Find("Cover"), nullptr);
}

// ---- Try-out pieces ----

class UiAnimSpawners : public UiFixture {};

TEST_F(UiAnimSpawners, SpaceSendsACopyUpAndAsideThenRemovesIt) {
    auto* effect = engine::CreateUiObject("Spark");
    auto* go = engine::CreateUiObject("Spawner");
    go->AddComponent<EffectSpawner>()->effect = effect;
    // Lets the spawner start before the key arrives.
    Frames(1);
    game->Key("Space");
    ASSERT_EQ(go->transform()->childCount(), 1);
    engine::Ref<engine::GameObject> copy(go->transform()->GetChild(0)->gameObject());
    // Read before any further frame runs, so it is the point the copy sets out from.
    const engine::Vector2 start = engine::RectOf(copy.get())->anchoredPosition();
    // The copy lives for about 2 s: it is still there at 1.95 s and gone at 2.05 s. Just before
    // the end its travel is near its largest, which makes the reach limits a real test.
    Wait(1.95);
    ASSERT_TRUE(copy);
    const engine::Vector2 now = engine::RectOf(copy.get())->anchoredPosition();
    // The sideways shift may go either way, hence the absolute value, while the rise must be
    // upwards.
    EXPECT_LE(std::abs(now.x - start.x), EffectSpawner::kSideReach);
    EXPECT_GT(now.y - start.y, 0);
    EXPECT_LE(now.y - start.y, EffectSpawner::kRiseMax);
    Wait(0.1);
    EXPECT_FALSE(copy);
}

TEST_F(UiAnimSpawners, SpawnerWithoutEffectOrWithAPlainObjectMakesNothingThatLingers) {
    auto* go = engine::CreateUiObject("Spawner");
    auto* spawner = go->AddComponent<EffectSpawner>();
    spawner->Spawn();
    EXPECT_TRUE(game->Logged("no effect to copy"));
    spawner->effect = engine::GameObject::Create("Plain");
    spawner->Spawn();
    // The count is taken after a frame, so a copy that is made and then thrown away is acceptable
    // as long as it does not stay.
    Frames(1);
    EXPECT_EQ(go->transform()->childCount(), 0);
    EXPECT_TRUE(game->Logged("no interface object"));
}

}  // namespace
}  // namespace ui_test
