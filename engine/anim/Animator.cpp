/*
 * Plays the states of a controller on one object. Each frame Update passes a time step to Advance,
 * which starts a requested or default state, moves its clock, writes its curves, fires the events
 * the step covered and then takes at most one transition. Parameters set by game code wait in the
 * shared runtime until a transition's conditions read them. Event handlers may rebind or replace
 * the controller in the middle of a step, so the runtime carries a generation number that rises
 * with each such change, and the step stops when it sees a different one.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/data/FieldContext.h"
#include "engine/data/TypeRegistry.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

// Stands for the previous time in a state's first step: it lies before every exit time, so even an
// exit time of 0 counts as newly passed.
constexpr float kNoTime = -std::numeric_limits<float>::infinity();
// Bounds the work of one long step over a very short clip: a 1 s step over a 0.0001 s loop spans
// about 10,000 loops, and events fire for the first 1000 only.
constexpr int kMaxLoopsPerStep = 1000;

const char* ParamTypeName(AnimatorParameterType t) {
    switch (t) {
        case AnimatorParameterType::Trigger:
            return "trigger";
        case AnimatorParameterType::Bool:
            return "bool";
        case AnimatorParameterType::Int:
            return "int";
        case AnimatorParameterType::Float:
            return "float";
    }
    return "?";
}

// Time within the clip that curves read.
float ClipTime(const AnimatorState& s, float time) {
    // A state without length reads its curves at 0, which also keeps fmod from dividing by zero. A
    // looping 2 s clip at time 5 reads at 1; one that does not loop holds at 2.
    if (s.length <= 0) return 0;
    if (!s.loop) return std::min(time, s.length);
    return std::fmod(time, s.length);
}

// A state without length counts as complete at once, so transitions with an exit time of up to 1
// can leave it in its first step.
float Normalized(const AnimatorState& s, float time) {
    return s.length > 0 ? time / s.length : 1.0f;
}

// True when normalised time passed the exit time in (prev, cur]: an exit time below 1 comes
// round again every loop, a later one once.
bool CrossedExitTime(float prev, float cur, float exit) {
    if (cur < exit) return false;
    // Finds the latest occurrence of the exit time at or before cur. For exit 0.25, prev 1.9 and
    // cur 2.3 it is 0.25 + floor(2.05) = 2.25, which lies after prev, so it was crossed; the next
    // crossing is at 3.25.
    float threshold = exit < 1 ? exit + std::floor(cur - exit) : exit;
    return prev < threshold;
}

}  // namespace

bool Animator::SetController(const nlohmann::json& document, const std::string& name) {
    FieldReader in(name);
    auto asset = AnimatorControllerAsset::FromJson(name, document, in);
    // Problems are logged even when an asset could still be made; without one the current
    // controller stays in place.
    for (const DataProblem& p : in.problems()) Debug::LogError("Animation", p.ToString());
    if (!asset) return false;
    SetController(std::shared_ptr<AnimatorControllerAsset>(std::move(asset)));
    return true;
}

bool Animator::LoadController(const std::filesystem::path& file) {
    std::ifstream f(file);
    // With exceptions off, a parse failure gives a discarded value instead of throwing, so a
    // missing file and malformed text both end in the error below.
    nlohmann::json doc = nlohmann::json::parse(f, nullptr, false);
    if (!f || doc.is_discarded()) {
        Debug::LogError("Animation", "cannot read controller " + file.string());
        return false;
    }
    return SetController(doc, file.filename().string());
}

// Keeps the asset alive through _owned and bumps the generation so that a running step stops. The
// runtime is not reset here: Prepare does that on next use, when it finds that boundTo no longer
// matches.
void Animator::SetController(std::shared_ptr<AnimatorControllerAsset> controller) {
    _owned = std::move(controller);
    runtimeAnimatorController = _owned.get();
    ++_run->generation;
}

// Must run before parameters are written or a state is advanced: it resets the runtime if the
// controller has changed since the last call. A waiting Play survives, so Play may be called
// before the first update. Returns false, touching nothing, when there is no controller.
bool Animator::Prepare() {
    const AnimatorControllerAsset* c = controller();
    if (!c) return false;
    if (_run->boundTo.get() != c) {
        ResetRuntime(true);
        _run->boundTo = runtimeAnimatorController;
    }
    return true;
}

// Restores the defaults and forgets the playing state. It also clears boundTo, so a caller that
// wants the runtime to count as bound must set it afterwards, as Prepare and Rebind do; otherwise
// the next Prepare resets again.
void Animator::ResetRuntime(bool keepPending) {
    Runtime& run = *_run;
    run.params.clear();
    if (const AnimatorControllerAsset* c = controller())
        for (const AnimatorParameter& p : c->parameters) {
            Param v;
            v.type = p.type;
            v.f = p.defaultValue;
            v.i = static_cast<int>(p.defaultValue);
            // A trigger starts unset whatever its default value is.
            v.b = p.type == AnimatorParameterType::Bool && p.defaultValue != 0;
            run.params[p.name] = v;
        }
    // Bindings are keyed by the address of a curve inside the controller, so they must not outlive
    // the binding to that controller.
    run.bindings.clear();
    run.state = nullptr;
    run.time = 0;
    run.fresh = true;
    if (!keepPending) run.pending = false;
    run.boundTo.Reset();
    ++run.generation;
}

// Unlike the reset in Prepare, this drops a waiting Play as well; the next Advance enters the
// default state.
void Animator::Rebind() {
    ResetRuntime(false);
    if (controller()) _run->boundTo = runtimeAnimatorController;
}

void Animator::OnDisable() {
    // Unless the state is to be kept, the next Advance after enabling starts from default
    // parameters and the default state, or from a Play that is still waiting.
    if (!keepAnimatorStateOnDisable) ResetRuntime(true);
}

void Animator::Update() {
    Advance(updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime()
                                                           : Time::deltaTime());
}

// Marks the state fresh so that its first step includes events lying exactly at the start time.
// Curves are not written here; the caller or the next step does that.
void Animator::Enter(const AnimatorState& state, float time) {
    _run->state = &state;
    _run->time = time;
    _run->fresh = true;
    ++_run->generation;
}

void Animator::Advance(float deltaTime) {
    if (!Prepare()) return;
    // Keeps a controller made from a document alive while events run game code.
    std::shared_ptr<AnimatorControllerAsset> keep = _owned;
    const AnimatorControllerAsset& c = *controller();
    Runtime& run = *_run;
    if (run.pending) {
        // The request is used up even if the state is not found. Its time is a fraction of the
        // length: 0.5 into a 2 s state starts at 1 s.
        run.pending = false;
        if (const AnimatorState* s = c.FindState(run.pendingState))
            Enter(*s, run.pendingTime * s->length);
    }
    if (!run.state) {
        const AnimatorState* s = c.FindState(c.defaultState);
        if (!s) return;
        Enter(*s, 0);
    }
    const AnimatorState& state = *run.state;
    // Both speeds multiply the step, and a negative product is clamped to 0: the clock can stand
    // still but never runs backwards.
    float step = std::max(0.0f, deltaTime * speed * state.speed);
    float from = run.time, to = run.time + step;
    bool includeFrom = run.fresh;
    run.fresh = false;
    // The new time is stored before curves and events run, since those may reset the runtime and a
    // later write would overwrite the reset. The time is not wrapped or clamped at the clip's
    // length; loop counting and exit times rely on it growing.
    run.time = to;
    ApplyCurves(state, to);
    // A curve may switch the animated object off, which lets its state go.
    if (!IsAlive() || !_run->state) return;
    // Taken after the curves, so only changes made by event handlers count. A handler's Play does
    // not raise it: a transition may still be taken in this step, and the requested state replaces
    // its result in the next.
    uint64_t generation = run.generation;
    if (!FireEvents(state, from, to, includeFrom)) return;
    if (!IsAlive() || !_run->state || _run->generation != generation) return;

    float prevNorm = includeFrom ? kNoTime : Normalized(state, from);
    if (const AnimatorTransition* t = PickTransition(prevNorm, Normalized(state, to))) {
        // Taking a transition uses up the triggers it names; other triggers stay set for later
        // steps.
        for (const AnimatorCondition& cond : t->conditions) {
            auto it = _run->params.find(cond.parameter);
            if (it != _run->params.end() && it->second.type == AnimatorParameterType::Trigger)
                it->second.b = false;
        }
        if (const AnimatorState* next = c.FindState(t->to)) {
            // The rest of the step is not carried over: a step that runs 0.03 s past the exit time
            // still starts the next state at 0. Its curves are written at once so this frame shows
            // its first pose, while its events at time 0 wait for the next step.
            Enter(*next, 0);
            ApplyCurves(*next, 0);
        }
    }
}

void Animator::ApplyCurves(const AnimatorState& state, float time) {
    float clipTime = ClipTime(state, time);
    for (const AnimatorCurve& curve : state.curves) {
        // A binding is made on first use and kept even if it failed, so its warning is not
        // repeated each frame. The lookup is done again for every curve because Apply may switch
        // the object off, and OnDisable can then clear the map.
        auto it = _run->bindings.find(&curve);
        if (it == _run->bindings.end())
            it = _run->bindings.emplace(&curve, CurveBinding::Bind(curve, *gameObject())).first;
        it->second.Apply(curve, clipTime);
    }
}

// Fires events in (from, to], or [from, to] in a fresh state. Returns false as soon as a handler
// has destroyed this animator or changed the generation; the caller must then abandon the step.
bool Animator::FireEvents(const AnimatorState& state, float from, float to, bool includeFrom) {
    if (state.events.empty()) return true;
    std::vector<const AnimatorEvent*> events;
    for (const AnimatorEvent& e : state.events) events.push_back(&e);
    auto earlier = [](const AnimatorEvent* a, const AnimatorEvent* b) { return a->time < b->time; };
    // The asset's events need not be in time order; the stable sort keeps those at the same time
    // in their listed order.
    std::stable_sort(events.begin(), events.end(), earlier);
    Ref<Animator> self(this);
    uint64_t generation = _run->generation;
    auto fire = [&](const AnimatorEvent& e) {
        DispatchEvent(state, e);
        return self && _run->generation == generation;
    };
    float length = std::max(0.0f, state.length);
    // Without a loop the clock runs on past the end, yet each event is passed once. Events beyond
    // the length do not fire, and in a state without length only those at time 0 can, in its first
    // step.
    if (!state.loop || length <= 0) {
        for (const AnimatorEvent* e : events) {
            bool after = includeFrom ? e->time >= from : e->time > from;
            if (after && e->time <= to && e->time <= length && !fire(*e)) return false;
        }
        return true;
    }
    // Each loop the step covers fires that loop's events; a loop's start includes its time 0.
    long first = static_cast<long>(std::floor(std::max(0.0f, from) / length));
    long last = static_cast<long>(std::floor(to / length));
    for (long k = first; k <= last && k - first < kMaxLoopsPerStep; ++k) {
        float base = static_cast<float>(k) * length;
        // The step is moved into each loop's own time. With length 1, from 0.9 and to 2.1, loop 0
        // checks (0.9, 2.1], loop 1 (-0.1, 1.1] and loop 2 (-1.1, 0.1], so the middle loop fires
        // all its events and the last only those up to 0.1.
        float a = from - base, b = to - base;
        for (const AnimatorEvent* e : events) {
            bool after = (includeFrom && k == first) ? e->time >= a : e->time > a;
            if (after && e->time <= b && e->time <= length && !fire(*e)) return false;
        }
    }
    return true;
}

// Calls every component on the object whose registered type has a method of the event's name, so
// one event can have several receivers.
bool Animator::DispatchEvent(const AnimatorState& state, const AnimatorEvent& e) {
    GameObject* go = gameObject();
    int receivers = 0;
    for (Component* c : go->Components()) {
        const TypeInfo* type = TypeRegistry::Instance().TypeOf(*c);
        const MethodInfo* m = type ? type->FindMethod(e.method) : nullptr;
        if (!m) continue;
        ++receivers;
        // The receiver's own argument kind picks which of the event's values it gets.
        MessageArg arg;
        switch (m->arg) {
            case MethodArg::Int:
                arg = e.intArg;
                break;
            case MethodArg::Float:
                arg = e.floatArg;
                break;
            case MethodArg::String:
                arg = e.stringArg;
                break;
            case MethodArg::Bool:
                // Events are read here without a bool of their own: a nonzero int argument means
                // true.
                arg = e.intArg != 0;
                break;
            case MethodArg::None:
            case MethodArg::Object:
                break;
        }
        Ref<Component> target(c);
        Guarded(c, e.method, [&] {
            if (target) m->call(*target.get(), arg);
        });
        // The handler may have destroyed this animator, so the remaining components are left
        // alone.
        if (!IsAlive()) return true;
    }
    if (receivers == 0)
        Debug::LogError("Animation", "event '" + e.method + "' of state '" + state.name +
                                         "' has no receiver (on '" + go->name + "')");
    return receivers > 0;
}

// All conditions must hold; an empty list holds, and a parameter the runtime does not know fails
// the transition.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    for (const AnimatorCondition& cond : t.conditions) {
        auto it = _run->params.find(cond.parameter);
        if (it == _run->params.end()) return false;
        const Param& p = it->second;
        // Values are compared as floats, with a bool or trigger read as 1 or 0.
        float v = p.type == AnimatorParameterType::Float ? p.f
                  : p.type == AnimatorParameterType::Int ? static_cast<float>(p.i)
                                                         : (p.b ? 1.0f : 0.0f);
        bool ok = false;
        switch (cond.mode) {
            case AnimatorConditionMode::If:
                ok = v != 0;
                break;
            case AnimatorConditionMode::IfNot:
                ok = v == 0;
                break;
            case AnimatorConditionMode::Greater:
                ok = v > cond.threshold;
                break;
            case AnimatorConditionMode::Less:
                ok = v < cond.threshold;
                break;
            case AnimatorConditionMode::Equals:
                // Thresholds are floats, so for an int parameter the threshold is rounded first:
                // 2.9999 matches 3.
                ok = p.type == AnimatorParameterType::Int
                         ? p.i == static_cast<int>(std::lround(cond.threshold))
                         : v == cond.threshold;
                break;
            case AnimatorConditionMode::NotEqual:
                ok = p.type == AnimatorParameterType::Int
                         ? p.i != static_cast<int>(std::lround(cond.threshold))
                         : v != cond.threshold;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

// Transitions from any state come before those of the current state, and within each group the
// first usable one in the controller's order wins. Nothing is changed here; Advance uses up the
// triggers.
const AnimatorTransition* Animator::PickTransition(float prevNorm, float curNorm) const {
    const AnimatorControllerAsset& c = *controller();
    const AnimatorState& current = *_run->state;
    auto usable = [&](const AnimatorTransition& t) {
        // Without an exit time a transition needs a condition, or it would fire every frame.
        if (!t.hasExitTime && t.conditions.empty()) return false;
        if (!ConditionsHold(t)) return false;
        return !t.hasExitTime || CrossedExitTime(prevNorm, curNorm, t.exitTime);
    };
    for (const AnimatorTransition& t : c.transitions) {
        if (t.from != "*" || !usable(t)) continue;
        // From any state into the one playing only on a trigger: a bool that stays true would
        // restart the state every frame.
        if (t.to == current.name) {
            bool triggered = std::any_of(t.conditions.begin(), t.conditions.end(), [&](auto& k) {
                auto it = _run->params.find(k.parameter);
                return it != _run->params.end() &&
                       it->second.type == AnimatorParameterType::Trigger;
            });
            if (!triggered) continue;
        }
        return &t;
    }
    for (const AnimatorTransition& t : c.transitions)
        if (t.from == current.name && usable(t)) return &t;
    return nullptr;
}

Animator::Param* Animator::FindParam(const std::string& name, AnimatorParameterType type,
                                     const char* op) {
    // Binding first matters: a value written before it would be wiped by the reset on the next
    // update. A null result has already been logged, and the setters then do nothing.
    if (!Prepare()) {
        Debug::LogWarning("Animation", std::string(op) + " '" + name + "': '" + DisplayName() +
                                           "' has no controller");
        return nullptr;
    }
    auto it = _run->params.find(name);
    if (it == _run->params.end()) {
        Debug::LogWarning("Animation",
                          "parameter '" + name + "' does not exist (on '" + DisplayName() + "')");
        return nullptr;
    }
    if (it->second.type != type) {
        Debug::LogWarning("Animation", std::string(op) + ": parameter '" + name + "' is a " +
                                           ParamTypeName(it->second.type) + " (on '" +
                                           DisplayName() + "')");
        return nullptr;
    }
    return &it->second;
}

// The getters are const and cannot bind, so this reads what is there. It does not check the type:
// each getter reads its own field of the parameter.
const Animator::Param* Animator::FindParam(const std::string& name, const char* op) const {
    auto it = _run->params.find(name);
    if (it != _run->params.end()) return &it->second;
    // Before the first update the values are the controller's defaults.
    if (const AnimatorControllerAsset* c = controller(); c && _run->boundTo.get() != c) {
        // The returned pointer is good only until the next such lookup on this thread, so callers
        // must copy the value at once, as the getters do.
        static thread_local Param fallback;
        for (const AnimatorParameter& p : c->parameters)
            if (p.name == name) {
                fallback = {p.type, p.defaultValue, static_cast<int>(p.defaultValue),
                            p.defaultValue != 0};
                return &fallback;
            }
    }
    Debug::LogWarning("Animation", std::string(op) + ": parameter '" + name +
                                       "' does not exist (on '" + DisplayName() + "')");
    return nullptr;
}

// The trigger stays set across frames until a transition that names it is taken, ResetTrigger
// clears it or the runtime is reset.
void Animator::SetTrigger(const std::string& name) {
    if (Param* p = FindParam(name, AnimatorParameterType::Trigger, "SetTrigger")) p->b = true;
}

void Animator::ResetTrigger(const std::string& name) {
    if (Param* p = FindParam(name, AnimatorParameterType::Trigger, "ResetTrigger")) p->b = false;
}

void Animator::SetBool(const std::string& name, bool value) {
    if (Param* p = FindParam(name, AnimatorParameterType::Bool, "SetBool")) p->b = value;
}

bool Animator::GetBool(const std::string& name) const {
    const Param* p = FindParam(name, "GetBool");
    return p && p->b;
}

void Animator::SetInteger(const std::string& name, int value) {
    if (Param* p = FindParam(name, AnimatorParameterType::Int, "SetInteger")) p->i = value;
}

int Animator::GetInteger(const std::string& name) const {
    const Param* p = FindParam(name, "GetInteger");
    return p ? p->i : 0;
}

void Animator::SetFloat(const std::string& name, float value) {
    if (Param* p = FindParam(name, AnimatorParameterType::Float, "SetFloat")) p->f = value;
}

float Animator::GetFloat(const std::string& name) const {
    const Param* p = FindParam(name, "GetFloat");
    return p ? p->f : 0;
}

// Asks the controller's own list, so it works before the first update and logs nothing.
bool Animator::HasParameter(const std::string& name) const {
    const AnimatorControllerAsset* c = controller();
    if (!c) return false;
    return std::any_of(c->parameters.begin(), c->parameters.end(),
                       [&](const AnimatorParameter& p) { return p.name == name; });
}

void Animator::Play(const std::string& stateName, int layer, float normalizedTime) {
    if (layer > 0) {
        Debug::LogWarning("Animation", "Play: '" + DisplayName() + "' has only layer 0");
        return;
    }
    if (!HasState(0, stateName)) {
        Debug::LogWarning("Animation",
                          "Play: state '" + stateName + "' not found (on '" + DisplayName() + "')");
        return;
    }
    // Only records the request, which the next Advance carries out; a later call before then
    // replaces it. Naming the state already playing restarts it.
    _run->pending = true;
    _run->pendingState = stateName;
    _run->pendingTime = std::max(0.0f, normalizedTime);
}

bool Animator::HasState(int layer, const std::string& stateName) const {
    const AnimatorControllerAsset* c = controller();
    return layer <= 0 && c && c->FindState(stateName);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    AnimatorStateInfo info;
    const AnimatorControllerAsset* c = controller();
    if (layer > 0 || !c) return info;
    // The state pointer belongs to the controller it was bound to, so it is used only while that
    // is still the current one. Otherwise the default state at time 0 is reported.
    const AnimatorState* s = _run->boundTo.get() == c ? _run->state : nullptr;
    float time = s ? _run->time : 0;
    if (!s) s = c->FindState(c->defaultState);
    if (!s) return info;
    info.name = s->name;
    info.length = s->length;
    // Counts loops in its whole part: 5 s into a 2 s loop gives 2.5. A state without length
    // reports 1 once time has passed.
    info.normalizedTime = s->length > 0 ? time / s->length : (time > 0 ? 1.0f : 0.0f);
    info.speed = s->speed;
    info.loop = s->loop;
    return info;
}

// Methods named here can also be called by animation events, since DispatchEvent looks receivers
// up in the registry.
void Animator::Register(TypeRegistry& r) {
    r.Enum<AnimatorUpdateMode>("AnimatorUpdateMode", {{"Normal", 0}, {"UnscaledTime", 1}});
    r.Add<Animator>("Animator")
        .Method("Play", &Animator::PlayBound)
        .Method("SetTrigger", &Animator::SetTriggerBound)
        .Method("ResetTrigger", &Animator::ResetTriggerBound)
        .Method("SetBoolTrue", &Animator::SetBoolTrue)
        .Method("SetBoolFalse", &Animator::SetBoolFalse)
        .Method("Rebind", &Animator::Rebind)
        .Field("controller", &Animator::runtimeAnimatorController)
        .Field("speed", &Animator::speed)
        .Field("updateMode", &Animator::updateMode)
        .Field("keepAnimatorStateOnDisable", &Animator::keepAnimatorStateOnDisable);
}

}  // namespace engine
