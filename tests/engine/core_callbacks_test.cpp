// Which behaviours the frame loop calls for each callback, and component look-ups by class.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Script.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/time/Time.h"

using namespace engine;
using Lines = std::vector<std::string>;

namespace {

// Builds small worlds in which test behaviours write a line for each callback they receive, then
// compares those lines with the expected list. A fixture points one shared log pointer at its own
// list, steps the world a number of frames, and clears the pointer when it ends. The behaviours
// differ in which callbacks they override and in how they are attached: by class, by registered
// name, or as a ready-made pointer. A driver behaviour changes a target from inside its own
// update, which shows when such changes take hold. The last tests ask objects for components by
// class, base class and interface, before and after a destroy.
Lines* g_log = nullptr;

// Writes one line such as "f2:T.Update": the current frame, the name of the object, the callback.
// With no fixture alive the pointer is null and the call does nothing.
void Note(const Component& c, const char* what) {
    if (g_log)
        g_log->push_back("f" + std::to_string(Time::frameCount()) + ":" + c.name() + "." + what);
}

// Overrides nothing, so it must neither be walked for a frame callback nor leave a line in the
// log.
class Silent : public Script {};

class LateOnly : public Script {
protected:
    void LateUpdate() override { Note(*this, "LateUpdate"); }
};

class FixedOnly : public Script {
protected:
    void FixedUpdate() override { Note(*this, "FixedUpdate"); }
};

class Updates : public Script {
protected:
    void Update() override { Note(*this, "Update"); }
};

// Takes its Update from the class above.
class InheritsUpdate : public Updates {};

// The override is private, out of the engine's reach by name.
class HiddenUpdate : public Script {
    // Access is checked against the class a call is made through, so the engine can still reach
    // this override by a virtual call on the base. Code outside the class cannot name it, which is
    // what a look at the class from outside would need.
    void Update() override { Note(*this, "Update"); }
};

// Runs the test's action for the current frame before the target's turn (or after, by order).
class Driver : public Script {
public:
    // May stay empty, in which case the driver's update does nothing. The frame number is passed
    // in so that an action can pick the frame it happens on.
    std::function<void(int frame)> act;

protected:
    // Writes no line of its own, so the logs in the driver tests hold the target's callbacks
    // alone.
    void Update() override {
        if (act) act(Time::frameCount());
    }
};

// Deliberately not a Component. The virtual destructor makes it polymorphic, which dynamic_cast
// needs in order to cross from this interface to the Component side of the same object.
struct Hittable {
    virtual ~Hittable() = default;
};
class Target : public Script, public Hittable {};

// Runs for each fixture, so the same names are added many times in one process. The cases that
// create by name depend on it having run first.
void RegisterTestTypes() {
    TypeRegistry& r = TypeRegistry::Instance();
    r.Add<LateOnly>("CallbackTests::LateOnly").Base<Script>();
    // The base named here is Script, though the C++ base is Updates. The case made by name still
    // expects the inherited Update to be found.
    r.Add<InheritsUpdate>("CallbackTests::InheritsUpdate").Base<Script>();
    r.Add<Silent>("CallbackTests::Silent").Base<Script>();
}

struct Fixture {
    // Declared before the world, so it is destroyed after it and the world never outlives the
    // list.
    Lines log;
    World world;
    Fixture() {
        RegisterTestTypes();
        g_log = &log;
        world.SetFixedFrameTime(Time::fixedDeltaTime());  // one fixed step a frame
    }
    // Runs before the members are destroyed, so a callback sent while the world is torn down finds
    // a null pointer and writes nothing.
    ~Fixture() { g_log = nullptr; }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step();
    }
};

enum class Kind { Silent, LateOnly, FixedOnly, Updates, InheritsUpdate, HiddenUpdate };

// Each branch names the concrete class in the template argument, so the engine knows the class
// when it adds the component. That is the difference from the two ways below that go through
// AddComponentPtr.
Behaviour* Add(GameObject* go, Kind kind) {
    switch (kind) {
        case Kind::Silent:
            return go->AddComponent<Silent>();
        case Kind::LateOnly:
            return go->AddComponent<LateOnly>();
        case Kind::FixedOnly:
            return go->AddComponent<FixedOnly>();
        case Kind::Updates:
            return go->AddComponent<Updates>();
        case Kind::InheritsUpdate:
            return go->AddComponent<InheritsUpdate>();
        case Kind::HiddenUpdate:
            return go->AddComponent<HiddenUpdate>();
    }
    // Reached only for a value outside the enum; the callers' null checks or first use would show
    // it.
    return nullptr;
}

