// File forms of the animation assets, read through registered records so that unknown keys,
// wrong value types and unknown enum names are reported like in any other data file.
#include <algorithm>
#include <cmath>
#include <set>

#include "engine/assets/AnimatorControllerAsset.h"
#include "engine/assets/SkeletonDataAsset.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

namespace {

// Staging copy of the whole document. FromJson checks it and moves its contents into an asset once
// no problem was found, so a half-valid controller is never handed out.
struct ControllerFile {
    std::vector<AnimatorParameter> parameters;
    std::string defaultState;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
};

// The same staging step for skeleton files.
struct SkeletonFile {
    std::vector<SkeletonAnimation> animations;
    std::vector<std::string> skins;
};

// Both FromJson functions call this before reading, since field::Read depends on the records. The
// flag makes later calls return at once; it is a plain bool, so the first call must not run
// alongside another.
void RegisterAnimationRecords() {
    static bool done = false;
    if (done) return;
    done = true;
    TypeRegistry& r = TypeRegistry::Instance();
    // The numbers repeat the enumerators' positions in the header. Reordering an enum there means
    // changing its table here as well.
    r.Enum<AnimatorParameterType>("AnimatorParameterType",
                                  {{"Trigger", 0}, {"Bool", 1}, {"Int", 2}, {"Float", 3}});
    r.Enum<AnimatorConditionMode>(
        "AnimatorConditionMode",
        {{"If", 0}, {"IfNot", 1}, {"Greater", 2}, {"Less", 3}, {"Equals", 4}, {"NotEqual", 5}});
    // The file key is "default", a C++ keyword, hence the different member name.
    r.Record<AnimatorParameter>("AnimatorParameter")
        .Field("name", &AnimatorParameter::name)
        .Field("type", &AnimatorParameter::type)
        .Field("default", &AnimatorParameter::defaultValue);
    r.Record<AnimatorCurve>("AnimatorCurve")
        .Field("path", &AnimatorCurve::path)
        .Field("property", &AnimatorCurve::property)
        .Field("keys", &AnimatorCurve::keys);
    r.Record<AnimatorEvent>("AnimatorEvent")
        .Field("time", &AnimatorEvent::time)
        .Field("method", &AnimatorEvent::method)
        .Field("intArg", &AnimatorEvent::intArg)
        .Field("floatArg", &AnimatorEvent::floatArg)
        .Field("stringArg", &AnimatorEvent::stringArg);
    r.Record<AnimatorState>("AnimatorState")
        .Field("name", &AnimatorState::name)
        .Field("length", &AnimatorState::length)
        .Field("loop", &AnimatorState::loop)
        .Field("speed", &AnimatorState::speed)
        .Field("curves", &AnimatorState::curves)
        .Field("events", &AnimatorState::events);
    r.Record<AnimatorCondition>("AnimatorCondition")
        .Field("parameter", &AnimatorCondition::parameter)
        .Field("mode", &AnimatorCondition::mode)
        .Field("threshold", &AnimatorCondition::threshold);
    r.Record<AnimatorTransition>("AnimatorTransition")
        .Field("from", &AnimatorTransition::from)
        .Field("to", &AnimatorTransition::to)
        .Field("conditions", &AnimatorTransition::conditions)
        .Field("hasExitTime", &AnimatorTransition::hasExitTime)
        .Field("exitTime", &AnimatorTransition::exitTime)
        .Field("duration", &AnimatorTransition::duration);
    r.Record<ControllerFile>("AnimatorController")
        .Field("parameters", &ControllerFile::parameters)
        .Field("defaultState", &ControllerFile::defaultState)
        .Field("states", &ControllerFile::states)
        .Field("transitions", &ControllerFile::transitions);
    r.Record<SkeletonAnimation>("SkeletonAnimation")
        .Field("name", &SkeletonAnimation::name)
        .Field("duration", &SkeletonAnimation::duration)
        .Field("sprite", &SkeletonAnimation::sprite)
        .Field("frames", &SkeletonAnimation::frames)
        .Field("frameRate", &SkeletonAnimation::frameRate);
    r.Record<SkeletonFile>("SkeletonData")
        .Field("animations", &SkeletonFile::animations)
        .Field("skins", &SkeletonFile::skins);
}

}  // namespace

