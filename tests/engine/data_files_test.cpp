// Scene and template files: nested templates with overrides, scenes, and bad files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/TextAsset.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/FieldContext.h"
#include "engine/data/JsonFile.h"
#include "engine/data/ObjectFile.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneFile.h"
#include "support/DataTypes.h"

using namespace engine;
using nlohmann::json;
using testing_support::DataScope;
using testing_support::Holder;
using testing_support::Target;

namespace {

// Gives null when the path finds nothing, so a caller can assert on the result. The object passed
// in must not be null itself.
GameObject* Child(GameObject* go, const char* path) {
    Transform* t = go->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
}

// A resource root of files made by the test, gone with it.
struct GeneratedRoot {
    // The process id keeps test processes that run side by side out of each other's directories.
    // The member is initialised before the constructor body, which creates the directory from it.
    std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("zentrix-data-" + std::to_string(::getpid()));
    GeneratedRoot() { std::filesystem::create_directories(root / "resources"); }
    ~GeneratedRoot() { std::filesystem::remove_all(root); }
    // Takes the path in the form Resources::Load uses, without root or extension: "Deep/Tall"
    // becomes resources/Deep/Tall.json under the root. Parent directories are made as needed.
    void Write(const std::string& path, const std::string& text) const {
        std::filesystem::path file = root / "resources" / (path + ".json");
        std::filesystem::create_directories(file.parent_path());
        // Binary mode keeps the bytes exactly as given, including a NUL inside the text. The
        // temporary stream closes at the end of the statement, so the file is complete when Write
        // returns.
        std::ofstream(file, std::ios::binary) << text;
    }
};

// `depth` objects, each the only child of the one above; `innermost` is the deepest.
std::string Tower(size_t depth, const std::string& innermost = R"({"name": "Top"})") {
    // Tower(3) gives two "Floor" openings, the innermost object and two closings "]}", which is
    // three objects. Using loops instead of recursion lets the test make 20000 levels without
    // using up its own stack.
    std::string text;
    for (size_t i = 1; i < depth; ++i) text += R"({"name": "Floor", "children": [)";
    text += innermost;
    for (size_t i = 1; i < depth; ++i) text += "]}";
    return text;
}

// Floors(2) is "/children/0/children/0", the third object of a tower. Floors(0) is empty, which is
// the JSON pointer of the root.
std::string Floors(size_t n) {
    std::string pointer;
    for (size_t i = 0; i < n; ++i) pointer += "/children/0";
    return pointer;
}

}  // namespace

// The deck holds two instances of the card. The checks cover three sources of references: those
// written inside the card, those written as overrides on an instance, and those written in the
// deck for its own holder.
TEST(DataFiles, NestedTemplatesTakeOverridesAndKeepTheirOwnReferences) {
    DataScope scope;
    GameObject* deck = Resources::Load("Cards/Deck");
    ASSERT_NE(deck, nullptr);
    EXPECT_EQ(deck->scene(), kSceneTemplates);
    GameObject* first = Child(deck, "First");
    GameObject* second = Child(deck, "Second");
    // Fatal, as both instances are dereferenced throughout the rest of the test.
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->transform()->localPosition(), Vector3(-2, 0, 0));

    // Overrides reach only the instance they are written on.
    EXPECT_FALSE(Child(first, "Back")->activeSelf());
    // The same child is inactive in the first instance and active in the second, so the override
    // did not leak through the shared card template.
    EXPECT_TRUE(Child(second, "Back")->activeSelf());
    EXPECT_EQ(Child(second, "Back")->tag, "Shown");
    Holder* h1 = first->GetComponent<Holder>();
    Holder* h2 = second->GetComponent<Holder>();
    EXPECT_EQ(h1->count, 0);
    EXPECT_EQ(h2->count, 5);
    EXPECT_EQ(h2->baseValue, 9);
    // The path is resolved from the deck, which is how an override on the second instance can
    // reach its sibling. Resolved from the card, it would have no "First" to find.
    EXPECT_EQ(h2->anchor.get(), first->transform()) << "override references use the outer file";

    // References written inside the card point into each instance.
    EXPECT_EQ(h1->other.get(), first);
    // Both instances come from the same line of the card file, yet each must point at itself and
    // not at the template or at the other instance.
    EXPECT_EQ(h2->other.get(), second);
    EXPECT_EQ(h2->target.get(), Child(second, "Face")->GetComponent<Target>());
    EXPECT_EQ(h2->onTap.persistentCalls()[0].target.get(), Child(second, "Back"));

    // The outer file names objects inside an instance, and templates by path.
    Holder* top = deck->GetComponent<Holder>();
    EXPECT_EQ(top->other.get(), Child(second, "Face"));
    // Equality of the pointers also shows that loading the same path again gives the same template
    // object, not a second one.
    EXPECT_EQ(top->cardTemplate.get(), Resources::Load("Cards/Card"));
    EXPECT_NE(Resources::Load("Cards/Card"), first) << "an instance is a copy";
}

