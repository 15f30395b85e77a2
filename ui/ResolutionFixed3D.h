#pragma once
// Works out the screen class from the screen's shape when the scene wakes; interface objects,
// dialogs and levels read it to fit the tall screens.

#include "engine/core/Object.h"
#include "engine/core/Script.h"

namespace engine {
class TypeRegistry;
}

class ResolutionFixed3D : public engine::Script {
public:
    enum class Ratio { Ratio23, Ratio34, Ratio916, RatioIphoneX, Ratio58, RatioOthers };

    // When set, the class is the editor's value and nothing is worked out.
    bool testResolution = false;
    Ratio currRatio = Ratio::Ratio23;
    // The component that woke last.
    static inline engine::Ref<ResolutionFixed3D> instance;

    float GetSizeCam() const { return _sizeCam; }

    void InitRatio();
    void DetectAndFixResolution() {}

    // The class of a width over height; `detected` is false when no known shape matched.
    static Ratio Classify(int width, int height, bool* detected = nullptr);
    static const char* RatioName(Ratio ratio);
    // Classes 3 and 5 change the layout everywhere.
    static bool IsTall(Ratio ratio) {
        return ratio == Ratio::RatioIphoneX || ratio == Ratio::RatioOthers;
    }
    // The current scene's screen is tall; false while no classifier has woken.
    static bool IsTallScreen() { return instance && IsTall(instance->currRatio); }

    static void Register(engine::TypeRegistry& r);

protected:
    void Awake() override;

private:
    float _sizeCam = 5;
};
