// A headless scene at the size of a busy level and beyond: sprites on endless yoyo moves and
// balls dropping onto a static floor, 600 frames through the world. Beside it runs its floor,
// the same bodies stepped by Box2D alone and the same tweens stepped by the tween manager alone,
// so the world's overhead reads as a ratio taken in one run.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

namespace {

using namespace engine;

constexpr int kFrames = 600;
constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kSpritesPerScale = 1000;
constexpr int kBodiesPerScale = 200;

// What PhysicsWorld2D gives its Box2D world and step; the floor must match them.
constexpr float kGravityY = -9.81f;
constexpr float kFixedStep = 0.02f;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// Collider and body defaults the engine scene keeps: friction, no bounce, unit mass.
constexpr float kFriction = 0.4f;
constexpr float kAngularDamping = 0.05f;

constexpr float kRadius = 0.25f;
constexpr float kSpacing = 1.0f;  // one ball per column, so each settles on the floor itself
constexpr float kFloorTop = 0;
constexpr float kFloorHeight = 1;

constexpr Ease kEases[] = {Ease::InOutSine, Ease::OutQuad, Ease::Linear, Ease::InOutBack,
                           Ease::OutCubic};

struct SpriteSpec {
    Vector3 start;
    Vector3 end;
    float duration;
    Ease ease;
};

SpriteSpec SpriteAt(int i) {
    Vector3 start{static_cast<float>(i % 50) * 0.8f, static_cast<float>(i / 50) * 0.8f + 10, 0};
    Vector3 end = start + Vector3(2.5f, 1.0f, 0);
    float duration = 0.7f + static_cast<float>(i % 7) * 0.15f;
    return {start, end, duration, kEases[static_cast<size_t>(i) % std::size(kEases)]};
}

Vector2 BodyStart(int i) {
    // Staggered drop heights so the balls land over the first second rather than all at once.
    return {static_cast<float>(i) * kSpacing, kFloorTop + kRadius + 0.5f + (i % 8) * 0.5f};
}

struct Layout {
    int sprites;
    int bodies;
    float floorCentreX;
    float floorWidth;
    int objects() const { return sprites + bodies; }
};

Layout LayoutFor(int scale) {
    Layout l{};
    l.sprites = kSpritesPerScale * scale;
    l.bodies = kBodiesPerScale * scale;
    l.floorCentreX = static_cast<float>(l.bodies - 1) * kSpacing / 2;
    l.floorWidth = static_cast<float>(l.bodies) * kSpacing + 2;
    return l;
}

// Seconds a tween has run after `frames` tween phases, summed as the manager sums them.
double TweenElapsed(int frames) {
    const float dt = static_cast<float>(kFrameSeconds);
    double e = 0;
    for (int i = 0; i < frames; ++i) e += static_cast<double>(dt);
    return e;
}

// Where the ease curve puts a yoyo move at `elapsed`.
Vector3 OnCurve(const SpriteSpec& s, double elapsed) {
    const double d = s.duration;
    const int lap = static_cast<int>(std::floor(elapsed / d));
    const double lapTime = elapsed - lap * d;
    const double local = lap % 2 == 1 ? d - lapTime : lapTime;
    const float eased = Evaluate(s.ease, static_cast<float>(std::clamp(local / d, 0.0, 1.0)));
    return s.start + (s.end - s.start) * eased;
}

// Checks the run did its work and folds the end state into a checksum. Empty on success.
struct Outcome {
    std::string error;
    double checksum = 0;
};

template <class PositionOf, class BodyOf>
Outcome Verify(const Layout& l, int fixedSteps, PositionOf positionOf, BodyOf bodyOf) {
    Outcome out;
    const int wantSteps = static_cast<int>(std::floor(kFrames * kFrameSeconds / kFixedStep + 1e-6));
    if (std::abs(fixedSteps - wantSteps) > 1) {
        out.error = "ran " + std::to_string(fixedSteps) + " physics steps, expected about " +
                    std::to_string(wantSteps);
        return out;
    }
    const double elapsed = TweenElapsed(kFrames);
    for (int i = 0; i < l.sprites; ++i) {
        const SpriteSpec s = SpriteAt(i);
        const Vector3 want = OnCurve(s, elapsed);
        const Vector3 got = positionOf(i);
        if ((got - want).magnitude() > 1e-3f) {
            char buf[160];
            std::snprintf(buf, sizeof buf, "sprite %d at (%.4f, %.4f), its curve says (%.4f, %.4f)",
                          i, got.x, got.y, want.x, want.y);
            out.error = buf;
            return out;
        }
        out.checksum += got.x + got.y;
    }
    for (int i = 0; i < l.bodies; ++i) {
        const auto [p, v] = bodyOf(i);
        // Resting: above the floor's top, within the contact slop of touching it, and still.
        const bool onFloor = p.y > kFloorTop && std::fabs(p.y - (kFloorTop + kRadius)) < 0.03f;
        if (!onFloor || v.magnitude() > 0.01f || std::fabs(p.x - BodyStart(i).x) > 0.01f) {
            char buf[160];
            std::snprintf(buf, sizeof buf, "ball %d at (%.4f, %.4f) moving %.4f, not at rest", i,
                          p.x, p.y, v.magnitude());
            out.error = buf;
            return out;
        }
        out.checksum += p.y;
    }
    return out;
}

// ---------------------------------------------------------------- the engine's scene

class EngineScene {
public:
    explicit EngineScene(const Layout& l) : _layout(l) {
        _world.SetFixedFrameTime(kFrameSeconds);
        _world.AddSystem(Phase::FixedStep, [this] { ++_fixedSteps; });
        GameObject* floor = GameObject::Create("floor");
        floor->transform()->SetPosition({l.floorCentreX, kFloorTop - kFloorHeight / 2, 0});
        floor->AddComponent<BoxCollider2D>()->SetSize({l.floorWidth, kFloorHeight});
        _balls.reserve(static_cast<size_t>(l.bodies));
        for (int i = 0; i < l.bodies; ++i) {
            GameObject* go = GameObject::Create("ball");
            const Vector2 p = BodyStart(i);
            go->transform()->SetPosition({p.x, p.y, 0});
            _balls.push_back(go->AddComponent<Rigidbody2D>());
            go->AddComponent<CircleCollider2D>()->SetRadius(kRadius);
        }
        _sprites.reserve(static_cast<size_t>(l.sprites));
        for (int i = 0; i < l.sprites; ++i) {
            const SpriteSpec s = SpriteAt(i);
            GameObject* go = GameObject::Create("sprite");
            go->transform()->SetPosition(s.start);
            go->AddComponent<SpriteRenderer>();
            Tweens::Move(go->transform(), s.end, s.duration)
                .SetEase(s.ease)
                .SetLoops(-1, LoopType::Yoyo);
            _sprites.push_back(go->transform());
        }
    }

