// Object lifetime and the order of lifecycle callbacks.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "support/Probe.h"

using namespace engine;
using testing_support::JournalScope;
using testing_support::Probe;
using Lines = std::vector<std::string>;

namespace {

// Drives objects through waking, starting, disabling, copying and destruction, and checks the
// order of the callbacks they receive. Probe components write lines such as "X.Awake" into a
// journal that lives as long as the fixture, and tests clear it to drop the lines of their own
// setup. Most changes outside a frame show in the journal at once, while starts, updates and
// deferred destroys need a step of the world. Other tests hold references across a destroy, or
// check look-ups, messages and application events.
struct Fixture {
    JournalScope journal;
    World world;
    // At this rate half a second is 30 frames, a number the delayed destroy below counts on.
    Fixture() { world.SetFixedFrameTime(1.0 / 60.0); }
};

// A template "P" with a child "C", each carrying a probe.
GameObject* MakeTemplate() {
    // Only the root is given the template scene; the child gets there through its parent. Neither
    // probe may wake, whether it is added before or after the child is attached.
    GameObject* p = World::Current().CreateGameObject("P", nullptr, kSceneTemplates);
    p->AddComponent<Probe>();
    GameObject* c = World::Current().CreateGameObject("C", p->transform());
    c->AddComponent<Probe>();
    return p;
}

}  // namespace

// Follows one copy through its whole life: waking happens inside Instantiate, starting in the next
// frame, and the end in the frame after Destroy.
TEST(CoreLifecycle, CopyWakesParentsFirstAndStartsOnTheNextFrame) {
    Fixture f;
    GameObject* tpl = MakeTemplate();
    EXPECT_TRUE(f.journal.lines.empty()) << "templates never wake";

    GameObject* copy = Instantiate(tpl);
    // The suffix goes to the root of the copy alone; the child is still called "C", as the journal
    // lines show.
    EXPECT_EQ(copy->name, "P(Clone)");
    // The parent gets both Awake and OnEnable before the child gets its Awake, so a child may
    // count on a parent that is fully awake.
    EXPECT_EQ(f.journal.lines,
              (Lines{"P(Clone).Awake", "P(Clone).OnEnable", "C.Awake", "C.OnEnable"}));

    f.journal.lines.clear();
    f.world.Step();
    // All the starts come before the first update, so no Update here sees a neighbour that has not
    // started.
    EXPECT_EQ(f.journal.Only({"Start", "Update"}),
              (Lines{"P(Clone).Start", "C.Start", "P(Clone).Update", "C.Update"}));

    f.journal.lines.clear();
    Destroy(copy);
    f.world.Step();
    // Destruction goes over the tree twice: everything is disabled first, then everything is
    // destroyed, parent before child each time.
    EXPECT_EQ(f.journal.Only({"OnDisable", "OnDestroy"}),
              (Lines{"P(Clone).OnDisable", "C.OnDisable", "P(Clone).OnDestroy", "C.OnDestroy"}));
}

TEST(CoreLifecycle, ActivationRules) {
    struct Case {
        const char* name;
        // Gets both the object and its probe, because the rules depend on two switches: whether
        // the object is active and whether the component is enabled.
        std::function<void(GameObject*, Probe*)> act;
        Lines expected;
    };
    std::vector<Case> cases = {
        {"deactivate sends disable only",
         [](GameObject* go, Probe*) { go->SetActive(false); },
         {"X.OnDisable"}},
        {"reactivate enables without a second wake",
         [](GameObject* go, Probe*) {
             go->SetActive(false);
             // Awake is sent once in a component's life, so coming back brings OnEnable alone.
             go->SetActive(true);
         },
         {"X.OnDisable", "X.OnEnable"}},
        {"disabling the component sends disable",
         [](GameObject*, Probe* p) { p->SetEnabled(false); },
         {"X.OnDisable"}},
        {"setting the same state twice is quiet",
         [](GameObject* go, Probe* p) {
             // Both are already on after creation, so neither call is a change and nothing is
             // sent.
             go->SetActive(true);
             p->SetEnabled(true);
         },
         {}},
        {"a disabled component still wakes when its object activates",
         [](GameObject* go, Probe* p) {
             go->SetActive(false);
             // The object is already inactive, so the probe has had its OnDisable and turning it
             // off sends no second one. When the object comes back the probe is still off, so no
             // OnEnable follows either.
             p->SetEnabled(false);
             go->SetActive(true);
         },
         {"X.OnDisable"}},
    };
    for (auto& c : cases) {
        Fixture f;
        GameObject* go = GameObject::Create("X");
        Probe* p = go->AddComponent<Probe>();
        // Adding the probe to an active object woke it at once; those lines are dropped so that
        // the expected list holds only what the action causes.
        f.journal.lines.clear();
        c.act(go, p);
        EXPECT_EQ(f.journal.lines, c.expected) << c.name;
    }
}

