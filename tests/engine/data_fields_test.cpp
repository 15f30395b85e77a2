// Editor fields: every field type goes file → object → copy → file unchanged, and copies keep
// their references inside themselves.
#include <gtest/gtest.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/ObjectFile.h"
#include "engine/data/Resources.h"
#include "support/DataTypes.h"

using namespace engine;
using nlohmann::json;
using testing_support::DataScope;
using testing_support::Holder;
using testing_support::Step;
using testing_support::Target;

namespace {

// A root "Root" with a holder whose one field is set, and a child "Child" with a target.
json DocWith(const std::string& field, const json& value) {
    // Holder is the first component of the root, which FieldsOf relies on. The names matter as
    // well: the cases refer to the child as "Root/Child" and to its component as
    // "Root/Child#Tests::Target".
    return {
        {"name", "Root"},
        {"components", json::array({{{"type", "Tests::Holder"}, {"fields", {{field, value}}}}})},
        {"children", json::array({{{"name", "Child"},
                                   {"components", json::array({{{"type", "Tests::Target"}}})}}})}};
}

// Reads the root's first component in a written tree. The field value is checked against the file
// form, so a missing component or field shows up as a mismatch with the expected JSON.
json FieldsOf(const json& object) { return object["components"][0]["fields"]; }

}  // namespace

