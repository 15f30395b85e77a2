/*
 * Supplies script components whose fields and methods exercise the type registry, and a scope that
 * points resource loading at the fixture data. DataScope registers the types and empties two
 * static journals; bound events that reach Target then add to one, and each Holder that wakes adds
 * to the other. Tests read the journals back as plain strings. Because the journals and the
 * registry are shared by the whole process, two live scopes would disturb each other.
 */
#pragma once
// Components with one field of every editor type and methods of every argument kind, for the
// data layer's tests.

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/AnimatorControllerAsset.h"
#include "engine/assets/AudioClip.h"
#include "engine/assets/Font.h"
#include "engine/assets/SkeletonDataAsset.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Paths.h"
#include "engine/core/Script.h"
#include "engine/core/World.h"
#include "engine/data/BoundEvent.h"
#include "engine/data/TypeRegistry.h"

namespace testing_support {

// The gap between 1 and 7 tells a stored value from a position: OutBounce is third in the list but
// has the value 7.
enum class Ease { Linear = 0, InQuad = 1, OutBounce = 7 };

// A plain record, not a component; Holder uses it both as a single field and as a list element, so
// an enum, a reference and a list are also covered one level down.
struct Step {
    std::string label;
    float delay = 0;
    Ease ease = Ease::Linear;
    engine::Ref<engine::GameObject> target;
    std::vector<int> marks;
};

// Receives bound-event calls and writes them to a journal.
class Target : public engine::Script {
public:
    // Shared by all Target instances, so entries stand in call order whichever object received
    // them. DataScope clears it on construction, not on destruction.
    static inline std::vector<std::string> calls;

    void Ping() { calls.push_back("Ping"); }
    void SetInt(int v) { calls.push_back("SetInt:" + std::to_string(v)); }
    // std::to_string prints a float with six decimals, so 1.5 is written as "SetFloat:1.500000";
    // expected strings must have that form.
    void SetFloat(float v) { calls.push_back("SetFloat:" + std::to_string(v)); }
    void SetText(std::string v) { calls.push_back("SetText:" + v); }
    void SetFlag(bool v) { calls.push_back(std::string("SetFlag:") + (v ? "true" : "false")); }
    void SetObject(engine::Object* o) {
        // A null argument is written as "SetObject:null", so a call with no object can be told
        // from a call that never came.
        calls.push_back("SetObject:" + (o ? o->DisplayName() : std::string("null")));
    }
    // Throws without writing to the journal, so a test sees this call through the exception or
    // through what its caller does with it.
    void Fail() { throw std::runtime_error("target failed"); }

    // The strings are the names by which data refers to the class and its methods; a C++ rename
    // must leave them alone unless the fixtures change too.
    static void Register(engine::TypeRegistry& r) {
        r.Add<Target>("Tests::Target")
            .Method("Ping", &Target::Ping)
            .Method("SetInt", &Target::SetInt)
            .Method("SetFloat", &Target::SetFloat)
            .Method("SetText", &Target::SetText)
            .Method("SetFlag", &Target::SetFlag)
            .Method("SetObject", &Target::SetObject)
            .Method("Fail", &Target::Fail);
    }
};

// Exists to give Holder an inherited field: baseValue is registered on this type and reaches
// Holder through Base.
class HolderBase : public engine::Script {
public:
    int baseValue = 0;
};

// Each field here is also listed in Register under the same name. A new field needs a line in both
// places, or the registry does not know of it.
class Holder : public HolderBase {
public:
    bool flag = false;
    int count = 0;
    int64_t big = 0;
    float speed = 0;
    double precise = 0;
    std::string label;
    Ease ease = Ease::Linear;
    engine::Vector2 v2;
    engine::Vector3 v3;
    engine::Color tint;
    engine::Rect area;
    engine::Ref<engine::GameObject> other;
    engine::Ref<engine::Transform> anchor;
    engine::Ref<Target> target;
    // Typed as the base Component, unlike target above, so it can refer to a component of any
    // class.
    engine::Ref<engine::Component> anyComponent;
    engine::Ref<engine::GameObject> cardTemplate;
    engine::Ref<engine::Sprite> icon;
    engine::Ref<engine::AudioClip> sound;
    engine::Ref<engine::Font> font;
    engine::Ref<engine::TextAsset> words;
    engine::Ref<engine::AnimatorControllerAsset> controller;
    engine::Ref<engine::SkeletonDataAsset> skeleton;
    std::vector<int> counts;
    // std::vector<bool> packs its elements and hands out proxies instead of bool references, so
    // generic list code needs a case of its own for it.
    std::vector<bool> bits;
    std::vector<std::string> names;
    std::vector<float> weights;
    std::vector<Ease> eases;
    std::vector<engine::Color> colors;
    std::vector<engine::Vector2> points;
    std::vector<engine::Ref<engine::GameObject>> items;
    std::vector<engine::Ref<engine::Sprite>> icons;
    Step step;
    std::vector<Step> steps;
    engine::BoundEvent onTap;
    engine::BoundEventOf<int> onScore;

