#pragma once
// An animator controller read from assets/controllers/<name>.json and kept as data; playing it
// is the animation layer's job. The file:
//
//   {"parameters": [{"name": "open", "type": "Trigger", "default": 0}],
//    "defaultState": "Closed",
//    "states": [{"name": "Closed", "length": 1, "loop": true, "speed": 1,
//                "curves": [{"path": "Lid", "property": "localPosition.y",
//                            "keys": [[0, 0], [0.5, 1.2]]}],
//                "events": [{"time": 0.5, "method": "OnOpened", "intArg": 1}]}],
//    "transitions": [{"from": "Closed", "to": "Open", "duration": 0.1, "hasExitTime": false,
//                     "exitTime": 1, "conditions": [{"parameter": "open", "mode": "If"}]}]}
//
// "from": "*" is a transition from any state.

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "engine/data/Asset.h"

namespace engine {

class FieldReader;

enum class AnimatorParameterType { Trigger, Bool, Int, Float };
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Trigger;
    float defaultValue = 0;
};

struct AnimatorCurve {
    std::string path;           // object below the animator, "" for its own
    std::string property;       // "localPosition.y", "color.a", "active" ...
    std::vector<Vector2> keys;  // (time, value), times ascending
};

struct AnimatorEvent {
    float time = 0;
    std::string method;
    int intArg = 0;
    float floatArg = 0;
    std::string stringArg;
};

struct AnimatorState {
    std::string name;
    float length = 1;  // seconds of the state's clip
    bool loop = false;
    float speed = 1;
    std::vector<AnimatorCurve> curves;
    std::vector<AnimatorEvent> events;
};

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;
};

struct AnimatorTransition {
    std::string from;  // "*" for any state
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;  // normalised time of the source state
    float duration = 0;  // seconds of cross-fade
};

class AnimatorControllerAsset : public Asset {
public:
    static constexpr AssetKind kKind = AssetKind::AnimatorController;
    using Asset::Asset;
    AssetKind kind() const override { return kKind; }

    // Reads and checks a controller file; problems go to `in` and give null.
    static std::unique_ptr<AnimatorControllerAsset> FromJson(std::string name,
                                                             const nlohmann::json& doc,
                                                             FieldReader& in);

    const AnimatorState* FindState(std::string_view stateName) const;

    std::vector<AnimatorParameter> parameters;
    std::string defaultState;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    nlohmann::json document;  // the file as read
};

}  // namespace engine
