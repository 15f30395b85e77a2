// The headless runner: scripts, selectors, events and exit codes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/app/GameEvents.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/app/PlayScript.h"
#include "engine/core/Paths.h"
#include "engine/core/Script.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObject.h"
#include "support/GameHarness.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Raises "pressed" with the touch position when a finger goes down, and "released" on its way up.
class TouchReporter : public Script {
protected:
    void Update() override {
        for (int i = 0; i < Input::touchCount(); ++i) {
            const Touch& t = Input::GetTouch(i);
            if (t.phase == TouchPhase::Began)
                GameEvents::Emit(
                    "pressed", {{"x", t.position.x}, {"y", t.position.y}, {"finger", t.fingerId}});
            if (t.phase == TouchPhase::Ended)
                GameEvents::Emit("released", {{"finger", t.fingerId}});
        }
        if (Input::acceleration().x > 0.8f && !_tilted) {
            _tilted = true;
            GameEvents::Emit("tilted");
        }
    }

private:
    bool _tilted = false;
};

struct RunResult {
    int code = -1;
    std::vector<std::string> events;  // names in order
    std::string eventsFile;
};

fs::path TempDir() {
    fs::path d = fs::temp_directory_path() / ("zentrix-headless-" + std::to_string(::getpid()));
    fs::create_directories(d);
    return d;
}

RunResult RunScript(const std::string& script, bool withCamera = true) {
    fs::path dir = TempDir();
    fs::path scriptFile = dir / "play.jsonl";
    fs::path eventsFile = dir / "events.jsonl";
    std::ofstream(scriptFile) << script;
    GameEvents::Clear();
    World world;
    AppOptions options;
    options.headless = true;
    options.script = scriptFile.string();
    options.events = eventsFile.string();
    options.maxSeconds = 30;
    HeadlessHooks hooks;
    hooks.start = [withCamera] {
        if (withCamera) {
            GameObject* cam = GameObject::Create("Main Camera");
            cam->tag = "MainCamera";
            cam->AddComponent<Camera>();
        }
        GameObject::Create("Reporter")->AddComponent<TouchReporter>();
        GameObject* target = GameObject::Create("Target");
        target->transform()->SetPosition({1, 2, 0});
    };
    RunResult run;
    run.code = RunHeadless(world, options, hooks);
    for (auto& e : GameEvents::All())
        if (e.name != "log") run.events.push_back(e.name);
    std::ifstream in(eventsFile);
    std::stringstream ss;
    ss << in.rdbuf();
    run.eventsFile = ss.str();
    return run;
}

}  // namespace

TEST(AppScript, BadLinesAreRefusedWithTheirLineNumber) {
    struct Case {
        const char* script;
        int line;
        const char* reason;
    };
    std::vector<Case> cases = {
        {"{\"wait\": 1}\nnot json\n", 2, "not a JSON object"},
        {"\n# comment\n{\"jump\": 3}\n", 3, "no known step"},
        {"{\"wait\": -1}\n", 1, "seconds"},
        {"{\"tap\": \"a\", \"wait\": 1}\n", 1, "two steps"},
        {"{\"drag\": \"a\"}\n", 1, "\"to\""},
        {"{\"swipe\": \"a\", \"dir\": \"sideways\"}\n", 1, "dir"},
        {"{\"key\": \"NoSuchKey\"}\n", 1, "unknown key"},
        {"{\"accel\": [1, 2]}\n", 1, "[x, y, z]"},
        {"{\"touches\": [[1, 2]], \"phase\": \"hover\"}\n", 1, "phase"},
        {"{\"pinch\": \"a\", \"scale\": 0}\n", 1, "scale"},
    };
    for (auto& c : cases) {
        std::istringstream in(c.script);
        std::vector<ScriptStep> steps;
        ScriptError error;
        EXPECT_FALSE(ParsePlayScript(in, steps, error)) << c.script;
        EXPECT_EQ(error.line, c.line) << c.script;
        EXPECT_NE(error.reason.find(c.reason), std::string::npos)
            << c.script << " -> " << error.reason;
    }
}

TEST(AppHeadless, ExitCodesAndEvents) {
    struct Case {
        const char* name;
        std::string script;
        int code;
        std::vector<std::string> events;
    };
    std::vector<Case> cases = {
        {"a tap at pixels presses and releases",
         "{\"tap\": [540, 960]}\n{\"expect\": \"released\", \"timeout\": 1}\n",
         0,
         {"pressed", "released"}},
        {"a tap on an object by name",
         "{\"tap\": \"name:Target\"}\n{\"expect\": \"pressed\"}\n",
         0,
         {"pressed", "released"}},
        {"a tilt is seen",
         "{\"accel\": [0.9, 0, -0.3]}\n{\"expect\": \"tilted\", \"timeout\": 0.5}\n",
         0,
         {"tilted"}},
        {"a missing event fails the run",
         "{\"expect\": \"win\", \"timeout\": 0.5}\n",
         1,
         {"script_error"}},
        {"an unknown object fails the run", "{\"tap\": \"name:Nobody\"}\n", 1, {"script_error"}},
        {"a bad line is exit 2", "{\"wait\": 0.1}\n{\"tap\": 5}\n", 2, {"script_error"}},
    };
    for (auto& c : cases) {
        RunResult run = RunScript(c.script);
        EXPECT_EQ(run.code, c.code) << c.name;
        EXPECT_EQ(run.events, c.events) << c.name;
    }
}