// A component added to an inactive object stays silent until activation, then gets Awake and
// OnEnable in that order within the SetActive call.
TEST(CoreLifecycle, ComponentAddedToInactiveObjectWakesOnActivation) {
    Fixture f;
    GameObject* go = GameObject::Create("X");
    go->SetActive(false);
    go->AddComponent<Probe>();
    EXPECT_TRUE(f.journal.lines.empty());
    go->SetActive(true);
    EXPECT_EQ(f.journal.lines, (Lines{"X.Awake", "X.OnEnable"}));
}

TEST(CoreLifecycle, StartWaitsForTheComponentToBeEnabled) {
    Fixture f;
    GameObject* go = GameObject::Create("X");
    Probe* p = go->AddComponent<Probe>();
    // Disabled before the first frame, so the probe has woken but not started. Frames that pass
    // meanwhile must not use up its Start.
    p->SetEnabled(false);
    f.world.Step();
    f.world.Step();
    EXPECT_TRUE(f.journal.Only({"Start", "Update"}).empty());
    p->SetEnabled(true);
    // Start and the first Update come in the same frame once the probe is enabled.
    f.world.Step();
    EXPECT_EQ(f.journal.Only({"Start", "Update"}), (Lines{"X.Start", "X.Update"}));
}

TEST(CoreLifecycle, DeferredDestroyAndHandleLiveness) {
    struct Case {
        const char* name;
        // Used only when `immediate` is false.
        float delay;
        bool immediate;
        int framesUntilGone;  // 0: gone at once
    };
    std::vector<Case> cases = {
        {"destroy takes effect at the end of the frame", 0, false, 1},
        {"destroy immediate takes effect at once", 0, true, 0},
        {"a delayed destroy waits for its time", 0.5f, false, 30},
    };
    for (auto& c : cases) {
        Fixture f;
        GameObject* go = GameObject::Create("X");
        GameObject* child = GameObject::Create("Y", go->transform());
        Ref<GameObject> ref(go);
        // References to the child's parts are taken too, since destroying the parent must end them
        // as well.
        Ref<Transform> childTransform(child->transform());
        Ref<Probe> probe(child->AddComponent<Probe>());
        if (c.immediate)
            DestroyImmediate(go);
        else
            Destroy(go, c.delay);
        int frames = 0;
        // The reference turns false once its object is destroyed, so the loop counts frames until
        // then: none for an immediate destroy, 1 for a plain one, and 30 for 0.5 s at 1/60 s a
        // frame. The limit of 100 ends the loop if the object never goes.
        while (ref && frames < 100) {
            f.world.Step();
            ++frames;
        }
        EXPECT_EQ(frames, c.framesUntilGone) << c.name;
        EXPECT_FALSE(childTransform) << c.name << ": children go with their parent";
        EXPECT_FALSE(probe) << c.name;
        EXPECT_TRUE(probe == nullptr) << c.name << ": a destroyed object compares equal to null";
        // Going through a dead reference throws instead of touching the old memory.
        EXPECT_THROW(probe->ticks++, MissingReferenceException) << c.name;
    }
}

TEST(CoreLifecycle, DestroyingAComponentKeepsItsObject) {
    Fixture f;
    GameObject* go = GameObject::Create("X");
    Ref<Probe> p(go->AddComponent<Probe>());
    Destroy(p.get());
    // Still alive right after the call, because the destroy waits for the end of the frame.
    EXPECT_TRUE(p);
    f.world.Step();
    EXPECT_FALSE(p);
    EXPECT_EQ(go->GetComponent<Probe>(), nullptr);
    // The object outlives its component and simply no longer finds it.
    EXPECT_TRUE(IsAlive(go));
    EXPECT_EQ(f.journal.Only({"OnDisable", "OnDestroy"}), (Lines{"X.OnDisable", "X.OnDestroy"}));
}