// Gives null when the name is not registered or the type has no create function. The cast to
// Behaviour is unchecked, so the name must belong to a behaviour.
Behaviour* AddByName(GameObject* go, const char* typeName) {
    const TypeInfo* type = TypeRegistry::Instance().Find(typeName);
    if (!type || !type->create) return nullptr;
    return static_cast<Behaviour*>(go->AddComponentPtr(type->create()));
}

}  // namespace

TEST(CoreCallbacks, EachBehaviourIsWalkedForTheCallbacksItsClassOverrides) {
    // The three flags say what the behaviour should report about itself, and the lines say what
    // really ran. They can differ: a behaviour may be walked for a callback that it leaves empty.
    struct Case {
        const char* name;
        std::function<Behaviour*(GameObject*)> add;
        bool update, lateUpdate, fixedUpdate;
        Lines expected;  // three frames; nothing is started before the first frame's fixed step
    };
    // Both helpers capture by value because the functions they return are called later, in the
    // loop. The name captured by the second one points to a string literal, which lives as long as
    // the program.
    auto of = [](Kind k) { return [k](GameObject* go) { return Add(go, k); }; };
    auto named = [](const char* n) { return [n](GameObject* go) { return AddByName(go, n); }; };
    std::vector<Case> cases = {
        {"no callbacks", of(Kind::Silent), false, false, false, {}},
        {"late update only",
         of(Kind::LateOnly),
         false,
         true,
         false,
         {"f1:T.LateUpdate", "f2:T.LateUpdate", "f3:T.LateUpdate"}},
        {"fixed update only",
         of(Kind::FixedOnly),
         false,
         false,
         true,
         {"f2:T.FixedUpdate", "f3:T.FixedUpdate"}},
        {"update",
         of(Kind::Updates),
         true,
         false,
         false,
         {"f1:T.Update", "f2:T.Update", "f3:T.Update"}},
        {"update from the base class",
         of(Kind::InheritsUpdate),
         true,
         false,
         false,
         {"f1:T.Update", "f2:T.Update", "f3:T.Update"}},
        {"private update",
         of(Kind::HiddenUpdate),
         true,
         false,
         false,
         {"f1:T.Update", "f2:T.Update", "f3:T.Update"}},
        {"late update only, made by name",
         named("CallbackTests::LateOnly"),
         false,
         true,
         false,
         {"f1:T.LateUpdate", "f2:T.LateUpdate", "f3:T.LateUpdate"}},
        {"update from the base class, made by name",
         named("CallbackTests::InheritsUpdate"),
         true,
         false,
         false,
         {"f1:T.Update", "f2:T.Update", "f3:T.Update"}},
        {"made without its class known",
         [](GameObject* go) {
             // Here the pointer goes in without the class being given, so all three flags are
             // expected to be true. The log still shows LateUpdate alone, since the other two
             // callbacks are not overridden and write nothing.
             return static_cast<Behaviour*>(go->AddComponentPtr(std::make_unique<LateOnly>()));
         },
         true,
         true,
         true,
         {"f1:T.LateUpdate", "f2:T.LateUpdate", "f3:T.LateUpdate"}},
    };
    for (auto& c : cases) {
        // A new world for each case starts the frame count again, which is why every expected list
        // can count from f1.
        Fixture f;
        Behaviour* b = c.add(GameObject::Create("T"));
        ASSERT_NE(b, nullptr) << c.name;
        // The flags are read before the first frame, so they have to be settled when the component
        // is added and not when it starts.
        EXPECT_EQ(b->HasFrameCallback(Behaviour::kUpdate), c.update) << c.name;
        EXPECT_EQ(b->HasFrameCallback(Behaviour::kLateUpdate), c.lateUpdate) << c.name;
        EXPECT_EQ(b->HasFrameCallback(Behaviour::kFixedUpdate), c.fixedUpdate) << c.name;
        f.Frames(3);
        EXPECT_EQ(f.log, c.expected) << c.name;
    }
}

