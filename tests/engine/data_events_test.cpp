// Bound events: stored calls reach the right method with the right value, inside the guard.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/ObjectFile.h"
#include "support/DataTypes.h"

using namespace engine;
using nlohmann::json;
using testing_support::DataScope;
using testing_support::Holder;
using testing_support::Target;
using Lines = std::vector<std::string>;

namespace {

// Root (holder with the given onTap / onScore calls) > A (target) and B, brought to life.
GameObject* LiveTree(const json& onTap, const json& onScore = json::array()) {
    // The holder on Root stores the calls, A receives most of them, and B is a bare object for the
    // cases that need one. Lists are wrapped in json::array because nlohmann/json turns a braced
    // list of pairs that start with a string into an object.
    json doc = {
        {"name", "Root"},
        {"components", json::array({{{"type", "Tests::Holder"},
                                     {"fields", {{"onTap", onTap}, {"onScore", onScore}}}}})},
        {"children",
         json::array({{{"name", "A"}, {"components", json::array({{{"type", "Tests::Target"}}})}},
                      {{"name", "B"}}})}};
    ObjectFileResult r = BuildObjectFile(doc, "events.json", FileShape::Template);
    // The ASSERT macros can only be used in functions that return void, so the failure is recorded
    // by hand and null is returned. Callers check for null before they use the tree.
    if (!r.ok()) {
        ADD_FAILURE() << r.problems.front().ToString();
        return nullptr;
    }
    // The file is built as a template and the tests work on a copy of it, so the stored calls also
    // have to survive Instantiate and point into the copy.
    GameObject* live = Instantiate(r.roots.front());
    live->name = "Root";
    return live;
}

// Builds one stored call as it would stand in a file. A null argument writes no "arg" key at all,
// so passing nullptr and leaving the argument out give the same JSON.
json Call(const char* target, const char* method, json arg = json()) {
    json c = {{"target", {{"ref", target}}}, {"method", method}};
    if (!arg.is_null()) c["arg"] = arg;
    return c;
}

}  // namespace

TEST(DataEvents, EachArgumentKindReachesTheMethod) {
    struct Case {
        const char* name;
        json call;
        Lines expected;
    };
    // A target is a path of object names, followed by # and a component type when the call goes to
    // a component. The argument's form depends on the method: SetFloat also takes the whole number
    // 3, and SetObject takes an object or an asset. With no "arg" written, SetInt receives 0 and
    // SetObject receives null.
    const std::vector<Case> cases = {
        {"no argument", Call("Root/A#Tests::Target", "Ping"), {"Ping"}},
        {"int", Call("Root/A#Tests::Target", "SetInt", 7), {"SetInt:7"}},
        {"float", Call("Root/A#Tests::Target", "SetFloat", 2.5), {"SetFloat:2.500000"}},
        {"float from a whole number",
         Call("Root/A#Tests::Target", "SetFloat", 3),
         {"SetFloat:3.000000"}},
        {"string", Call("Root/A#Tests::Target", "SetText", "hi"), {"SetText:hi"}},
        {"bool", Call("Root/A#Tests::Target", "SetFlag", true), {"SetFlag:true"}},
        {"object", Call("Root/A#Tests::Target", "SetObject", {{"ref", "Root/B"}}), {"SetObject:B"}},
        {"asset",
         Call("Root/A#Tests::Target", "SetObject", {{"sprite", "dot"}}),
         {"SetObject:dot"}},
        {"null object", Call("Root/A#Tests::Target", "SetObject", nullptr), {"SetObject:null"}},
        {"missing argument is the default", Call("Root/A#Tests::Target", "SetInt"), {"SetInt:0"}},
    };
    DataScope scope;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The list is static and shared by all targets, so lines from the previous case would
        // otherwise be counted in this one.
        Target::calls.clear();
        GameObject* root = LiveTree(json::array({c.call}));
        ASSERT_NE(root, nullptr);
        root->GetComponent<Holder>()->onTap.Invoke();
        EXPECT_EQ(Target::calls, c.expected);
        // Removes the tree at once, so the next case does not start beside another Root with the
        // same child names.
        DestroyImmediate(root);
    }
}