TEST(CoreLifecycle, DestroyInsideOwnCallbackIsSafe) {
    Fixture f;
    GameObject* go = GameObject::Create("X");
    Probe* p = go->AddComponent<Probe>();
    Ref<GameObject> ref(go);
    p->onUpdate = [](Probe& self) {
        // Destroys the object whose update is running at this moment.
        DestroyImmediate(self.gameObject());
        self.ticks++;  // the memory is still ours until the frame ends
    };
    f.world.Step();
    EXPECT_FALSE(ref);
    // A second frame shows that the destroyed probe is not destroyed again.
    f.world.Step();
    EXPECT_EQ(f.journal.Only({"OnDestroy"}), (Lines{"X.OnDestroy"}));
}

TEST(CoreLifecycle, GuardLogsWithComponentAndObjectAndTheFrameGoesOn) {
    Fixture f;
    LogCapture log;
    GameObject* gone = GameObject::Create("Gone");
    Ref<GameObject> dead(gone);
    DestroyImmediate(gone);

    GameObject* a = GameObject::Create("Thrower");
    Probe* pa = a->AddComponent<Probe>();
    // The reference is held by value and is already dead, so each update throws before SetActive
    // is reached. Two frames therefore give two error lines.
    pa->onUpdate = [dead](Probe&) { dead->SetActive(true); };
    GameObject* b = GameObject::Create("Bystander");
    Probe* pb = b->AddComponent<Probe>();
    // This probe was added after the thrower, so it only ticks twice if the frame carries on past
    // the exception.
    pb->onUpdate = [](Probe& self) { self.ticks++; };

    f.world.Step();
    f.world.Step();
    EXPECT_EQ(pb->ticks, 2) << "other behaviours keep running";
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    EXPECT_TRUE(log.Contains("MissingReferenceException"));
    // The error line has to name the class and the object, as well as the exception and the
    // callback, so that a failing behaviour can be found from the log.
    EXPECT_TRUE(log.Contains("Tests::Probe on 'Thrower'"));
    EXPECT_TRUE(log.Contains("Update"));
}

TEST(CoreLifecycle, ObjectIdsAreNeverReused) {
    Fixture f;
    std::set<uint64_t> seen;
    for (int i = 0; i < 50; ++i) {
        GameObject* go = GameObject::Create("X");
        // The insert reports false for a number already seen. Objects and their transforms go into
        // one set, so the two kinds may not share numbers either.
        EXPECT_TRUE(seen.insert(go->GetInstanceID()).second);
        EXPECT_TRUE(seen.insert(go->transform()->GetInstanceID()).second);
        DestroyImmediate(go);
        // The step ends the frame in which the object was destroyed, so its memory may serve the
        // next one; the number must be new even then.
        f.world.Step();
    }
}

TEST(CoreLifecycle, CopyRemapsInnerReferencesAndKeepsOuterOnes) {
    Fixture f;
    GameObject* outside = GameObject::Create("Outside");
    GameObject* tpl = World::Current().CreateGameObject("T", nullptr, kSceneTemplates);
    GameObject* inner = World::Current().CreateGameObject("Inner", tpl->transform());
    Probe* a = tpl->AddComponent<Probe>();
    // The two references cover both cases: this one points inside the copied tree, the one on the
    // inner probe points outside it.
    a->other = inner;
    a->label = "a";
    Probe* b = inner->AddComponent<Probe>();
    b->other = outside;
    b->label = "b";

    GameObject* copy = Instantiate(tpl);
    Probe* ca = copy->GetComponent<Probe>();
    // The child is found under its old name, as a copy renames only its root.
    Probe* cb = copy->transform()->Find("Inner")->gameObject()->GetComponent<Probe>();
    ASSERT_NE(ca, a);
    EXPECT_EQ(ca->label, "a");
    EXPECT_EQ(ca->other.get(), cb->gameObject())
        << "a reference inside the tree points into the copy";
    EXPECT_EQ(cb->other.get(), outside) << "a reference out of the tree stays";
    EXPECT_EQ(a->other.get(), inner) << "the original is untouched";
    EXPECT_NE(ca->GetInstanceID(), a->GetInstanceID());
}

TEST(CoreLifecycle, InstantiateUnderParentKeepsLocalPlacementUnlessAskedForWorld) {
    Fixture f;
    GameObject* parent = GameObject::Create("Parent");
    parent->transform()->SetPosition({10, 0, 0});
    GameObject* tpl = World::Current().CreateGameObject("T", nullptr, kSceneTemplates);
    tpl->transform()->SetLocalPosition({1, 2, 0});

    // Without the flag the template's (1, 2, 0) is taken as a local position, and under a parent
    // at (10, 0, 0) that gives (11, 2, 0).
    GameObject* local = Instantiate(tpl, parent->transform());
    EXPECT_EQ(local->transform()->position(), Vector3(11, 2, 0));
    // With the flag the copy stays at (1, 2, 0) in the world, whatever the parent's position.
    GameObject* world = Instantiate(tpl, parent->transform(), true);
    EXPECT_EQ(world->transform()->position(), Vector3(1, 2, 0));
    EXPECT_EQ(local->transform()->parent(), parent->transform());
}