// Goes on after a bad entry so that one load reports as many problems as possible, then refuses
// the file if there were any.
std::unique_ptr<AnimatorControllerAsset> AnimatorControllerAsset::FromJson(
    std::string name, const nlohmann::json& doc, FieldReader& in) {
    RegisterAnimationRecords();
    // The reader may arrive with problems already in it, so success is judged by growth since this
    // point, not by an empty list.
    size_t before = in.problems().size();
    ControllerFile file;
    if (!field::Read(file, doc, in)) return nullptr;
    // Names gathered for the reference checks. All states are collected before any transition is
    // looked at, so a transition may point to a state listed later.
    std::set<std::string> states, params;
    for (size_t i = 0; i < file.states.size(); ++i) {
        // The scopes add the list name and index to the place reported with an error, and drop
        // them again at the end of each pass.
        FieldReader::Scope s(in, "states"), at(in, i);
        const AnimatorState& st = file.states[i];
        if (st.name.empty()) in.Error("a state needs a name");
        if (!states.insert(st.name).second) in.Error("state '" + st.name + "' is listed twice");
        if (st.length < 0) in.Error("a state's length cannot be negative");
        // The comparison is strict, so two keys at the same time pass: times 0, 0.5, 0.5, 1 are
        // accepted, while 0, 0.5, 0.2 are not.
        for (size_t c = 0; c < st.curves.size(); ++c)
            if (!std::is_sorted(st.curves[c].keys.begin(), st.curves[c].keys.end(),
                                [](Vector2 a, Vector2 b) { return a.x < b.x; })) {
                FieldReader::Scope cs(in, "curves"), ci(in, c);
                in.Error("curve keys must be in time order");
            }
    }
    for (const AnimatorParameter& p : file.parameters) params.insert(p.name);
    // An empty default is allowed here; it is filled in below.
    if (!file.defaultState.empty() && !states.count(file.defaultState)) {
        FieldReader::Scope s(in, "defaultState");
        in.Error("unknown state '" + file.defaultState + "'");
    }
    for (size_t i = 0; i < file.transitions.size(); ++i) {
        FieldReader::Scope s(in, "transitions"), at(in, i);
        const AnimatorTransition& t = file.transitions[i];
        // The wildcard is accepted as a source alone. A target must name a listed state, so "*"
        // there needs a state of that name.
        if (t.from != "*" && !states.count(t.from)) in.Error("unknown state '" + t.from + "'");
        if (!states.count(t.to)) in.Error("unknown state '" + t.to + "'");
        for (const AnimatorCondition& c : t.conditions)
            if (!params.count(c.parameter)) in.Error("unknown parameter '" + c.parameter + "'");
    }
    if (in.problems().size() != before) return nullptr;
    auto asset = std::make_unique<AnimatorControllerAsset>(std::move(name));
    asset->parameters = std::move(file.parameters);
    // Without a default the first state is used: states Closed and Open give "Closed", and no
    // states leave it empty. This must come before `file.states` is moved away, as it reads the
    // first name from it.
    asset->defaultState = file.defaultState.empty() && !file.states.empty()
                              ? file.states.front().name
                              : file.defaultState;
    asset->states = std::move(file.states);
    asset->transitions = std::move(file.transitions);
    asset->document = doc;
    return asset;
}

// Linear search, null when absent. The pointer leads into `states`, so changing that vector can
// leave it dangling.
const AnimatorState* AnimatorControllerAsset::FindState(std::string_view stateName) const {
    for (const AnimatorState& s : states)
        if (s.name == stateName) return &s;
    return nullptr;
}

// Follows the controller's pattern: read into the staging record, collect problems, and build the
// asset if none were added.
std::unique_ptr<SkeletonDataAsset> SkeletonDataAsset::FromJson(std::string name,
                                                               const nlohmann::json& doc,
                                                               FieldReader& in) {
    RegisterAnimationRecords();
    size_t before = in.problems().size();
    SkeletonFile file;
    if (!field::Read(file, doc, in)) return nullptr;
    std::set<std::string> seen;
    for (size_t i = 0; i < file.animations.size(); ++i) {
        FieldReader::Scope s(in, "animations"), at(in, i);
        if (!seen.insert(file.animations[i].name).second)
            in.Error("animation '" + file.animations[i].name + "' is listed twice");
        if (file.animations[i].duration < 0) in.Error("a duration cannot be negative");
        // Zero is valid and means that PictureAt works the rate out from the duration.
        if (file.animations[i].frameRate < 0) in.Error("a frame rate cannot be negative");
        // PictureAt ignores the sprite once there are frames, so a file giving both would have a
        // picture that never shows.
        if (file.animations[i].sprite && !file.animations[i].frames.empty())
            in.Error("an animation shows a sprite or frames, not both");
    }
    if (in.problems().size() != before) return nullptr;
    auto asset = std::make_unique<SkeletonDataAsset>(std::move(name));
    asset->animations = std::move(file.animations);
    asset->skins = std::move(file.skins);
    asset->document = doc;
    return asset;
}

// Turns a time in seconds into a frame index. The small 1e-4 makes up for times stored just under
// a frame boundary: 0.7f at 10 frames per second comes to 6.9999999 and would otherwise show frame
// 6 instead of 7.
Sprite* SkeletonAnimation::PictureAt(float time, bool loop) const {
    if (frames.empty()) return sprite.get();
    const int count = static_cast<int>(frames.size());
    // An explicit rate wins; otherwise the frames are spread over the duration, so 8 frames in 2
    // seconds run at 4 per second. With neither, the first frame stays up.
    const float rate = frameRate > 0 ? frameRate : duration > 0 ? count / duration : 0;
    // In doubles, so a loop that has run for hours still picks its frame.
    double frame = rate > 0 ? std::floor(std::max(0.0, double(time) * rate + 1e-4)) : 0;
    // An infinite time would give no usable index, so it shows the first frame.
    if (!std::isfinite(frame)) frame = 0;
    // Keeps the index within the list: with 8 frames, step 19 wraps to 3 in a loop and otherwise
    // holds at 7, the last frame.
    frame = loop ? std::fmod(frame, count) : std::min(frame, count - 1.0);
    return frames[static_cast<size_t>(frame)].get();
}

// Null when no animation has the name; the pointer leads into `animations` and shares that
// vector's lifetime.
const SkeletonAnimation* SkeletonDataAsset::FindAnimation(std::string_view animation) const {
    for (const SkeletonAnimation& a : animations)
        if (a.name == animation) return &a;
    return nullptr;
}

}  // namespace engine