TEST(DataEvents, GameObjectAndTransformTargets) {
    DataScope scope;
    // A path without # addresses the game object itself, which is how SetActive is reached. The
    // second call goes to B's transform and needs no component listed in the file.
    GameObject* root = LiveTree(json::array(
        {Call("Root/A", "SetActive", false), Call("Root/B#Transform", "SetAsFirstSibling")}));
    ASSERT_NE(root, nullptr);
    GameObject* a = root->transform()->Find("A")->gameObject();
    root->GetComponent<Holder>()->onTap.Invoke();
    EXPECT_FALSE(a->activeSelf());
    // The children start as A, B, so finding B at index 0 shows that the second call ran.
    EXPECT_EQ(root->transform()->GetChild(0)->gameObject()->name, "B");
}

TEST(DataEvents, DynamicCallsTakeTheInvokedValue) {
    DataScope scope;
    json dynamicCall = Call("Root/A#Tests::Target", "SetInt");
    // Marks the call to take its value from Invoke instead of from a stored argument.
    dynamicCall["dynamic"] = true;
    GameObject* root = LiveTree(
        json::array(), json::array({dynamicCall, Call("Root/A#Tests::Target", "SetInt", 1)}));
    ASSERT_NE(root, nullptr);
    Holder* h = root->GetComponent<Holder>();
    int heard = 0;
    h->onScore.AddListener([&](int v) { heard = v; });
    h->onScore.Invoke(11);
    // The dynamic call gets the invoked 11 while the plain one keeps its stored 1, and they run in
    // the order in which they are listed.
    EXPECT_EQ(Target::calls, (Lines{"SetInt:11", "SetInt:1"}));
    EXPECT_EQ(heard, 11);
}

TEST(DataEvents, DestroyedTargetsAreSkippedAndFailuresStayInsideTheCall) {
    DataScope scope;
    // The failing call stands before Ping on purpose, so Ping can only appear if the event carries
    // on after the exception.
    GameObject* root = LiveTree(
        json::array({Call("Root/B#Transform", "SetAsLastSibling"),
                     Call("Root/A#Tests::Target", "Fail"), Call("Root/A#Tests::Target", "Ping")}));
    ASSERT_NE(root, nullptr);
    Holder* h = root->GetComponent<Holder>();
    std::vector<std::string> order;
    h->onTap.AddListener([&] { order.push_back("listener"); });
    {
        // This capture lives in its own block so that the error it sees is not mixed with the
        // count of zero expected further down.
        LogCapture log;
        h->onTap.Invoke();
        EXPECT_EQ(Target::calls, Lines{"Ping"}) << "a throwing method does not stop the others";
        EXPECT_EQ(log.Count(LogLevel::Error), 1u);
        EXPECT_TRUE(log.Contains("target failed"));
        EXPECT_EQ(order, Lines{"listener"}) << "listeners run after the stored calls";
    }
    Target::calls.clear();
    // A is the target of both the failing call and Ping. With A gone, neither a recorded call nor
    // the earlier error may show up again.
    DestroyImmediate(root->transform()->Find("A")->gameObject());
    LogCapture log;
    h->onTap.Invoke();
    EXPECT_TRUE(Target::calls.empty());
    EXPECT_EQ(log.Count(LogLevel::Error), 0u) << "a destroyed target is skipped silently";
}

TEST(DataEvents, UnknownMethodAtRunTimeIsLoggedOnce) {
    DataScope scope;
    GameObject* root = LiveTree(json::array());
    Holder* h = root->GetComponent<Holder>();
    // Adding the calls in code gets past the check that rejects unknown method names while a file
    // is loaded, so the bad names are first noticed in Invoke.
    h->onTap.AddPersistentCall(root->transform()->Find("A")->gameObject()->GetComponent<Target>(),
                               "Vanish");
    h->onTap.AddPersistentCall(root, "Explode");
    LogCapture log;
    h->onTap.Invoke();
    h->onTap.Invoke();
    // Two bad calls invoked twice make four attempts but only two errors, one for each call.
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    EXPECT_TRUE(log.Contains("no method 'Vanish'"));
    EXPECT_TRUE(log.Contains("no method 'Explode'"));
}