TEST(CoreCallbacks, ChangesInsideAnUpdateTakeEffectWhereTheyDidBefore) {
    // A driver's Update changes a target at the given frames (0: never); the target sits after
    // the driver in the frame order unless `targetFirst`.
    struct Case {
        const char* name;
        // Frames are numbered from 1, so a 0 in the fields below matches no frame. Cases that add
        // the target late use no other action, which keeps the target from being used while it is
        // still null.
        Kind kind;
        bool targetFirst;
        int addAt, disableAt, enableAt, destroyAt;
        Lines expected;  // four frames
    };
    std::vector<Case> cases = {
        {"added in an update starts the next frame",
         Kind::Updates,
         false,
         2,
         0,
         0,
         0,
         {"f3:T.Update", "f4:T.Update"}},
        {"late-only added in an update starts the next frame",
         Kind::LateOnly,
         false,
         2,
         0,
         0,
         0,
         {"f3:T.LateUpdate", "f4:T.LateUpdate"}},
        {"enabled later in the pass updates that frame",
         Kind::Updates,
         false,
         0,
         2,
         3,
         0,
         {"f1:T.Update", "f3:T.Update", "f4:T.Update"}},
        {"enabled earlier in the pass waits a frame",
         Kind::Updates,
         true,
         0,
         2,
         3,
         0,
         {"f1:T.Update", "f2:T.Update", "f4:T.Update"}},
        {"late-only enabled in an update gets that frame's late update",
         Kind::LateOnly,
         true,
         0,
         2,
         3,
         0,
         {"f1:T.LateUpdate", "f3:T.LateUpdate", "f4:T.LateUpdate"}},
        {"fixed-only disabled and enabled again",
         Kind::FixedOnly,
         false,
         0,
         2,
         3,
         0,
         {"f2:T.FixedUpdate", "f4:T.FixedUpdate"}},
        {"destroyed at once later in the pass",
         Kind::InheritsUpdate,
         false,
         0,
         0,
         0,
         2,
         {"f1:T.Update"}},
        {"late-only destroyed at once in an update",
         Kind::LateOnly,
         true,
         0,
         0,
         0,
         2,
         {"f1:T.LateUpdate"}},
    };
    for (auto& c : cases) {
        Fixture f;
        Behaviour* target = nullptr;
        GameObject* go = GameObject::Create("T");
        // The object is made before the driver either way; what moves the target ahead or behind
        // is whether its component is added before or after the driver's.
        if (c.addAt == 0 && c.targetFirst) target = Add(go, c.kind);
        auto* driver = GameObject::Create("D")->AddComponent<Driver>();
        if (c.addAt == 0 && !c.targetFirst) target = Add(go, c.kind);
        // With the target behind the driver, disabling in frame 2 and enabling in frame 3 both
        // come before its turn: it misses 2 and runs in 3. With the target ahead, both come after
        // its turn: it runs in 2 and misses 3. A fixed-only target also misses 3, because the
        // fixed step is over before any update.
        driver->act = [&](int frame) {
            if (frame == c.addAt) target = Add(go, c.kind);
            if (frame == c.disableAt) target->SetEnabled(false);
            if (frame == c.enableAt) target->SetEnabled(true);
            if (frame == c.destroyAt) DestroyImmediate(target);
        };
        f.Frames(4);
        EXPECT_EQ(f.log, c.expected) << c.name;
    }
}

TEST(CoreCallbacks, ObjectMadeInAnUpdateStartsTheNextFrame) {
    Fixture f;
    auto* driver = GameObject::Create("D")->AddComponent<Driver>();
    driver->act = [](int frame) {
        // Without this the driver would make another object on each later frame.
        if (frame != 1) return;
        GameObject* made = GameObject::Create("T");
        // The late pass of frame 1 comes after this point, yet neither component may take part in
        // it; both first run in frame 2.
        made->AddComponent<Updates>();
        made->AddComponent<LateOnly>();
    };
    f.Frames(2);
    EXPECT_EQ(f.log, (Lines{"f2:T.Update", "f2:T.LateUpdate"}));
}

