// Scene and template files: nested templates with overrides, scenes, and bad files.
#include <gtest/gtest.h>

#include "engine/assets/TextAsset.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/FieldContext.h"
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

GameObject* Child(GameObject* go, const char* path) {
    Transform* t = go->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
}

}  // namespace

TEST(DataFiles, NestedTemplatesTakeOverridesAndKeepTheirOwnReferences) {
    DataScope scope;
    GameObject* deck = Resources::Load("Cards/Deck");
    ASSERT_NE(deck, nullptr);
    EXPECT_EQ(deck->scene(), kSceneTemplates);
    GameObject* first = Child(deck, "First");
    GameObject* second = Child(deck, "Second");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->transform()->localPosition(), Vector3(-2, 0, 0));

    // Overrides reach only the instance they are written on.
    EXPECT_FALSE(Child(first, "Back")->activeSelf());
    EXPECT_TRUE(Child(second, "Back")->activeSelf());
    EXPECT_EQ(Child(second, "Back")->tag, "Shown");
    Holder* h1 = first->GetComponent<Holder>();
    Holder* h2 = second->GetComponent<Holder>();
    EXPECT_EQ(h1->count, 0);
    EXPECT_EQ(h2->count, 5);
    EXPECT_EQ(h2->baseValue, 9);
    EXPECT_EQ(h2->anchor.get(), first->transform()) << "override references use the outer file";

    // References written inside the card point into each instance.
    EXPECT_EQ(h1->other.get(), first);
    EXPECT_EQ(h2->other.get(), second);
    EXPECT_EQ(h2->target.get(), Child(second, "Face")->GetComponent<Target>());
    EXPECT_EQ(h2->onTap.persistentCalls()[0].target.get(), Child(second, "Back"));

    // The outer file names objects inside an instance, and templates by path.
    Holder* top = deck->GetComponent<Holder>();
    EXPECT_EQ(top->other.get(), Child(second, "Face"));
    EXPECT_EQ(top->cardTemplate.get(), Resources::Load("Cards/Card"));
    EXPECT_NE(Resources::Load("Cards/Card"), first) << "an instance is a copy";
}

TEST(DataFiles, BadFilesLogFileAndPointerAndGiveNull) {
    struct Case {
        const char* path;
        const char* line;  // expected in an error line
    };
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
        size_t before = World::Current().ObjectCount();
        LogCapture log;
        GameObject* got = nullptr;
        EXPECT_NO_THROW(got = Resources::Load(c.path));
        EXPECT_EQ(got, nullptr);
        EXPECT_TRUE(log.Contains(c.line)) << (log.lines().empty() ? "" : log.lines().front().text);
        EXPECT_EQ(World::Current().ObjectCount(), before) << "nothing of a bad file is kept";
    }
}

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
    scope.world.SetBuildList({SceneFromFile("Level"), SceneFromFile("Absent")});
    scope.world.LoadSceneNow(0);
    std::vector<std::string> names;
    for (GameObject* r : scope.world.Roots()) names.push_back(r->name);
    EXPECT_EQ(names, (std::vector<std::string>{"Board", "Hud", "Hand"}));
    GameObject* hand = names.size() == 3 ? scope.world.Roots()[2] : nullptr;
    ASSERT_NE(hand, nullptr);
    EXPECT_TRUE(hand->activeInHierarchy());
    EXPECT_EQ(hand->GetComponent<Holder>()->other.get(), hand);
    // Board's reference points forwards in the file and is set before Board's Awake.
    ASSERT_FALSE(Holder::awakeSeen.empty());
    EXPECT_EQ(Holder::awakeSeen.front(), "Board:Score");

    LogCapture log;
    scope.world.LoadSceneNow(1);
    EXPECT_TRUE(log.Contains("Scene file not found: scenes/Absent.json"));
    EXPECT_TRUE(scope.world.Roots().empty());
}

TEST(DataFiles, RectKeyGoesToTheRegisteredReader) {
    DataScope scope;
    json doc = {{"name", "Panel"}, {"rect", {{"anchorMin", {0, 0}}}}};
    SetRectTransformHooks({});  // as if no interface layer were linked
    ObjectFileResult without = BuildObjectFile(doc, "ui.json", FileShape::Template);
    ASSERT_EQ(without.problems.size(), 1u);
    EXPECT_EQ(without.problems[0].pointer, "/rect");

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
    EXPECT_EQ(WriteObjectTree(with.roots[0])["rect"], doc["rect"]);
    RegisterEngineTypes(TypeRegistry::Instance());  // puts the interface layer's reader back
}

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
    EXPECT_NEAR(written["children"][0]["transform"]["rotation"].get<float>(), 90, 1e-3);
}
