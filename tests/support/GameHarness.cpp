/*
 * Sets up a complete game run for a test and drives it frame by frame. The constructor prepares
 * the process-wide services first (data folder, key-value store, clock, random generator, ad
 * platform) and only then makes the world and calls Options::start, so the game finds them in
 * place. The single gestures go through Do to Play, which feeds a parsed script to the input
 * source while stepping the world. Since those services are global, one harness should live at a
 * time, and the destructor puts them back.
 */
#include "support/GameHarness.h"

#include <unistd.h>

#include <atomic>
#include <fstream>
#include <sstream>

#include "app/ZentrixSettings.h"
#include "engine/app/AppOptions.h"
#include "engine/app/AppSettings.h"
#include "engine/app/GameTimeClock.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/app/PlayScript.h"
#include "engine/app/Selectors.h"
#include "engine/core/Paths.h"
#include "engine/input/Input.h"
#include "engine/sdk/Platform.h"
#include "engine/store/KeyValueStore.h"
#include "engine/time/Time.h"

namespace testing_support {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {
// Test programs run under the game's names, so ZENTRIX_DATA_DIR and the like steer them too.
[[maybe_unused]] const bool kGameSettings = (engine::SetAppSettings(ZentrixSettings()), true);

// Process id and counter make the path unique among running tests; remove_all clears what an
// earlier process with the same id may have left.
fs::path NewDataFolder() {
    static std::atomic<int> counter{0};
    fs::path dir = fs::temp_directory_path() / ("zentrix-harness-" + std::to_string(::getpid()) +
                                                "-" + std::to_string(counter++));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}
}  // namespace

GameHarness::GameHarness() : GameHarness(Options{}) {}

GameHarness::GameHarness(Options options) : _options(std::move(options)) {
    _dataFolder = NewDataFolder();
    engine::SetDataFolder(_dataFolder);
    // Opens the shared store on a file inside the new folder, so each harness starts with empty
    // settings.
    engine::KeyValueStore::ResetShared(_dataFolder / "settings.db");
    _clock = std::make_unique<engine::ScopedClock>(
        std::make_shared<engine::GameTimeClock>(_options.clock));
    _random = std::make_unique<engine::RandomScope>(_options.seed);
    InstallAds();
    MakeWorld();
}

// Called for the first start and again by StartAtLevelObject, so each start gets fresh ad objects;
// references from ads(), review() or appOpen() must not be kept across a restart.
void GameHarness::InstallAds() {
    engine::sdk::ResetPlatform();
    engine::sdk::SimulatedAdsConfig c;
    c.seed = _options.seed;
    for (engine::sdk::AdFormatKnobs* k : {&c.banner, &c.interstitial, &c.rewarded, &c.appOpen})
        k->fillRate = 0;
    // Ad events join the game's own in GameEvents, so WaitFor and Count see both in one sequence.
    c.events = [](std::string_view name, nlohmann::json fields) {
        engine::GameEvents::Emit(name, std::move(fields));
    };
    if (_options.grantVideos) engine::sdk::GrantAtOnce(c.rewarded);
    // Runs after the defaults and grantVideos, so the test's callback has the last word on the
    // config.
    if (_options.adsConfig) _options.adsConfig(c);
    engine::sdk::Platform().mediation = std::make_shared<engine::sdk::SimulatedMediation>(c);
    if (_options.appOpen)
        engine::sdk::Platform().appOpen = std::make_shared<engine::sdk::SimulatedAppOpen>(c);
    engine::sdk::Platform().review =
        std::make_shared<engine::sdk::SimulatedReviewFlow>("NoStoreOnDevice");
}

engine::sdk::SimulatedMediation& GameHarness::ads() {
    // The cast is unchecked and holds only because InstallAds put a SimulatedMediation there; a
    // test that installs another mediation must not call this.
    return static_cast<engine::sdk::SimulatedMediation&>(*engine::sdk::Platform().mediation);
}

engine::sdk::SimulatedReviewFlow& GameHarness::review() {
    return static_cast<engine::sdk::SimulatedReviewFlow&>(*engine::sdk::Platform().review);
}

engine::sdk::SimulatedAppOpen* GameHarness::appOpen() {
    // Gives null when Options::appOpen is false, because ResetPlatform ran and nothing was
    // installed after it.
    return static_cast<engine::sdk::SimulatedAppOpen*>(engine::sdk::Platform().appOpen.get());
}

void GameHarness::MakeWorld() {
    // Old events go before the world is made, and scene reporting is switched on before start
    // runs, so the scene loads of the start itself are recorded.
    engine::GameEvents::Clear();
    _world = std::make_unique<engine::World>();
    _world->SetFixedFrameTime(1.0 / 60.0);
    engine::ReportSceneLoads(*_world);
    if (_options.start) _options.start(*_world);
}

void GameHarness::StartAtLevelObject(const std::string& path, int storeLevel) {
    // The old world goes first, while the ad objects it was using are still installed; clearing
    // the log afterwards also removes lines written during its teardown.
    _world.reset();
    _log.Clear();
    // Has to come before MakeWorld, whose start callback may read these values.
    engine::SetStartupValues({{"level", std::to_string(storeLevel)}, {"level-object", path}});
    InstallAds();
    MakeWorld();
}

GameHarness::~GameHarness() {
    // The world goes before the services its objects may still use.
    _world.reset();
    engine::sdk::ResetPlatform();
    engine::SetStartupValues({});
    engine::GameEvents::Clear();
    // Moves the shared store off settings.db before the folder holding that file is deleted.
    engine::KeyValueStore::ResetShared(":memory:");
    engine::SetDataFolder({});
    std::error_code ec;
    fs::remove_all(_dataFolder, ec);
}

void GameHarness::Frames(int n) {
    for (int i = 0; i < n; ++i) _world->Step();
}

void GameHarness::Wait(double seconds) {
    // The small slack absorbs rounding: sixty steps of 1/60 s may add up to slightly less than
    // 1.0, which would otherwise cost an extra frame.
    double end = engine::Time::timeAsDouble() + seconds - 1e-6;
    while (engine::Time::timeAsDouble() < end) _world->Step();
}

bool GameHarness::WaitFor(const std::string& event, double timeout) {
    // Only events that arrive after the call count; one already recorded does not end the wait.
    size_t seen = engine::GameEvents::All().size();
    double end = engine::Time::timeAsDouble() + timeout;
    while (engine::Time::timeAsDouble() < end) {
        _world->Step();
        const auto& all = engine::GameEvents::All();
        for (size_t i = seen; i < all.size(); ++i)
            if (all[i].name == event) return true;
        // Moves the mark on, so each record is compared once.
        seen = all.size();
    }
    return false;
}

bool GameHarness::Do(const json& step) {
    // dump() without an indent writes the step on one line, which is the form Play reads. In
    // failures of a single step the line number is therefore that of this one-line script.
    std::istringstream in(step.dump());
    return Play(in);
}

// Parses the whole script before playing, so a malformed line fails it before any input is sent.
// The failure text is not cleared by a later success, so read it only after a false return.
bool GameHarness::Play(std::istream& script) {
    std::vector<engine::ScriptStep> steps;
    engine::ScriptError error;
    if (!engine::ParsePlayScript(script, steps, error)) {
        _failure = "line " + std::to_string(error.line) + ": " + error.reason;
        return false;
    }
    engine::ScriptPlayer player(std::move(steps), engine::Input::source(),
                                engine::MakeSelectorResolver(_options.levelRoot));
    player.see = engine::MakeSelectorFinder(_options.levelRoot);
    // 60 * 600 is 36000 frames, ten minutes at the world's 1/60 s step; it keeps a script that
    // never ends from hanging the test.
    for (int guard = 0; guard < 60 * 600; ++guard) {
        // Input has to be set before the world steps, so that this frame sees it.
        player.BeforeFrame();
        if (player.state() == engine::ScriptPlayer::State::Failed) {
            _failure =
                "line " + std::to_string(player.failure().line) + ": " + player.failure().reason;
            return false;
        }
        // Read before the step, so the world still gets one frame after the player reports that it
        // has finished.
        bool last = player.state() == engine::ScriptPlayer::State::Finished;
        _world->Step();  // the last step's input lands in this frame
        if (last) return true;
    }
    _failure = "the script did not finish in ten minutes of game time";
    return false;
}

bool GameHarness::PlayFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        _failure = "cannot read " + file.string();
        return false;
    }
    return Play(in);
}