TEST(CoreCallbacks, LookupsFindTheFirstMatchInComponentOrder) {
    // Components on "X" in order: transform, silent, inherits-update, updates, target, late-only
    // made without its class known.
    struct Case {
        const char* name;
        std::function<std::vector<Component*>(GameObject*)> query;
        // An index of -1 stands for a null answer, since a single look-up that finds nothing gives
        // one null and not an empty list.
        std::vector<int> expected;  // indices into the object's components
    };
    // Takes a vector of any component pointer type and converts each element to the base pointer,
    // so every query can be compared in the same form.
    auto all = [](auto v) { return std::vector<Component*>(v.begin(), v.end()); };
    std::vector<Case> cases = {
        {"exact class",
         [](GameObject* go) -> std::vector<Component*> {
             return {go->GetComponent<InheritsUpdate>()};
         },
         {2}},
        {"base class finds the derived one first",
         [](GameObject* go) -> std::vector<Component*> { return {go->GetComponent<Updates>()}; },
         {2}},
        {"engine base class",
         [](GameObject* go) -> std::vector<Component*> { return {go->GetComponent<Script>()}; },
         {1}},
        {"transform",
         [](GameObject* go) -> std::vector<Component*> { return {go->GetComponent<Transform>()}; },
         {0}},
        {"interface that is not a component",
         [](GameObject* go) -> std::vector<Component*> {
             // The look-up returns the interface pointer, and only a dynamic_cast can take it back
             // to the component it belongs to.
             return {dynamic_cast<Component*>(go->GetComponent<Hittable>())};
         },
         {4}},
        {"class made without being known",
         [](GameObject* go) -> std::vector<Component*> { return {go->GetComponent<LateOnly>()}; },
         {5}},
        {"all of a base class in order",
         [all](GameObject* go) { return all(go->GetComponents<Updates>()); },
         {2, 3}},
        {"all behaviours in order",
         [all](GameObject* go) { return all(go->GetComponents<Behaviour>()); },
         {1, 2, 3, 4, 5}},
        {"absent class",
         [](GameObject* go) -> std::vector<Component*> { return {go->GetComponent<FixedOnly>()}; },
         {-1}},
    };
    for (auto& c : cases) {
        Fixture f;
        GameObject* go = GameObject::Create("X");
        go->AddComponent<Silent>();
        go->AddComponent<InheritsUpdate>();
        go->AddComponent<Updates>();
        go->AddComponent<Target>();
        go->AddComponentPtr(std::make_unique<LateOnly>());
        // The transform every object has takes index 0, so the first component added here is at 1.
        // Asking for Updates gives index 2, the derived class, although the exact class sits at 3:
        // order decides, not closeness of the match.
        std::vector<Component*> components = go->Components();
        std::vector<Component*> expected;
        for (int i : c.expected)
            expected.push_back(i < 0 ? nullptr : components[static_cast<size_t>(i)]);
        // Twice: a remembered answer must give what the first one did.
        EXPECT_EQ(c.query(go), expected) << c.name;
        EXPECT_EQ(c.query(go), expected) << c.name << ", asked again";
    }
}

TEST(CoreCallbacks, LookupsSkipDestroyedComponents) {
    struct Case {
        const char* name;
        int destroy;                // index into the object's components
        std::vector<int> expected;  // what GetComponents<Updates> gives after it
    };
    std::vector<Case> cases = {
        {"first exact match destroyed", 1, {2, 3}},
        {"derived match destroyed", 2, {1, 3}},
    };
    for (auto& c : cases) {
        Fixture f;
        GameObject* go = GameObject::Create("X");
        go->AddComponent<Updates>();
        go->AddComponent<InheritsUpdate>();
        go->AddComponent<Updates>();
        // Copied before the destroy, so the indices keep their meaning: 1 and 3 are Updates, 2 is
        // the derived class.
        std::vector<Component*> components = go->Components();
        Destroy(components[static_cast<size_t>(c.destroy)]);
        // Destroy is deferred, so a frame has to pass before the component is gone.
        f.world.Step();
        std::vector<Updates*> expected;
        for (int i : c.expected)
            expected.push_back(static_cast<Updates*>(components[static_cast<size_t>(i)]));
        // Destroying index 1 leaves 2 and 3, so the single look-up must move on to the derived
        // component at 2.
        EXPECT_EQ(go->GetComponents<Updates>(), expected) << c.name;
        EXPECT_EQ(go->GetComponent<Updates>(), expected.front()) << c.name;
    }
}