// Each case builds a document with one field set, writes the loaded template back, then writes a
// copy of it. Comparing both results with the same JSON separates a fault in reading or writing
// from one in copying.
TEST(DataFields, EveryFieldTypeSurvivesLoadCopyAndWrite) {
    struct Case {
        const char* field;
        const char* value;
        // Null means the value must come back as it went in. The comparison is between parsed JSON
        // values, so spacing and escapes in the text make no difference.
        const char* written = nullptr;  // when the file form is normalised on the way back
    };
    // A field appears more than once when it accepts several forms. An array tint of [0.25, 0.5,
    // 0.75, 1] stays an array, as 0.25 * 255 = 63.75 does not fit two hex digits, while [1, 0, 0]
    // fits and gains full alpha as "#FF0000FF". Likewise, a bare object path given to a component
    // field comes back with the component type added. The big value is 2^53 + 1, which a double
    // would round to 9007199254740992.
    const std::vector<Case> cases = {
        {"flag", "true"},
        {"count", "-42"},
        {"big", "9007199254740993"},  // past a double's exact range
        {"speed", "0.1"},
        {"precise", "0.1"},
        {"label", R"("h\u00e9llo \"quoted\"")"},
        {"ease", R"("OutBounce")"},
        {"ease", "1", R"("InQuad")"},
        {"v2", "[1.5, -2]"},
        {"v3", "[1, 2, 3]"},
        {"v3", "[1, 2]", "[1, 2, 0]"},
        {"tint", R"("#FF8000C0")"},
        {"tint", "[0.25, 0.5, 0.75, 1]"},
        {"tint", "[1, 0, 0]", R"("#FF0000FF")"},
        {"area", "[0, 1, 2.5, 3]"},
        {"other", R"({"ref": "Root/Child"})"},
        {"other", R"({"ref": "Root"})"},
        {"other", "null"},
        {"anchor", R"({"ref": "Root/Child"})", R"({"ref": "Root/Child#Transform"})"},
        {"target", R"({"ref": "Root/Child#Tests::Target"})"},
        {"target", R"({"ref": "Root/Child"})", R"({"ref": "Root/Child#Tests::Target"})"},
        {"anyComponent", R"({"ref": "Root/Child#Tests::Target"})"},
        {"cardTemplate", R"({"template": "Cards/Label"})"},
        {"icon", R"("dot")"},
        {"icon", R"({"sprite": "dot"})", R"("dot")"},
        {"sound", R"("click")"},
        {"font", R"("DejaVuSans")"},
        {"words", R"("Words")"},
        {"controller", R"("door")"},
        {"skeleton", R"("hero")"},
        {"counts", "[1, 2, 3]"},
        {"bits", "[true, false, true]"},
        {"names", R"(["a", "b"])"},
        {"weights", "[0.5, 2]"},
        {"eases", R"(["InQuad", "Linear"])"},
        {"colors", R"(["#000000FF", "#FFFFFF80"])"},
        {"points", "[[1, 2], [3, 4]]"},
        {"items", R"([{"ref": "Root/Child"}, null, {"ref": "Root"}])"},
        {"icons", R"(["dot", "ring"])"},
        {"step", R"({"label": "go", "delay": 0.25, "ease": "InQuad",
                     "target": {"ref": "Root/Child"}, "marks": [1, 2]})"},
        {"step", R"({"label": "x"})",
         R"({"label": "x", "delay": 0, "ease": "Linear", "target": null, "marks": []})"},
        {"steps", R"([{"label": "a", "delay": 1, "ease": "Linear", "target": {"ref": "Root"},
                       "marks": []}])"},
        {"baseValue", "12"},
        {"onTap", R"([{"target": {"ref": "Root/Child#Tests::Target"}, "method": "SetInt",
                       "arg": 4}])"},
        {"onTap", R"([{"target": {"ref": "Root/Child"}, "method": "SetActive", "arg": false},
                      {"target": {"ref": "Root/Child#Tests::Target"}, "method": "Ping"}])"},
        {"onTap", R"([{"target": {"ref": "Root/Child#Tests::Target"}, "method": "SetObject",
                       "arg": {"ref": "Root"}}])"},
        {"onTap", R"([{"target": {"ref": "Root/Child#Tests::Target"}, "method": "SetObject",
                       "arg": {"sprite": "dot"}}])"},
        {"onScore", R"([{"target": {"ref": "Root/Child#Tests::Target"}, "method": "SetInt",
                         "dynamic": true}])"},
    };
    // One scope serves all the cases, so each pass has to destroy the trees it made.
    DataScope scope;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " = " + c.value);
        json value = json::parse(c.value);
        // For {"v3", "[1, 2]", "[1, 2, 0]"} the file gives two numbers and the missing z must be
        // written as 0. Without a written form, the input itself is expected.
        json expected = c.written ? json::parse(c.written) : value;
        ObjectFileResult loaded =
            BuildObjectFile(DocWith(c.field, value), "inline.json", FileShape::Template);
        // The message is evaluated only when the check fails, so front() is not called on the
        // empty problem list of a good load. The fatal check also keeps roots.front() below from
        // running after a failed build.
        ASSERT_TRUE(loaded.ok()) << loaded.problems.front().ToString();
        GameObject* tpl = loaded.roots.front();
        EXPECT_EQ(FieldsOf(WriteObjectTree(tpl))[c.field], expected) << "template";

        GameObject* copy = Instantiate(tpl);
        copy->name = "Root";  // paths are written from the copy's own root
        EXPECT_EQ(FieldsOf(WriteObjectTree(copy))[c.field], expected) << "copy";
        // Both trees go at once, so the next case, which also names its root "Root", starts
        // without them.
        DestroyImmediate(copy);
        DestroyImmediate(tpl);
    }
}

