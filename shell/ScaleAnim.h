#pragma once
// A breathing scale: swings between two uniform scales for as long as it runs.

#include "engine/core/Script.h"
#include "engine/data/TypeRegistry.h"

namespace UI {

class ScaleAnim : public engine::Script {
public:
    // Seconds before the first swing.
    float startTime = 0;
    float fromValue = 1;
    float toValue = 1;
    // Seconds of one swing.
    float scaleTime = 1;
    bool loop = true;

    void StartScaling();
    // Stops where it is, without completing, and puts the scale back to 1.
    void StopScaling();

    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override;
};

}  // namespace UI