    // Settings the floor copies by hand; a change here would make the ratio compare unlike runs.
    std::string SettingsMismatch() const {
        if (Time::fixedDeltaTime() != kFixedStep) return "the engine's fixed step is not 0.02 s";
        const Vector2 g = Physics2D::gravity();
        if (g.x != 0 || g.y != kGravityY) return "the engine's gravity is not (0, -9.81)";
        for (const Rigidbody2D* rb : _balls)
            if (rb->collisionDetectionMode() != CollisionDetectionMode2D::Discrete)
                return "the engine's balls are not discrete";
        return {};
    }

    void Run() {
        for (int f = 0; f < kFrames; ++f) _world.Step();
    }

    Outcome Check() const {
        return Verify(
            _layout, _fixedSteps,
            [this](int i) { return _sprites[static_cast<size_t>(i)]->position(); },
            [this](int i) {
                const Rigidbody2D* rb = _balls[static_cast<size_t>(i)];
                return std::pair{rb->position(), rb->velocity()};
            });
    }

private:
    World _world;  // first in, last out: everything below lives in it
    Layout _layout;
    int _fixedSteps = 0;
    std::vector<Rigidbody2D*> _balls;
    std::vector<Transform*> _sprites;
};

// ---------------------------------------------------------------- the floor

class FloorScene {
public:
    explicit FloorScene(const Layout& l)
        : _layout(l), _physics(b2Vec2(0, kGravityY)), _tweens(_host.Service<TweenManager>()) {
        _physics.SetAllowSleeping(true);
        _physics.SetWarmStarting(true);
        // The engine's bodies are discrete unless they ask; these balls do not.
        _physics.SetContinuousPhysics(false);
        _physics.SetSubStepping(false);

        b2BodyDef floorDef;
        floorDef.position.Set(l.floorCentreX, kFloorTop - kFloorHeight / 2);
        b2Body* floor = _physics.CreateBody(&floorDef);
        b2PolygonShape box;
        box.SetAsBox(l.floorWidth / 2, kFloorHeight / 2);
        b2FixtureDef floorFixture;
        floorFixture.shape = &box;
        floorFixture.density = 1;
        floorFixture.friction = kFriction;
        floor->CreateFixture(&floorFixture);

        b2CircleShape circle;
        circle.m_radius = kRadius;
        b2FixtureDef ballFixture;
        ballFixture.shape = &circle;
        // Unit mass, as the engine spreads a body's mass over its shapes.
        ballFixture.density = 1 / (b2_pi * kRadius * kRadius);
        ballFixture.friction = kFriction;
        _balls.reserve(static_cast<size_t>(l.bodies));
        for (int i = 0; i < l.bodies; ++i) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            const Vector2 p = BodyStart(i);
            def.position.Set(p.x, p.y);
            def.angularDamping = kAngularDamping;
            b2Body* b = _physics.CreateBody(&def);
            b->CreateFixture(&ballFixture);
            _balls.push_back(b);
        }