// The card holds references into its own tree, and the test adds two that lead out of it: a world
// object and a sprite. Instantiate must redirect the first group to the matching objects of the
// copy and leave the second group alone.
TEST(DataFields, CopyPointsItsReferencesIntoItselfAndKeepsOutsideOnes) {
    DataScope scope;
    GameObject* tpl = Resources::Load("Cards/Card");
    ASSERT_NE(tpl, nullptr);
    // Created directly in the world, so it is no part of the card's tree and has no counterpart in
    // the copy.
    GameObject* outside = World::Current().CreateGameObject("Outside");
    Holder* th = tpl->GetComponent<Holder>();
    // Set on the template before Instantiate, so that the copy is made with these outside
    // references already in place.
    th->anchor = outside->transform();
    th->icon = AssetDatabase::Instance().GetSprite("dot");

    GameObject* copy = Instantiate(tpl);
    Holder* h = copy->GetComponent<Holder>();
    Transform* face = copy->transform()->Find("Face");
    Transform* back = copy->transform()->Find("Back");
    // Fatal, because the checks below dereference all three pointers.
    ASSERT_TRUE(h && face && back);

    EXPECT_EQ(h->other.get(), copy) << "a reference to the root follows the copy";
    EXPECT_EQ(h->target.get(), face->gameObject()->GetComponent<Target>());
    // Fatal, because the next lines index the list. The same holds for the persistent calls
    // further down.
    ASSERT_EQ(h->items.size(), 2u);
    EXPECT_EQ(h->items[0].get(), face->gameObject());
    EXPECT_EQ(h->items[1].get(), back->gameObject());
    EXPECT_EQ(h->step.target.get(), back->gameObject()) << "records inside fields are remapped";
    ASSERT_EQ(h->onTap.persistentCalls().size(), 2u);
    // Event targets are remapped for both kinds of reference: this call aims at a game object, the
    // next at a component.
    EXPECT_EQ(h->onTap.persistentCalls()[0].target.get(), back->gameObject());
    EXPECT_EQ(h->onTap.persistentCalls()[1].target.get(),
              face->gameObject()->GetComponent<Target>());

    EXPECT_EQ(h->anchor.get(), outside->transform()) << "outside objects stay";
    EXPECT_EQ(h->icon.get(), th->icon.get()) << "assets stay";

    // The template itself still points at its own objects.
    EXPECT_EQ(th->other.get(), tpl);
    // Together with the check on the copy's items, this shows that remapping changed the copy and
    // not the template it was made from.
    EXPECT_EQ(th->items[0].get(), tpl->transform()->Find("Face")->gameObject());

    // Written out, the copy and the template are the same file (minus the outside reference,
    // which a file cannot name).
    th->anchor.Reset();
    // The reference has to be cleared on both sides, or the two trees would not hold the same data
    // when written.
    h->anchor.Reset();
    // The root's name is written as "name" and also starts every reference path inside the tree,
    // so a different name would change both.
    copy->name = tpl->name;
    EXPECT_EQ(WriteObjectTree(copy), WriteObjectTree(tpl));
}

// Looks fields up on the derived type only. A field declared on the base must be found there,
// report the base as its owner and come before the derived type's own fields.
TEST(DataFields, BaseTypeFieldsApplyToDerivedTypes) {
    DataScope scope;
    const TypeInfo* holder = TypeRegistry::Instance().Find("Tests::Holder");
    ASSERT_NE(holder, nullptr);
    const TypeInfo* owner = nullptr;
    // The second argument receives the type that declares the field, which here is not the type
    // being asked.
    const FieldInfo* f = holder->FindField("baseValue", &owner);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(owner->name, "Tests::HolderBase");
    // AllFields gives pairs whose second part is the field, and loading by this order handles
    // "baseValue" ahead of the fields of Tests::Holder.
    EXPECT_EQ(holder->AllFields().front().second->name, "baseValue") << "base fields come first";

    struct KindCase {
        const char* field;
        FieldKind kind;
        // For a list this is the kind of its items, so "steps" is List with Record. For other
        // kinds it repeats the kind itself, as "flag" does with Bool and Bool.
        FieldKind element;
    };
    // The temporary vector is bound to the loop's range and so lives until the loop ends.
    for (const KindCase& k : std::vector<KindCase>{
             {"flag", FieldKind::Bool, FieldKind::Bool},
             {"ease", FieldKind::Enum, FieldKind::Enum},
             {"anchor", FieldKind::ObjectRef, FieldKind::ObjectRef},
             {"icon", FieldKind::Asset, FieldKind::Asset},
             {"onScore", FieldKind::Event, FieldKind::Event},
             {"step", FieldKind::Record, FieldKind::Record},
             {"items", FieldKind::List, FieldKind::ObjectRef},
             {"steps", FieldKind::List, FieldKind::Record},
         }) {
        const FieldInfo* fi = holder->FindField(k.field);
        // Fatal, since a misspelt or unregistered field gives null and the next lines read through
        // the pointer.
        ASSERT_NE(fi, nullptr) << k.field;
        EXPECT_EQ(fi->kind, k.kind) << k.field;
        EXPECT_EQ(fi->element, k.element) << k.field;
    }
}
