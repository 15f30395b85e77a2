#pragma once
// A scratch level played as a player plays it: its one surface and the surface's tool, the
// tool rubbed over the cover's check points with the finger below them, and what is left.

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "playthrough/LevelPlayFixture.h"
#include "shell/LevelCommon.h"
#include "toolkit/DragObject.h"
#include "toolkit/Scratch.h"

namespace level_play {

class ScratchLevelTest : public LevelPlayTest {
protected:
    // The level on screen: its one surface and the surface's tool.
    void TakeSurface() {
        auto surfaces = levelRoot()->GetComponentsInChildren<Scratch>();
        ASSERT_EQ(surfaces.size(), 1u);
        surface = surfaces[0];
        tool = surface->dragObject.get();
        ASSERT_NE(tool, nullptr) << "the surface knows its tool";
        ASSERT_FALSE(surface->objsBoxCheck.empty());
    }
    // The path of an object under the level root, as selectors take it.
    std::string PathOf(engine::Transform* t) {
        std::string path;
        for (; t && t != levelRoot()->transform(); t = t->parent())
            path = path.empty() ? t->gameObject()->name : t->gameObject()->name + "/" + path;
        return path;
    }
    // The finger 1.5 below a check point puts the tool's rubbing point on it.
    nlohmann::json Under(engine::Transform* check) {
        return {{"at", PathOf(check)}, {"world", nlohmann::json::array({0, -1.5})}};
    }
    // The tool pressed, the finger put under each check point of [from, to) still there, one
    // finger step a point (so no point is passed on the way to another), and, unless `hold`,
    // lifted.
    bool Rub(size_t from, size_t to, bool hold = false) {
        if (!g().Do({{"press", PathOf(tool->transform())}})) return false;
        for (size_t i = from; i < to && surface && i < surface->objsBoxCheck.size(); ++i) {
            engine::Transform* check = surface->objsBoxCheck[i].get();
            if (!check || !check->gameObject()->activeInHierarchy()) continue;
            if (!g().Do({{"touches", nlohmann::json::array({Under(check)})}, {"phase", "moved"}}))
                return false;
        }
        return hold || g().Do({{"release", nullptr}});
    }
    // The check points still to be passed (none once the surface is gone).
    size_t ChecksLeft() const {
        size_t n = 0;
        if (!surface) return 0;
        for (const auto& c : surface->objsBoxCheck)
            if (c && c->gameObject()->activeInHierarchy()) ++n;
        return n;
    }
    // Ticks on screen under the end-of-level object.
    int Ticks() {
        int n = 0;
        if (LevelCommon::levelCommon)
            for (engine::Transform* c : LevelCommon::levelCommon->transform()->children())
                if (c->gameObject()->activeInHierarchy() &&
                    c->gameObject()->name.rfind("Tick", 0) == 0)
                    ++n;
        return n;
    }

    engine::Ref<Scratch> surface;
    DragObject* tool = nullptr;
};

}  // namespace level_play
