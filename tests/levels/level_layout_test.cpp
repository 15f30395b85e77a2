// Every level object (canvas levels, the Korvane and the V3 series), loaded into the play scene at
// the reference resolution, keeps what takes a touch (buttons, colliders, ray-cast pictures) clear
// of the shell's own buttons: the top bar, the button columns in the lower corners and the Next
// button of the win screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenRect.h"
#include "playthrough/LevelPlayFixture.h"

namespace level_play {
namespace {

struct Box {
    float x0, y0, x1, y1;
    float Overlap(const Box& o) const {
        float w = std::min(x1, o.x1) - std::max(x0, o.x0);
        float h = std::min(y1, o.y1) - std::max(y0, o.y0);
        return w > 0 && h > 0 ? w * h : 0;
    }
};

Box ScreenBoxOf(const engine::Vector3 corners[4], const engine::Camera* cam) {
    Box b{1e9f, 1e9f, -1e9f, -1e9f};
    for (int i = 0; i < 4; ++i) {
        engine::Vector2 s = engine::WorldToScreenPoint(cam, corners[i]);
        b = {std::min(b.x0, s.x), std::min(b.y0, s.y), std::max(b.x1, s.x), std::max(b.y1, s.y)};
    }
    return b;
}

Box ScreenBoxOf(const engine::RectTransform& rect) {
    engine::Vector3 corners[4];
    rect.GetWorldCorners(corners);
    return ScreenBoxOf(corners, engine::Canvas::EventCameraFor(rect.gameObject()));
}

std::string PathOf(const engine::GameObject* go) {
    std::string path = go->name;
    for (const engine::Transform* t = go->transform()->parent(); t; t = t->parent())
        path = t->gameObject()->name + "/" + path;
    return path;
}

// What takes a touch on this object, as a screen box: a ray-cast picture or text, or a collider.
bool TouchBox(engine::GameObject* go, Box& box) {
    auto* rect = go->GetComponent<engine::RectTransform>();
    bool takes = false;
    for (auto* graphic : go->GetComponents<engine::Graphic>())
        takes = takes || (graphic->enabled() && graphic->raycastTarget);
    if (takes && rect) {
        box = ScreenBoxOf(*rect);
        return true;
    }
    for (auto* collider : go->GetComponents<engine::Collider2D>()) {
        if (!collider->enabled()) continue;
        engine::Rect b = collider->bounds();
        const engine::Vector3 corners[4] = {{b.x, b.y, 0},
                                            {b.x, b.y + b.height, 0},
                                            {b.x + b.width, b.y + b.height, 0},
                                            {b.x + b.width, b.y, 0}};
        box = ScreenBoxOf(corners, engine::Camera::main());
        return true;
    }
    return false;
}

class LevelLayoutTest : public LevelPlayTest {
protected:
    void CheckEveryLevelOf(Road road);

    // A play-scene object by its path from the canvas, shown or not (the collection button only
    // shows at some levels, the Next button after a win).
    engine::GameObject* ShellObject(const std::string& path) {
        std::stringstream parts(path);
        std::string part;
        std::getline(parts, part, '/');
        // From the scene's roots: a level may hold an object of the same name.
        engine::GameObject* go = nullptr;
        for (engine::GameObject* root : g().world().Roots())
            if (!go && root->name == part) go = root;
        while (go && std::getline(parts, part, '/')) {
            engine::GameObject* next = nullptr;
            for (int i = 0; i < go->transform()->childCount() && !next; ++i)
                if (go->transform()->GetChild(i)->gameObject()->name == part)
                    next = go->transform()->GetChild(i)->gameObject();
            go = next;
        }
        return go;
    }