// Every bad file must have the same outcome: no exception, a null result, an error that names file
// and place, and no objects left in the world.
TEST(DataFiles, BadFilesLogFileAndPointerAndGiveNull) {
    struct Case {
        const char* path;
        const char* line;  // expected in an error line
    };
    // The pointers are JSON pointers into the file with indexes from 0:
    // "/children/0/components/0/type" is the type of the first component of the first child. An
    // error inside a list or a record leads down to the item, as in "steps/0/ease".
    const std::vector<Case> cases = {
        {"Bad/Syntax", "resources/Bad/Syntax.json: syntax error at line 3"},
        {"Bad/UnknownType",
         "resources/Bad/UnknownType.json at /children/0/components/0/type: unknown component type "
         "'Tests::Nope'"},
        {"Bad/BadRef",
         "resources/Bad/BadRef.json at /components/0/fields/other: no object at 'Root/Missing'"},
        {"Bad/WrongType",
         "resources/Bad/WrongType.json at /components/0/fields/count: expected a whole number"},
        {"Bad/UnknownMethod",
         "resources/Bad/UnknownMethod.json at /components/1/fields/onTap/0: unknown method "
         "'Explode'"},
        {"Bad/UnknownField",
         "resources/Bad/UnknownField.json at /components/0/fields/colour: unknown field 'colour' "
         "of "
         "Tests::Holder"},
        {"Bad/UnknownEnum",
         "resources/Bad/UnknownEnum.json at /components/0/fields/steps/0/ease: unknown Tests::Ease "
         "value "
         "'Wobble'"},
        {"Bad/UnknownAsset",
         "resources/Bad/UnknownAsset.json at /components/0/fields/icon: unknown sprite asset "
         "'unicorn'"},
        {"Bad/MissingTemplate", "resources/Bad/MissingTemplate.json at /children/0/template"},
    };
    DataScope scope;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Taken anew for each case, so a tree left half built is blamed on the file that caused
        // it.
        size_t before = World::Current().ObjectCount();
        // Lives for one pass, so a line logged for an earlier case cannot satisfy this one.
        LogCapture log;
        GameObject* got = nullptr;
        EXPECT_NO_THROW(got = Resources::Load(c.path));
        EXPECT_EQ(got, nullptr);
        // Falls back to an empty message when nothing was logged, since front() needs at least one
        // line.
        EXPECT_TRUE(log.Contains(c.line)) << (log.lines().empty() ? "" : log.lines().front().text);
        EXPECT_EQ(World::Current().ObjectCount(), before) << "nothing of a bad file is kept";
    }
}

