#pragma once
// Plays an animator controller on its object: one state at a time, each with a clip of curves
// and events; parameters that game code sets; transitions on conditions, exit times and from any
// state. Transitions switch at once (no cross-fade). The animator advances in its Update.

#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationCurveBinding.h"
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/assets/AnimatorControllerAsset.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/RuntimeState.h"

namespace engine {

class TypeRegistry;

enum class AnimatorUpdateMode { Normal, UnscaledTime };

class Animator : public Behaviour {
public:
    // The controller from the asset catalogue; SetController installs one made from a document.
    Ref<AnimatorControllerAsset> runtimeAnimatorController;
    float speed = 1;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    // Off: turning the object off sends it back to the default state with default parameters.
    bool keepAnimatorStateOnDisable = false;

    // A controller read from a document (the controller file format); the animator keeps it.
    // Problems are logged with `name` and leave the animator as it was.
    bool SetController(const nlohmann::json& document, const std::string& name = "controller");
    bool LoadController(const std::filesystem::path& file);
    void SetController(std::shared_ptr<AnimatorControllerAsset> controller);
    const AnimatorControllerAsset* controller() const { return runtimeAnimatorController.get(); }

    // Parameters; an unknown name or the wrong type logs a warning and changes nothing.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    bool HasParameter(const std::string& name) const;

    // Switches to the state at the next update, `normalizedTime` into it. An unknown state logs
    // a warning. Only layer 0 exists.
    void Play(const std::string& stateName, int layer = 0, float normalizedTime = 0);
    bool HasState(int layer, const std::string& stateName) const;
    // Back to the default state with default parameters; curve targets are looked up again.
    void Rebind();
    // Steps the animator by hand (scaled by speed); Update does this each frame.
    void Advance(float deltaTime);

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    bool IsInTransition(int /*layer*/) const { return false; }

    static void Register(TypeRegistry& r);

protected:
    void OnDisable() override;
    void Update() override;

private:
    struct Param {
        AnimatorParameterType type = AnimatorParameterType::Trigger;
        float f = 0;
        int i = 0;
        bool b = false;
    };
    struct Runtime {
        Ref<AnimatorControllerAsset> boundTo;
        std::unordered_map<std::string, Param> params;
        std::unordered_map<const AnimatorCurve*, CurveBinding> bindings;
        const AnimatorState* state = nullptr;
        float time = 0;
        bool fresh = true;  // the next step includes the state's start time
        bool pending = false;
        std::string pendingState;
        float pendingTime = 0;
        uint64_t generation = 0;  // bumped whenever the playing state is replaced
    };

    // Brings the runtime in line with the controller; false with no controller.
    bool Prepare();
    void ResetRuntime(bool keepPending);
    void Enter(const AnimatorState& state, float time);
    void ApplyCurves(const AnimatorState& state, float time);
    // False once the animator is gone or its state was replaced by an event.
    bool FireEvents(const AnimatorState& state, float from, float to, bool includeFrom);
    bool DispatchEvent(const AnimatorState& state, const AnimatorEvent& e);
    const AnimatorTransition* PickTransition(float prevNorm, float curNorm) const;
    bool ConditionsHold(const AnimatorTransition& t) const;
    Param* FindParam(const std::string& name, AnimatorParameterType type, const char* op);
    const Param* FindParam(const std::string& name, const char* op) const;

    // Bound-event forms.
    void PlayBound(std::string stateName) { Play(stateName); }
    void SetTriggerBound(std::string name) { SetTrigger(name); }
    void ResetTriggerBound(std::string name) { ResetTrigger(name); }
    void SetBoolTrue(std::string name) { SetBool(name, true); }
    void SetBoolFalse(std::string name) { SetBool(name, false); }

    std::shared_ptr<AnimatorControllerAsset> _owned;  // a controller made from a document
    RuntimeState<Runtime> _run;
};

}  // namespace engine
