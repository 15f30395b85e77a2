// Cost of one touch move of a scratch stroke across a 512 x 512 pixel cover: the frame that
// takes the move, with its stamp test, stamp and check-object pass.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/assets/Sprite.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "toolkit/Scratch.h"

using namespace engine;

namespace {

// moving: a touch move each frame; otherwise the same frames with the finger held still, the
// cost that is not the scratch's.
void RunStroke(benchmark::State& state, bool moving) {
    World world;
    world.SetFixedFrameTime(1.0 / 60.0);

    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->SetPosition({0, 0, -10});
    Camera* camera = cam->AddComponent<Camera>();

    auto texture = std::make_unique<Sprite>("cover512", 512, 512);
    texture->Fill({200, 200, 200, 255});
    GameObject* cover = GameObject::Create("Cover");
    cover->AddComponent<SpriteRenderer>()->SetSprite(texture.get());
    const float side = 512 / texture->pixelsPerUnit;

    GameObject* stamps = GameObject::Create("Stamps");
    GameObject* mask = GameObject::Create("Mask");
    mask->transform()->SetPosition({100, 100, 0});
    auto* maskCollider = mask->AddComponent<CircleCollider2D>();
    maskCollider->SetRadius(0.05f);
    maskCollider->SetIsTrigger(true);

    GameObject* surface = GameObject::Create("Surface");
    surface->AddComponent<BoxCollider2D>()->SetSize({side, side});
    auto* scratch = surface->AddComponent<Scratch>();
    scratch->maskObj = mask;
    scratch->transParent = stamps->transform();
    scratch->lstRenderers.push_back(cover->GetComponent<SpriteRenderer>());
    // 16 x 16 check objects spread over the cover.
    for (int i = 0; i < 16; ++i)
        for (int j = 0; j < 16; ++j) {
            GameObject* check = GameObject::Create("Check");
            check->transform()->SetPosition(
                {-side / 2 + (i + 0.5f) * side / 16, -side / 2 + (j + 0.5f) * side / 16, 0});
            scratch->objsBoxCheck.push_back(check->transform());
        }
    world.Step();  // Start: the cover is measured

    auto screen = [&](float x, float y) {
        Vector3 s = camera->WorldToScreenPoint({x, y, 0});
        return Vector2{s.x, s.y};
    };
    Input::source().TouchDown(0, screen(0, 0));
    world.Step();

    // A zigzag over the cover: 0.05 units a move, rows 0.2 apart, then round again.
    const float step = 0.05f, row = 0.2f;
    float x = -side / 2, y = -side / 2, dir = 1;
    for (auto _ : state) {
        x += dir * step;
        if (x > side / 2 || x < -side / 2) {
            dir = -dir;
            x += dir * step;
            y += row;
            if (y > side / 2) y = -side / 2;
        }
        if (moving) Input::source().TouchMove(0, screen(x, y));
        world.Step();
    }
    state.counters["stamps"] = static_cast<double>(scratch->lstCurrentPos.size());
    Input::source().TouchUp(0);
    world.Step();
}
void BM_ScratchStrokeMoveOn512Cover(benchmark::State& state) { RunStroke(state, true); }
void BM_ScratchFrameFingerStill(benchmark::State& state) { RunStroke(state, false); }
BENCHMARK(BM_ScratchStrokeMoveOn512Cover)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScratchFrameFingerStill)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