// Three limits are tried at and just past their edge: 512 levels of JSON text, 128 objects from
// root to deepest, and 8 files of templates inside templates. Each must end in a logged error and
// null, not in exhausting the stack.
TEST(DataFiles, NestingPastTheLimitsIsRefusedWithFileAndPointer) {
    GeneratedRoot gen;
    // Used as the deepest object of a tower of 128, to show that components and fields of an
    // object right at the limit are still read.
    const std::string holder = R"({"name": "Top", "components": [{"type": "Tests::Holder",
                                  "fields": {"count": 3, "counts": [1, 2]}}]})";
    // Every floor takes two JSON levels, its object and its children array. The 257th object would
    // be level 513, so the text limit stops this file at Floors(256), before objects are counted.
    gen.Write("Deep/Objects20000", Tower(20000));
    // The 129th object is only JSON level 257, so here the object limit is what refuses the file,
    // at Floors(128).
    gen.Write("Deep/Objects129", Tower(129));
    gen.Write("Deep/Objects128", Tower(128, holder));
    // Nests inside a field value rather than through children, so the object count stays at one
    // and only the text limit can apply.
    gen.Write("Deep/Field", R"({"name": "R", "components": [{"type": "Tests::Holder", "fields":
                               {"counts": )" +
                                std::string(20000, '[') + std::string(20000, ']') + "}}]}");
    gen.Write("Deep/Tall", Tower(100));
    // The instance takes the place of the 30th object, so its 100 levels start below 29 others: 29
    // + 100 = 129, one too many. CopyFits has one floor less and reaches exactly 128.
    gen.Write("Deep/CopyTooDeep", Tower(30, R"({"template": "Deep/Tall"})"));
    gen.Write("Deep/CopyFits", Tower(29, R"({"template": "Deep/Tall"})"));
    // Each file instantiates the next one, so loading Chain0 opens file after file. The objects
    // stay shallow, which leaves the file limit as the one to stop it, reported at Chain8.
    for (int i = 0; i < 20; ++i)
        gen.Write("Deep/Chain" + std::to_string(i),
                  R"({"name": "Link", "children": [{"template": "Deep/Chain)" +
                      std::to_string(i + 1) + R"("}]})");
    gen.Write("Deep/Chain20", R"({"name": "End"})");
    // The deepest the loader goes before a limit stops it: every file nearly full.
    for (int i = 0; i <= 8; ++i)
        gen.Write("Deep/Stack" + std::to_string(i),
                  Tower(128, R"({"template": "Deep/Stack)" + std::to_string(i + 1) + R"("})"));
    // The length is given because a string made from the literal alone would end at the NUL. The
    // first object is 13 characters, the NUL is column 14 and the second object adds 11, 25 in
    // all.
    gen.Write("Deep/Nul", std::string("{\"name\": \"A\"}\0{\"name\": 5}", 25));

    struct Case {
        const char* path;
        std::string line;  // expected in an error line; empty: the file loads
    };
    const std::vector<Case> cases = {
        {"Deep/Objects20000",
         "resources/Deep/Objects20000.json at " + Floors(256) + ": nested deeper than 512 levels"},
        {"Deep/Objects129",
         "resources/Deep/Objects129.json at " + Floors(128) + ": objects nested deeper than 128"},
        {"Deep/Objects128", ""},
        {"Deep/Field", "resources/Deep/Field.json at /components/0/fields/counts/0/0/0/0/"},
        {"Deep/CopyTooDeep", "resources/Deep/CopyTooDeep.json at " + Floors(29) +
                                 ": objects nested deeper than 128 levels with the copy of "
                                 "'Deep/Tall'"},
        {"Deep/CopyFits", ""},
        {"Deep/Chain0", "resources/Deep/Chain8.json: templates nested more than 8 files deep"},
        {"Deep/Stack0", "resources/Deep/Stack8.json: templates nested more than 8 files deep"},
        {"Deep/Nul", "resources/Deep/Nul.json: NUL byte at line 1, column 14"},
    };
    // Declared after the generated files, so it is destroyed before their directory is removed.
    DataScope scope(gen.root);
    // Shows that the tower of 100 is allowed by itself, so the failure of CopyTooDeep comes from
    // the sum of both heights.
    ASSERT_NE(Resources::Load("Deep/Tall"), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        size_t before = World::Current().ObjectCount();
        LogCapture log;
        GameObject* got = Resources::Load(c.path);
        // A file that loads keeps its objects, so the object count below is compared only for
        // refused files.
        if (c.line.empty()) {
            EXPECT_NE(got, nullptr);
            EXPECT_EQ(log.Count(LogLevel::Error), 0u);
            continue;
        }
        EXPECT_EQ(got, nullptr);
        // Shortened because a pointer can be very long: Floors(256) alone is 256 * 11 = 2816
        // characters.
        EXPECT_TRUE(log.Contains(c.line))
            << (log.lines().empty() ? "" : log.lines().front().text.substr(0, 300));
        EXPECT_EQ(World::Current().ObjectCount(), before) << "nothing of a bad file is kept";
    }
}