TEST(CoreLifecycle, FindByNamePathAndTag) {
    Fixture f;
    GameObject* root = GameObject::Create("Canvas");
    GameObject* panel = GameObject::Create("Panel", root->transform());
    GameObject* button = GameObject::Create("OK", panel->transform());
    button->tag = "ObjWiner";
    GameObject* hidden = GameObject::Create("Hidden", root->transform());
    hidden->SetActive(false);
    World::Current().CreateGameObject("OK", nullptr, kSceneTemplates);  // templates are never found

    struct Case {
        const char* query;
        // Null where nothing may be found. A plain name or a partial path can match anywhere in
        // the tree, while a leading slash ties the path to a root: "/Panel/OK" fails because
        // "Panel" lies under "Canvas". An inactive object is not found.
        GameObject* expected;
    };
    std::vector<Case> cases = {
        {"OK", button},         {"Panel/OK", button}, {"/Canvas/Panel/OK", button},
        {"/Panel/OK", nullptr}, {"Hidden", nullptr},  {"Nope", nullptr},
    };
    for (auto& c : cases) EXPECT_EQ(GameObject::Find(c.query), c.expected) << c.query;
    EXPECT_EQ(GameObject::FindWithTag("ObjWiner"), button);
    // The root counts itself: Canvas, Panel and OK make 3, and passing true adds the inactive
    // Hidden.
    EXPECT_EQ(root->GetComponentsInChildren<Transform>().size(), 3u);
    EXPECT_EQ(root->GetComponentsInChildren<Transform>(true).size(), 4u);
}

TEST(CoreLifecycle, SendMessageReachesEveryComponentWithTheMethod) {
    Fixture f;
    LogCapture log;
    GameObject* go = GameObject::Create("X");
    Probe* a = go->AddComponent<Probe>();
    Probe* b = go->AddComponent<Probe>();
    // The result is the number of components that took the message; with two probes on the object
    // both are called, not just the first.
    EXPECT_EQ(go->SendMessage("Tick"), 2);
    EXPECT_EQ(a->ticks + b->ticks, 2);
    go->SendMessage("Say", std::string("hi"));
    EXPECT_EQ(f.journal.Only({"Say:hi"}).size(), 2u);
    // No receiver is not an error for the caller: the count is 0 and a line goes to the log.
    EXPECT_EQ(go->SendMessage("NoSuchMethod"), 0);
    EXPECT_TRUE(log.Contains("SendMessage NoSuchMethod has no receiver"));
}

TEST(CoreLifecycle, ApplicationEventsReachActiveBehaviours) {
    Fixture f;
    GameObject* a = GameObject::Create("A");
    a->AddComponent<Probe>();
    GameObject* b = GameObject::Create("B");
    b->AddComponent<Probe>();
    // Inactive from here on, so none of the three events may reach it.
    b->SetActive(false);
    f.journal.lines.clear();
    // One call serves both directions: true gives the pause line and false the resume line.
    f.world.SendApplicationPause(true);
    f.world.SendApplicationPause(false);
    f.world.SendApplicationQuit();
    EXPECT_EQ(f.journal.lines, (Lines{"A.Pause", "A.Resume", "A.Quit"}));
}

TEST(CoreLifecycle, ABehaviourDestroyedBeforeItsStartIsForgotten) {
    Fixture f;
    GameObject* spawner = GameObject::Create("Spawner");
    Probe* p = spawner->AddComponent<Probe>();
    p->onUpdate = [](Probe& self) {
        // The counter lets only the first update through, so a single short-lived object is made.
        if (self.ticks++ > 0) return;
        GameObject* go = GameObject::Create("Short");
        go->AddComponent<Probe>();  // queued for Start on the next frame
        DestroyImmediate(go);
    };
    f.world.Step();
    f.world.Step();
    f.world.Step();
    // The later frames work through the queue of starts; the destroyed probe must have left it, so
    // the spawner's own start is the only one.
    EXPECT_TRUE(f.journal.Only({"Start"}) == (Lines{"Spawner.Start"}));
}