        // Reserved up front: the tweens hold pointers into it.
        _values.resize(static_cast<size_t>(l.sprites));
        for (int i = 0; i < l.sprites; ++i) {
            const SpriteSpec s = SpriteAt(i);
            Vector3* v = &_values[static_cast<size_t>(i)];
            *v = s.start;
            Tweens::To([v] { return *v; }, [v](Vector3 x) { *v = x; }, s.end, s.duration)
                .SetEase(s.ease)
                .SetLoops(-1, LoopType::Yoyo);
        }
    }

    // The world's frame walk reduced to what this scene needs: fixed steps as the frame time
    // piles up, then the tween phase.
    void Run() {
        const float dt = static_cast<float>(kFrameSeconds);
        for (int f = 0; f < kFrames; ++f) {
            _accumulator += dt;
            while (_accumulator + 1e-7 >= kFixedStep) {
                _accumulator -= kFixedStep;
                _physics.Step(kFixedStep, kVelocityIterations, kPositionIterations);
                ++_fixedSteps;
            }
            _tweens.Update(dt, dt);
        }
    }

    Outcome Check() const {
        return Verify(
            _layout, _fixedSteps, [this](int i) { return _values[static_cast<size_t>(i)]; },
            [this](int i) {
                const b2Body* b = _balls[static_cast<size_t>(i)];
                const b2Vec2 p = b->GetPosition();
                const b2Vec2 v = b->GetLinearVelocity();
                return std::pair{Vector2(p.x, p.y), Vector2(v.x, v.y)};
            });
    }

private:
    World _host;  // hosts the tween manager; never stepped
    Layout _layout;
    b2World _physics;
    TweenManager& _tweens;
    double _accumulator = 0;
    int _fixedSteps = 0;
    std::vector<b2Body*> _balls;
    std::vector<Vector3> _values;
};

// ---------------------------------------------------------------- runs and the summary

struct Measured {
    double frameNs = 0;
    double perObjectNs = 0;
    double checksum = 0;
};
std::map<int, Measured> g_engine;
std::map<int, Measured> g_floor;

// Times whole 600-frame runs; building and tearing down a scene stay outside the clock.
template <class Scene>
void RunScene(benchmark::State& state, std::map<int, Measured>& results) {
    const int scale = static_cast<int>(state.range(0));
    const Layout l = LayoutFor(scale);
    double seconds = 0;
    double fastest = 0;
    Outcome last;
    for (auto _ : state) {
        auto scene = std::make_unique<Scene>(l);
        if constexpr (requires { scene->SettingsMismatch(); }) {
            if (std::string why = scene->SettingsMismatch(); !why.empty()) {
                state.SkipWithError(why.c_str());
                break;
            }
        }
        const auto t0 = std::chrono::steady_clock::now();
        scene->Run();
        const double run =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.SetIterationTime(run);
        seconds += run;
        fastest = fastest == 0 ? run : std::min(fastest, run);
        last = scene->Check();
        if (!last.error.empty()) {
            state.SkipWithError(last.error.c_str());
            break;
        }
    }
    if (state.error_occurred() || state.iterations() == 0) return;
    // The summary's ratios use the fastest run of each case: a shared machine only ever adds
    // time, so the fastest is the truest and the least noisy. The mean is Google Benchmark's.
    Measured m;
    m.frameNs = fastest * 1e9 / kFrames;
    m.perObjectNs = m.frameNs / l.objects();
    m.checksum = last.checksum;
    // Rounds add up: each scale keeps its fastest run over all of them.
    if (auto it = results.find(scale); it != results.end() && it->second.frameNs < m.frameNs)
        m = it->second;
    results[scale] = m;
    state.counters["fastest_frame_us"] = m.frameNs / 1e3;
    state.counters["per_object_ns"] = m.perObjectNs;
    state.counters["objects"] = l.objects();
    state.counters["checksum"] = m.checksum;
    char label[48];
    std::snprintf(label, sizeof label, "checksum=%.4f", m.checksum);
    state.SetLabel(label);
}

