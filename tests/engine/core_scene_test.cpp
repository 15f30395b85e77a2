// Scene build list, loads that keep what is marked to survive, and the frame's scene step.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "support/Probe.h"

using namespace engine;
using testing_support::JournalScope;
using testing_support::Probe;

namespace {
// Each test starts with scene 0 already active, so `loaded` holds "Loading" before the test body
// runs. The journal is declared ahead of the world because members are destroyed in reverse order,
// which keeps it alive while the world goes down.
struct Fixture {
    JournalScope journal;
    World world;
    std::vector<std::string> loaded;
    Fixture() {
        world.SetFixedFrameTime(1.0 / 60.0);
        world.SetBuildList({
            {"Loading", [] { GameObject::Create("LoadingRoot")->AddComponent<Probe>(); }},
            {"Main", [] { GameObject::Create("MainRoot")->AddComponent<Probe>(); }},
        });
        // Registered before the first load so that this load is recorded too. The null owner ties
        // the listener to no object, and the captured `this` means a Fixture must stay where it
        // was built.
        world.OnSceneLoaded(nullptr, [this](SceneInfo s) { loaded.push_back(s.name); });
        world.LoadSceneNow(0);
    }
};
}  // namespace

TEST(CoreScene, LoadKeepsSurvivorsAndDestroysTheRest) {
    Fixture f;
    GameObject* kept = GameObject::Create("Persistent");
    kept->AddComponent<Probe>();
    DontDestroyOnLoad(kept);
    GameObject* keptChild = GameObject::Create("KeptChild", kept->transform());
    // A Ref rather than a raw pointer, so the test can ask whether the object is gone after the
    // step has destroyed it.
    Ref<GameObject> loadingRoot(GameObject::Find("LoadingRoot"));
    ASSERT_TRUE(loadingRoot);

    ASSERT_TRUE(f.world.LoadScene("Main"));
    EXPECT_TRUE(loadingRoot) << "the load waits for the end of the frame";
    // Dropping the earlier lines leaves only what the step itself causes.
    f.journal.lines.clear();
    f.world.Step();
    EXPECT_FALSE(loadingRoot);
    EXPECT_TRUE(IsAlive(kept));
    EXPECT_TRUE(IsAlive(keptChild));
    EXPECT_NE(GameObject::Find("MainRoot"), nullptr);
    EXPECT_EQ(f.world.GetActiveScene().buildIndex, 1);
    EXPECT_EQ(f.world.GetActiveScene().name, "Main");
    EXPECT_EQ(f.journal.Only({"OnDestroy"}), (std::vector<std::string>{"LoadingRoot.OnDestroy"}));
    EXPECT_EQ(f.loaded, (std::vector<std::string>{"Loading", "Main"}));
}

TEST(CoreScene, AsyncLoadCompletesAFewFramesLater) {
    Fixture f;
    auto op = f.world.LoadSceneAsync(1);
    bool completed = false;
    op->completed = [&] { completed = true; };
    int frames = 0;
    // The limit of ten frames turns a load that never finishes into a failure instead of a hang.
    while (!op->isDone && frames < 10) {
        EXPECT_LT(op->progress, 1.0f);
        f.world.Step();
        ++frames;
    }
    EXPECT_TRUE(completed);
    EXPECT_GE(frames, 2);
    EXPECT_EQ(f.world.GetActiveScene().buildIndex, 1);
}

TEST(CoreScene, HeldBackActivationWaitsForPermission) {
    Fixture f;
    auto op = f.world.LoadSceneAsync("Main");
    op->allowSceneActivation = false;
    for (int i = 0; i < 10; ++i) f.world.Step();
    EXPECT_FALSE(op->isDone);
    // Ten frames are more than an unhindered load needs, so progress has come to rest at 0.9 and
    // isDone stays false until activation is allowed.
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    op->allowSceneActivation = true;
    f.world.Step();
    EXPECT_TRUE(op->isDone);
}

TEST(CoreScene, UnknownScenesAreLoggedAndIgnored) {
    Fixture f;
    LogCapture log;
    EXPECT_FALSE(f.world.LoadScene(7));
    EXPECT_FALSE(f.world.LoadScene("Nowhere"));
    // A bad index still gives an operation, already done, so code that waits on the result does
    // not wait forever.
    EXPECT_TRUE(f.world.LoadSceneAsync(-1)->isDone);
    f.world.Step();
    EXPECT_EQ(f.world.GetActiveScene().buildIndex, 0);
    // One error for each refused request: index 7, "Nowhere" and index -1.
    EXPECT_EQ(log.Count(LogLevel::Error), 3u);
}

TEST(CoreScene, ListenersOwnedByADeadObjectAreDropped) {
    Fixture f;
    GameObject* owner = GameObject::Create("Listener");
    int calls = 0;
    f.world.OnSceneLoaded(owner, [&](SceneInfo) { ++calls; });
    f.world.LoadScene(1);
    f.world.Step();  // the owner belongs to scene 0 and goes with it
    f.world.LoadScene(0);
    f.world.Step();
    // Zero also covers the first of the two loads, so the owner must be gone before the listeners
    // for scene 1 are called.
    EXPECT_EQ(calls, 0);
}