bool GameHarness::Tap(const json& s) { return Do({{"tap", s}}); }
bool GameHarness::Press(const json& s) { return Do({{"press", s}}); }
bool GameHarness::Release(const json& s) { return Do({{"release", s}}); }
bool GameHarness::Drag(const json& s, const json& to, double d) {
    return Do({{"drag", s}, {"to", to}, {"duration", d}});
}
bool GameHarness::Swipe(const json& s, const std::string& dir, double distance, double d) {
    return Do({{"swipe", s}, {"dir", dir}, {"distance", distance}, {"duration", d}});
}
bool GameHarness::Pinch(const json& s, double scale, double d) {
    return Do({{"pinch", s}, {"scale", scale}, {"duration", d}});
}
bool GameHarness::Hold(const json& s, double d) { return Do({{"hold", s}, {"duration", d}}); }
// This and the two below drop the result of Do; a failure shows only in failure().
void GameHarness::Accel(float x, float y, float z) { Do({{"accel", {x, y, z}}}); }
void GameHarness::Shake(double seconds) { Do({{"shake", seconds}}); }
void GameHarness::Key(const std::string& name) { Do({{"key", name}}); }

const std::vector<engine::GameEventRecord>& GameHarness::events() const {
    return engine::GameEvents::All();
}

int GameHarness::Count(const std::string& event) const {
    int n = 0;
    for (auto& e : engine::GameEvents::All())
        if (e.name == event) ++n;
    return n;
}

engine::GameObject* GameHarness::Find(const std::string& selector) {
    std::string why;
    // Without a levelRoot callback the search gets a null root. The reason for a miss is dropped,
    // so callers see only the returned pointer.
    return engine::FindBySelector(selector, _options.levelRoot ? _options.levelRoot() : nullptr,
                                  why);
}

}  // namespace testing_support