void BM_SceneEngine(benchmark::State& state) { RunScene<EngineScene>(state, g_engine); }
void BM_SceneFloor(benchmark::State& state) { RunScene<FloorScene>(state, g_floor); }

bool Have(int scale) { return g_engine.count(scale) && g_floor.count(scale); }

// The ratios of the runs above, as counters; nothing is timed here.
void BM_SceneSummary(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(g_engine.size());
    if (!Have(1)) {
        state.SkipWithError("needs the 1x engine and floor runs");
        return;
    }
    const Measured& e1 = g_engine[1];
    const Measured& f1 = g_floor[1];
    state.counters["engine_frame_us_1x"] = e1.frameNs / 1e3;
    state.counters["floor_frame_us_1x"] = f1.frameNs / 1e3;
    state.counters["engine_over_floor_1x"] = e1.frameNs / f1.frameNs;
    for (int scale : {4, 16}) {
        if (!g_engine.count(scale)) continue;
        state.counters["per_object_" + std::to_string(scale) + "x_over_1x"] =
            g_engine[scale].perObjectNs / e1.perObjectNs;
    }
}

void PrintSummary() {
    if (!Have(1)) return;
    const Measured& e1 = g_engine[1];
    const Measured& f1 = g_floor[1];
    std::printf("\nscene summary\n");
    std::printf("  1x frame: engine %.1f us, floor %.1f us, engine/floor %.2f\n", e1.frameNs / 1e3,
                f1.frameNs / 1e3, e1.frameNs / f1.frameNs);
    for (int scale : {1, 4, 16}) {
        if (!Have(scale)) continue;
        const Measured& e = g_engine[scale];
        const Measured& f = g_floor[scale];
        std::printf(
            "  %2dx per object: engine %.1f ns, floor %.1f ns (engine/floor %.2f), "
            "engine vs 1x %.2f; checksums %.4f / %.4f\n",
            scale, e.perObjectNs, f.perObjectNs, e.perObjectNs / f.perObjectNs,
            e.perObjectNs / e1.perObjectNs, e.checksum, f.checksum);
    }
    if (g_engine.count(16))
        std::printf("  per-object cost 16x / 1x: %.2f\n",
                    g_engine[16].perObjectNs / e1.perObjectNs);
}

}  // namespace

int main(int argc, char** argv) {
    engine::Debug::SetStderrEnabled(false);
    engine::Debug::SetFileEnabled(false);
    // Three rounds over the scales, so a slow spell of a shared machine falls on every scale
    // alike rather than on one; fewer runs a round as the scene grows.
    const std::pair<int, int> cases[] = {{1, 4}, {4, 2}, {16, 1}};
    for (int round = 0; round < 3; ++round) {
        for (auto [scale, runs] : cases) {
            for (auto [name, fn] : {std::pair{"BM_SceneEngine", &BM_SceneEngine},
                                    std::pair{"BM_SceneFloor", &BM_SceneFloor}}) {
                benchmark::RegisterBenchmark(name, fn)
                    ->ArgName("scale")
                    ->Arg(scale)
                    ->Iterations(runs)
                    ->UseManualTime()
                    ->Unit(benchmark::kMillisecond);
            }
        }
    }
    benchmark::RegisterBenchmark("BM_SceneSummary", &BM_SceneSummary)->Iterations(1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintSummary();
    return 0;
}