// Builds from JSON in memory, which never passes the text parser, so the object limit has to be
// enforced by BuildObjectFile as well.
TEST(DataFiles, BuiltTreesDeeperThanTheLimitAreRefused) {
    DataScope scope;
    json top = {{"name", "Top"}};
    // Wraps the previous tower as the only child of a new object. After 128 rounds there are 129
    // objects, and "Top" sits at Floors(128), the place the error must name.
    for (int i = 0; i < 128; ++i) top = {{"name", "Floor"}, {"children", json::array({top})}};
    ObjectFileResult r = BuildObjectFile(top, "built.json", FileShape::Template);
    // One problem for the whole tree, not one more for each level on the way back up.
    ASSERT_EQ(r.problems.size(), 1u);
    EXPECT_EQ(r.problems[0].pointer, Floors(128));
    EXPECT_TRUE(r.roots.empty());
}

TEST(DataFiles, JsonTextNestingIsLimitedForEveryReader) {
    struct Case {
        std::string text;
        bool ok;
        std::string pointer;
    };
    // In a JSON pointer "~" is written "~0" and "/" is written "~1", so the key "a/b~" must appear
    // as "a~1b~0" in the reported place.
    std::string deepKeys;
    for (int i = 0; i < 600; ++i) deepKeys += R"({"a/b~": )";
    deepKeys += "1" + std::string(600, '}');
    // 512 brackets pass and 513 fail, which fixes the limit exactly. The 100000 unclosed brackets
    // must give the depth error and not a syntax error, so the parser has to stop before reaching
    // the end. In the mixed case the deep part is item 1 of item 2, hence "/2/1/0".
    const std::vector<Case> cases = {
        {std::string(512, '[') + std::string(512, ']'), true, ""},
        {std::string(513, '[') + std::string(513, ']'), false, "/0/0/0"},
        {std::string(100000, '['), false, "/0/0/0"},
        {"[1, 2, [3, " + std::string(1000, '[') + std::string(1000, ']') + "]]", false, "/2/1/0"},
        {deepKeys, false, "/a~1b~0/a~1b~0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        json out;
        JsonError error;
        EXPECT_EQ(ParseJsonText(c.text, out, error), c.ok) << error.ToString().substr(0, 200);
        if (c.ok) continue;
        EXPECT_EQ(error.message, "nested deeper than 512 levels");
        // rfind from position 0 can only match at the start, so this is a prefix test. The full
        // pointer has hundreds of parts.
        EXPECT_EQ(error.pointer.rfind(c.pointer, 0), 0u) << error.pointer.substr(0, 200);
        // The readers that take a message alone get the pointer in it.
        std::string text;
        EXPECT_FALSE(ParseJsonText(c.text, out, text));
        EXPECT_EQ(text.rfind("nested deeper than 512 levels at " + c.pointer, 0), 0u);
    }
}

// Both loads give null but only the first one logs, so code that asks for a missing resource
// repeatedly does not flood the log.
TEST(DataFiles, MissingResourceIsReportedOnce) {
    DataScope scope;
    LogCapture log;
    EXPECT_EQ(Resources::Load("Cards/Nowhere"), nullptr);
    EXPECT_EQ(Resources::Load("Cards/Nowhere"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("Resource not found: Cards/Nowhere"));
}

TEST(DataFiles, SceneObjectsAreWiredBeforeTheyWake) {
    DataScope scope;
    // Entries are loaded by their position in this list. "Absent" has no file, which causes no
    // failure until that scene is loaded.
    scope.world.SetBuildList({SceneFromFile("Level"), SceneFromFile("Absent")});
    scope.world.LoadSceneNow(0);
    std::vector<std::string> names;
    for (GameObject* r : scope.world.Roots()) names.push_back(r->name);
    EXPECT_EQ(names, (std::vector<std::string>{"Board", "Hud", "Hand"}));
    // The comparison above does not end the test when it fails, so the size is checked before
    // indexing the third root.
    GameObject* hand = names.size() == 3 ? scope.world.Roots()[2] : nullptr;
    ASSERT_NE(hand, nullptr);
    EXPECT_TRUE(hand->activeInHierarchy());
    EXPECT_EQ(hand->GetComponent<Holder>()->other.get(), hand);
    // Board's reference points forwards in the file and is set before Board's Awake.
    ASSERT_FALSE(Holder::awakeSeen.empty());
    EXPECT_EQ(Holder::awakeSeen.front(), "Board:Score");

    // Starts after the first scene has loaded, so only lines from the second load are captured.
    LogCapture log;
    scope.world.LoadSceneNow(1);
    EXPECT_TRUE(log.Contains("Scene file not found: scenes/Absent.json"));
    // The roots of "Level" are gone too: a failed load does not fall back to the previous scene.
    EXPECT_TRUE(scope.world.Roots().empty());
}

// Runs the same document without and with hooks. Without a reader the key is a reported problem
// instead of being silently dropped; with one, its value must reach the reader unchanged.
TEST(DataFiles, RectKeyGoesToTheRegisteredReader) {
    DataScope scope;
    json doc = {{"name", "Panel"}, {"rect", {{"anchorMin", {0, 0}}}}};
    SetRectTransformHooks({});  // as if no interface layer were linked
    ObjectFileResult without = BuildObjectFile(doc, "ui.json", FileShape::Template);
    ASSERT_EQ(without.problems.size(), 1u);
    EXPECT_EQ(without.problems[0].pointer, "/rect");

    // The hooks below capture this local by reference, so they must not stay installed once the
    // test is over.
    json seen;
    SetRectTransformHooks({nullptr,
                           [&](GameObject&, const json& rect, FieldReader&) {
                               seen = rect;
                               return true;
                           },
                           [&](const GameObject&) { return seen; }});
    ObjectFileResult with = BuildObjectFile(doc, "ui.json", FileShape::Template);
    EXPECT_TRUE(with.ok());
    EXPECT_EQ(seen, doc["rect"]);
    ASSERT_FALSE(with.roots.empty());
    // The writing hook returns what the reading hook stored, so equality shows that both were
    // called.
    EXPECT_EQ(WriteObjectTree(with.roots[0])["rect"], doc["rect"]);
    RegisterEngineTypes(TypeRegistry::Instance());  // puts the interface layer's reader back
}

// Short forms are filled in: position [1, 2] gets z 0, a single rotation turns about z, and scale
// [2, 3] or 2 keeps z at 1, giving (2, 3, 1) and (2, 2, 1).
TEST(DataFiles, TransformForms) {
    DataScope scope;
    json doc = json::parse(R"({"name": "R", "children": [
        {"name": "A", "transform": {"position": [1, 2], "rotation": 90, "scale": [2, 3]}},
        {"name": "B",
         "transform": {"position": [1, 2, 3], "rotation": [0, 0, 45], "scale": 2}}]})");
    ObjectFileResult r = BuildObjectFile(doc, "t.json", FileShape::Template);
    ASSERT_TRUE(r.ok());
    Transform* a = r.roots[0]->transform()->GetChild(0);
    Transform* b = r.roots[0]->transform()->GetChild(1);
    EXPECT_EQ(a->localScale(), Vector3(2, 3, 1));
    EXPECT_NEAR(a->localEulerAngles().z, 90, 1e-3);
    EXPECT_EQ(b->localPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(b->localScale(), Vector3(2, 2, 1));
    json written = WriteObjectTree(r.roots[0]);
    EXPECT_EQ(written["children"][0]["transform"]["position"], json::parse("[1, 2, 0]"));
    // get<float>() accepts a number but not an array, so this also checks that a turn about z
    // alone is written as one number. The tolerance allows for float rounding in the angle.
    EXPECT_NEAR(written["children"][0]["transform"]["rotation"].get<float>(), 90, 1e-3);
}
