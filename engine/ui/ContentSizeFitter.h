#pragma once
// Sizes its own rectangle to what its content wants (a layout group's or a text's preferred
// size).

#include "engine/core/Component.h"
#include "engine/ui/LayoutElement.h"

namespace engine {

class TypeRegistry;

enum class FitMode { Unconstrained, MinSize, PreferredSize };

class ContentSizeFitter : public Behaviour {
public:
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    // Applies the fit now.
    void Fit();
    // The fit modes and the enabled switch, as the layout reads them.
    LayoutSettings Settings() const;

    static void Register(TypeRegistry& r);

protected:
    void LateUpdate() override;
    // A fitter that comes, goes or switches changes the layout here and above.
    void OnEnable() override { MarkLayoutDirtyAt(*this); }
    void OnDisable() override { MarkLayoutDirtyAt(*this); }
    void OnDestroy() override { MarkLayoutDirtyAt(*this); }
};

}  // namespace engine