    // Each live touch of the level on screen must miss the screen boxes of these shell objects.
    void ExpectClearOf(const std::vector<std::string>& shellPaths) {
        std::vector<std::pair<std::string, Box>> zones;
        for (const std::string& path : shellPaths) {
            engine::GameObject* go = ShellObject(path);
            ASSERT_NE(go, nullptr) << "the play scene has no " << path;
            zones.emplace_back(path, ScreenBoxOf(*go->GetComponent<engine::RectTransform>()));
        }
        engine::GameObject* root = levelRoot();
        ASSERT_NE(root, nullptr);
        const float w = static_cast<float>(engine::Screen::width());
        std::vector<engine::GameObject*> walk{root};
        while (!walk.empty()) {
            engine::GameObject* go = walk.back();
            walk.pop_back();
            if (!go->activeInHierarchy()) continue;
            for (int i = 0; i < go->transform()->childCount(); ++i)
                walk.push_back(go->transform()->GetChild(i)->gameObject());
            Box box;
            if (!TouchBox(go, box)) continue;
            // A backdrop or a strip as wide as the screen (sky, sea, ground) is no answer, and
            // no layout could keep it clear of both button columns.
            if (box.x1 - box.x0 >= 0.9f * w) continue;
            for (const auto& [zone, z] : zones)
                EXPECT_EQ(box.Overlap(z), 0)
                    << PathOf(go) << " lies under " << zone << " (" << box.x0 << "," << box.y0
                    << " to " << box.x1 << "," << box.y1 << " px)";
        }
    }
};

// Every level object of a road's folder, played and then won (when it has a win script).
void LevelLayoutTest::CheckEveryLevelOf(Road road) {
    const bool worldSpace = road != Road::Canvas;
    const fs::path folder = fs::path(ZENTRIX_SOURCE_DIR) / "resources" / FolderOf(road);
    std::vector<int> devs;
    for (auto& f : fs::directory_iterator(folder))
        if (f.path().extension() == ".json" && f.path().stem().string().rfind("Level", 0) == 0)
            devs.push_back(std::stoi(f.path().stem().string().substr(5)));
    std::sort(devs.begin(), devs.end());
    ASSERT_FALSE(devs.empty());

    std::vector<std::string> playing = {"Canvas/UI/Header",       "Canvas/UI/BtnSetting",
                                        "Canvas/UI/BtnPass",      "Canvas/UI/BtnHint",
                                        "Canvas/UI/BtnReload",    "Canvas/UI/BtnLevels",
                                        "Canvas/UI/BtnCollection"};
    // A world-space level's question stands in a panel of its own under the top bar.
    if (worldSpace) playing.push_back("Canvas/UI/TitleWorldSpace");
    for (int dev : devs) {
        const std::string name = "Level" + std::to_string(dev);
        SCOPED_TRACE(ScriptPrefixOf(road) + name);
        const int rowStore = StoreLevelOf(dev, road);
        // A canvas level on no row is played by the development road.
        const int store = rowStore > 0 || worldSpace ? rowStore : kDevelopmentStore;
        // While the level is played: the top bar and the button columns.
        auto start = [&](bool throughLoading) {
            if (rowStore > 0) {
                StartAt(store, throughLoading);
            } else {
                StartAt(std::max(store, 1), throughLoading);
                g().StartAtLevelObject(FolderOf(road) + "/" + name, std::max(store, 1));
            }
        };
        start(false);
        ASSERT_TRUE(g().WaitFor("level", 5)) << "the level never loaded";
        g().Frames(2);
        ASSERT_EQ(engine::Screen::width(), engine::Screen::kDefaultWidth);
        ExpectClearOf(playing);

        // Once it is won: the Next button too, over what the level still shows.
        const fs::path win = ScriptOf(ScriptPrefixOf(road) + name, "win");
        if (store == 0 || !fs::exists(win)) continue;
        start(/*throughLoading=*/true);
        ASSERT_TRUE(g().PlayFile(win)) << g().failure();
        g().Wait(3);
        ASSERT_TRUE(Shown("Canvas/WinScreen/BtnNext"));
        ExpectClearOf({"Canvas/WinScreen/BtnNext"});
    }
}

TEST_F(LevelLayoutTest, NoLevelPutsATouchUnderTheShellsButtons) { CheckEveryLevelOf(Road::Canvas); }

TEST_F(LevelLayoutTest, NoKorvaneLevelPutsATouchUnderTheShellsButtonsOrItsQuestion) {
    CheckEveryLevelOf(Road::Korvane);
}

TEST_F(LevelLayoutTest, NoV3LevelPutsATouchUnderTheShellsButtonsOrItsQuestion) {
    CheckEveryLevelOf(Road::V3);
}

}  // namespace
}  // namespace level_play
