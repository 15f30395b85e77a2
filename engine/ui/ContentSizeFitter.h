#pragma once
// Sizes its own rectangle to what its content wants (a layout group's or a text's preferred
// size).

#include "engine/core/Component.h"

namespace engine {

class TypeRegistry;

enum class FitMode { Unconstrained, MinSize, PreferredSize };

class ContentSizeFitter : public Behaviour {
public:
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    // Applies the fit now.
    void Fit();

    static void Register(TypeRegistry& r);

protected:
    void LateUpdate() override;
};

}  // namespace engine
