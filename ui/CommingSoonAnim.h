#pragma once
// A text that cycles through its lines ("Coming soon", "Coming soon.", ...), one every `time`
// seconds while switched on. Switching it off and on again carries on where it stopped.

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/ui/Text.h"

namespace engine {
class TypeRegistry;
}

class CommingSoonAnim : public engine::Script {
public:
    static constexpr float kDefaultStepSeconds = 0.25f;

    float time = kDefaultStepSeconds;
    std::vector<std::string> strs;
    // The text the lines go on; the text of this object when left empty.
    engine::Ref<engine::Text> _cmtxt;
    // The line shown next.
    int _count = 0;

    // Shows line `_count` and moves on to the next one, back to the first after the last.
    void AnimComingSoon();

    static void Register(engine::TypeRegistry& r);

protected:
    void OnEnable() override;
    void OnDisable() override;
};