    // Whether the references were in place when the object woke.
    static inline std::vector<std::string> awakeSeen;

    static void Register(engine::TypeRegistry& r) {
        // These pairs repeat the values of Ease by hand and have to be kept in step with the enum.
        r.Enum<Ease>("Tests::Ease", {{"Linear", 0}, {"InQuad", 1}, {"OutBounce", 7}});
        // Enum and record are registered before the component whose fields use them.
        r.Record<Step>("Tests::Step")
            .Field("label", &Step::label)
            .Field("delay", &Step::delay)
            .Field("ease", &Step::ease)
            .Field("target", &Step::target)
            .Field("marks", &Step::marks);
        // The base goes in before Holder names it with Base.
        r.Add<HolderBase>("Tests::HolderBase").Field("baseValue", &HolderBase::baseValue);
        r.Add<Holder>("Tests::Holder")
            .Base<HolderBase>()
            .Field("flag", &Holder::flag)
            .Field("count", &Holder::count)
            .Field("big", &Holder::big)
            .Field("speed", &Holder::speed)
            .Field("precise", &Holder::precise)
            .Field("label", &Holder::label)
            .Field("ease", &Holder::ease)
            .Field("v2", &Holder::v2)
            .Field("v3", &Holder::v3)
            .Field("tint", &Holder::tint)
            .Field("area", &Holder::area)
            .Field("other", &Holder::other)
            .Field("anchor", &Holder::anchor)
            .Field("target", &Holder::target)
            .Field("anyComponent", &Holder::anyComponent)
            .Field("cardTemplate", &Holder::cardTemplate)
            .Field("icon", &Holder::icon)
            .Field("sound", &Holder::sound)
            .Field("font", &Holder::font)
            .Field("words", &Holder::words)
            .Field("controller", &Holder::controller)
            .Field("skeleton", &Holder::skeleton)
            .Field("counts", &Holder::counts)
            .Field("bits", &Holder::bits)
            .Field("names", &Holder::names)
            .Field("weights", &Holder::weights)
            .Field("eases", &Holder::eases)
            .Field("colors", &Holder::colors)
            .Field("points", &Holder::points)
            .Field("items", &Holder::items)
            .Field("icons", &Holder::icons)
            .Field("step", &Holder::step)
            .Field("steps", &Holder::steps)
            .Field("onTap", &Holder::onTap)
            .Field("onScore", &Holder::onScore);
    }

protected:
    void Awake() override {
        // Writes the object's name and that of its reference: a Holder on "A" pointing at "B"
        // gives "A:B", and "A:none" if the reference is empty at that moment.
        awakeSeen.push_back(name() + ":" + (other ? other->name : std::string("none")));
    }
};

// Runs again for each DataScope in the process, so registering the same types repeatedly has to
// stay possible.
inline void RegisterDataTestTypes() {
    engine::TypeRegistry& r = engine::TypeRegistry::Instance();
    Target::Register(r);
    Holder::Register(r);
}

inline std::filesystem::path DataFixtureRoot() {
    return std::filesystem::path(ZENTRIX_SOURCE_DIR) / "tests/engine/fixtures/data_root";
}

// A world reading its data from the fixture root, with the test types registered.
struct DataScope {
    // A member, so it is built before the constructor body sets the root, and destroyed after the
    // destructor body has cleared it.
    engine::World world;
    explicit DataScope(const std::filesystem::path& root = DataFixtureRoot()) {
        engine::SetResourceRoot(root);
        RegisterDataTestTypes();
        // The journals are static and may still hold entries from an earlier test.
        Target::calls.clear();
        Holder::awakeSeen.clear();
    }
    ~DataScope() { engine::SetResourceRoot({}); }
    DataScope(const DataScope&) = delete;
    DataScope& operator=(const DataScope&) = delete;
};

}  // namespace testing_support
