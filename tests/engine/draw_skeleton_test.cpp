// The skeleton stand-in shows the picture each animation names, on the object's sprite renderer.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/anim/SkeletonAnimator.h"
#include "engine/app/OffscreenRenderer.h"
#include "engine/assets/Sprite.h"
#include "engine/core/World.h"
#include "engine/data/AssetCatalogue.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "render_support.h"

using namespace engine;
using Json = nlohmann::json;

namespace {

// The sprites the skeleton file names: one flat colour each.
class Poses final : public AssetCatalogue {
public:
    // The former catalogue is saved in the initialiser, before SetCurrent replaces it, and the
    // sprites are added first so that the catalogue is complete once it is current.
    Poses() : _previous(&AssetCatalogue::Current()) {
        Add("pose_idle", {0, 255, 0, 255});
        Add("pose_win_a", {255, 0, 0, 255});
        Add("pose_win_b", {0, 0, 255, 255});
        AssetCatalogue::SetCurrent(this);
    }
    // Puts the former catalogue back. In the test this object is declared after the world, so it
    // goes first and the world is torn down with the former catalogue current.
    ~Poses() { AssetCatalogue::SetCurrent(_previous); }
    // Gives null for other kinds and unknown names. The sprite found stays owned by this
    // catalogue.
    Asset* Find(AssetKind kind, std::string_view name) override {
        if (kind != AssetKind::Sprite) return nullptr;
        for (auto& s : _sprites)
            if (s->name == name) return s.get();
        return nullptr;
    }
    TextAsset* GetText(std::string_view) override { return nullptr; }

private:
    void Add(const std::string& name, Color32 c) {
        _sprites.push_back(std::make_unique<Sprite>(name, 100, 100));
        _sprites.back()->Fill(c);
    }
    AssetCatalogue* _previous;
    // Held by pointer, so a sprite's address stays the same when the vector grows.
    std::vector<std::unique_ptr<Sprite>> _sprites;
};

}  // namespace

TEST(DrawSkeleton, AnAnimationNamingASpritePutsItOnScreen) {
    Screen::SetResolution(540, 960);
    World world;
    render_test::MainCamera();
    GameObject* cat = GameObject::Create("Cat");
    cat->AddComponent<SpriteRenderer>();
    auto* skel = cat->AddComponent<SkeletonAnimator>();
    // Set once the engine's own catalogue is in place, so it is not replaced under the test.
    Poses poses;
    ASSERT_TRUE(skel->SetSkeletonData(Json::parse(R"({"animations": [
        {"name": "idle", "duration": 1, "sprite": "pose_idle"},
        {"name": "win", "duration": 1, "frames": ["pose_win_a", "pose_win_b"], "frameRate": 4},
        {"name": "blink", "duration": 0.2}]})")));

    OffscreenRenderer out(540, 960);
    ASSERT_TRUE(out.ok());
    struct Case {
        const char* what;
        const char* animation;
        int steps;  // frames of 1/8 s after it starts
        uint32_t centre;
    };
    // The order matters: "blink" has no picture and must still show the blue that the "win" case
    // before it left. At 4 frames a second each picture lasts 0.25 s, so one step (0.125 s) shows
    // the first frame and three steps (0.375 s) the second.
    const Case cases[] = {
        {"a sprite shows as the animation starts", "idle", 1, 0x00FF00FFu},
        {"frames show at their rate", "win", 1, 0xFF0000FFu},
        {"the next frame a quarter second on", "win", 3, 0x0000FFFFu},
        {"an animation without a picture leaves the last one", "blink", 2, 0x0000FFFFu},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        skel->AnimationState().SetAnimation(0, c.animation, true);
        // At least one step runs between choosing an animation and drawing it, as the sprite is
        // expected on screen after the first step.
        for (int i = 0; i < c.steps; ++i) world.Step(0.125);
        out.Invalidate();
        out.Draw(world);
        EXPECT_EQ(out.PixelAt(270, 480), c.centre);
    }

    EXPECT_FALSE(skel->SetSkeletonData(Json::parse(
        R"({"animations": [{"name": "x", "sprite": "pose_idle", "frames": ["pose_idle"]}]})")))
        << "a sprite or frames, not both";
    // Poses::Find returns null for this name, and the load has to report that by returning false.
    EXPECT_FALSE(skel->SetSkeletonData(
        Json::parse(R"({"animations": [{"name": "x", "sprite": "no_such_pose"}]})")))
        << "an unknown sprite is an error in the file";
    Screen::Reset();
}