TEST(AppHeadless, TapOnAnObjectLandsOnItsScreenPoint) {
    RunResult run = RunScript("{\"tap\": \"Target\"}\n");
    ASSERT_EQ(run.code, 0);
    // The camera looks at the origin: (1, 2) in the world is right of and above the centre.
    auto first = run.eventsFile.substr(0, run.eventsFile.find('\n'));
    auto line = nlohmann::json::parse(first);
    EXPECT_EQ(line["event"], "pressed");
    EXPECT_GT(line["x"].get<float>(), 540.0f);
    EXPECT_GT(line["y"].get<float>(), 960.0f);
    EXPECT_TRUE(line.contains("t"));
}

TEST(AppHeadless, APressLandsInAFrameOfItsOwnBeforeTheNextStepMoves) {
    RunResult run = RunScript(
        "{\"press\": [100, 200]}\n{\"touches\": [[300, 400]], \"phase\": \"moved\"}\n"
        "{\"release\": [300, 400]}\n");
    ASSERT_EQ(run.code, 0);
    ASSERT_EQ(run.events, (std::vector<std::string>{"pressed", "released"}));
    auto line = nlohmann::json::parse(run.eventsFile.substr(0, run.eventsFile.find('\n')));
    EXPECT_FLOAT_EQ(line["x"].get<float>(), 100.0f);
    EXPECT_FLOAT_EQ(line["y"].get<float>(), 200.0f);
}

TEST(AppHeadless, PinchUsesTwoFingers) {
    RunResult run = RunScript("{\"pinch\": [540, 960], \"scale\": 2, \"duration\": 0.2}\n");
    ASSERT_EQ(run.code, 0);
    EXPECT_EQ(run.events, (std::vector<std::string>{"pressed", "pressed", "released", "released"}));
}

TEST(AppHarness, PlaysAFixtureThroughFingersAndSensors) {
    testing_support::GameHarness::Options options;
    options.start = [](World&) {
        GameObject* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->AddComponent<Camera>();
        GameObject::Create("Reporter")->AddComponent<TouchReporter>();
        GameObject::Create("Target")->transform()->SetPosition({-1, 0, 0});
    };
    testing_support::GameHarness game(options);
    EXPECT_TRUE(game.Tap("name:Target"));
    EXPECT_EQ(game.Count("pressed"), 1);
    EXPECT_LT(game.events().front().fields["x"].get<float>(), 540.0f);
    EXPECT_FALSE(game.Tap("name:Missing"));
    EXPECT_NE(game.failure().find("found nothing"), std::string::npos);
    game.TiltRight();
    EXPECT_TRUE(game.Saw("tilted") || game.WaitFor("tilted", 0.5));
    EXPECT_EQ(engine::DataFolder(), game.dataFolder());
}

TEST(AppHeadless, ScreenshotStepWritesAPng) {
    fs::path png = TempDir() / "shot.png";
    fs::remove(png);
    RunResult run = RunScript("{\"wait\": 0.1}\n{\"screenshot\": \"" + png.string() + "\"}\n");
    EXPECT_EQ(run.code, 0);
    EXPECT_TRUE(fs::exists(png));
    EXPECT_GT(fs::file_size(png), 100u);
}

TEST(AppHeadless, SceneLoadsAreReported) {
    fs::path dir = TempDir();
    std::ofstream(dir / "wait.jsonl") << "{\"wait\": 0.2}\n";
    GameEvents::Clear();
    World world;
    AppOptions options;
    options.headless = true;
    options.script = (dir / "wait.jsonl").string();
    HeadlessHooks hooks;
    hooks.start = [&world] {
        world.SetBuildList({{"First", [] { GameObject::Create("A"); }},
                            {"Second", [] { GameObject::Create("B"); }}});
        world.LoadSceneNow(0);
        world.LoadScene("Second");
    };
    EXPECT_EQ(RunHeadless(world, options, hooks), 0);
    std::vector<std::string> scenes;
    for (auto& e : GameEvents::All())
        if (e.name == "scene") scenes.push_back(e.fields["name"].get<std::string>());
    EXPECT_EQ(scenes, (std::vector<std::string>{"First", "Second"}));
}

TEST(AppHarness, TapsAButtonAndFindsObjectsByText) {
    testing_support::GameHarness::Options options;
    options.start = [](World&) {
        GameObject* canvas = CreateUiObject("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* ok = CreateUiObject("OK", canvas->transform());
        RectOf(ok)->SetAnchoredPosition({200, -300});  // off centre, so a wrong point misses
        ok->AddComponent<Image>();
        ok->AddComponent<Button>()->onClick.AddListener([] { GameEvents::Emit("clicked"); });
        GameObject* label = CreateUiObject("Label", ok->transform());
        label->AddComponent<Text>()->SetText("Ready");
    };
    testing_support::GameHarness game(options);
    EXPECT_TRUE(game.Tap("name:OK"));
    EXPECT_EQ(game.Count("clicked"), 1);
    EXPECT_TRUE(game.Tap("text:Ready"));  // the label sits on the button
    EXPECT_EQ(game.Count("clicked"), 2);
    EXPECT_TRUE(game.Tap(nlohmann::json::array({100, 100})));  // a corner far from the button
    EXPECT_EQ(game.Count("clicked"), 2);
}