TEST(DataEvents, CopiesKeepListenersAndRetargetStoredCalls) {
    DataScope scope;
    GameObject* root = LiveTree(json::array({Call("Root/A#Tests::Target", "Ping")}));
    int heard = 0;
    root->GetComponent<Holder>()->onTap.AddListener([&] { ++heard; });
    GameObject* copy = Instantiate(root);
    Holder* h = copy->GetComponent<Holder>();
    // The stored target pointed at A in the original tree. In the copy it must point at the copy's
    // own A, or tapping the copy would act on the original.
    EXPECT_EQ(h->onTap.persistentCalls()[0].target.get(),
              copy->transform()->Find("A")->gameObject()->GetComponent<Target>());
    h->onTap.Invoke();
    // The listener was added to the original only, so hearing it from the copy shows that
    // listeners are carried over by Instantiate.
    EXPECT_EQ(heard, 1);
    // This drops listeners added in code and leaves the stored calls alone, which is why Ping is
    // recorded a second time below.
    h->onTap.RemoveAllListeners();
    h->onTap.Invoke();
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(Target::calls, (Lines{"Ping", "Ping"}));
}

TEST(DataEvents, BadCallsAreFileErrors) {
    struct Case {
        const char* name;
        json call;
        const char* pointer;
        const char* message;
    };
    // SetInt could take an invoked value, but these calls are placed in onTap, which passes none,
    // so the flag itself is the mistake.
    json dynamicOnPlain = Call("Root/A#Tests::Target", "SetInt");
    dynamicOnPlain["dynamic"] = true;
    // The pointers are relative to the onTap list, where /0 is its only call. A wrong argument or
    // an unknown key is reported at that key, the other mistakes at the call as a whole.
    const std::vector<Case> cases = {
        {"unknown method", Call("Root/A#Tests::Target", "Explode"), "/0",
         "unknown method 'Explode' on Tests::Target"},
        {"unknown object method", Call("Root/A", "Explode"), "/0",
         "unknown method 'Explode' on a game object"},
        {"argument of the wrong type", Call("Root/A#Tests::Target", "SetInt", "seven"), "/0/arg",
         "expected a whole number"},
        {"argument to a method without one", Call("Root/A#Tests::Target", "Ping", 1), "/0",
         "takes no argument"},
        {"missing target", Call("Root/Nowhere", "Ping"), "/0", "no object at 'Root/Nowhere'"},
        {"component not on the object", Call("Root/B#Tests::Target", "Ping"), "/0",
         "'Root/B' has no Tests::Target"},
        {"dynamic call on an event without a value", dynamicOnPlain, "/0",
         "the event carries no argument"},
        {"unknown key", json{{"target", {{"ref", "Root/A"}}}, {"method", "SetActive"}, {"when", 1}},
         "/0/when", "unknown key 'when'"},
    };
    DataScope scope;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        json doc = {
            {"name", "Root"},
            {"components", json::array({{{"type", "Tests::Holder"},
                                         {"fields", {{"onTap", json::array({c.call})}}}}})},
            {"children", json::array({{{"name", "A"},
                                       {"components", json::array({{{"type", "Tests::Target"}}})}},
                                      {{"name", "B"}}})}};
        LogCapture log;
        ObjectFileResult r = BuildObjectFile(doc, "events.json", FileShape::Template);
        // Exactly one problem, so a single mistake must not set off further messages. The ASSERT
        // also guards the reads of the first entry below.
        ASSERT_EQ(r.problems.size(), 1u);
        EXPECT_EQ(r.problems[0].pointer, std::string("/components/0/fields/onTap") + c.pointer);
        EXPECT_NE(r.problems[0].message.find(c.message), std::string::npos)
            << r.problems[0].message;
        // One bad call is enough to reject the file: no roots come back, not even the parts that
        // were in order.
        EXPECT_TRUE(r.roots.empty());
        // The problem is also written to the log, with the file name and the place in the
        // document.
        EXPECT_TRUE(log.Contains("events.json at /components/0/fields/onTap"));
    }
}
