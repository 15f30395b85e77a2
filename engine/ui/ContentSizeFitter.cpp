/*
 * Resizes an object's own rectangle to the minimum or preferred size its layout reports, axis by
 * axis. The late update hands the work to the layout rebuilder.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/data/TypeRegistry.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/UiObject.h"

namespace engine {

void ContentSizeFitter::Fit() {
    RectTransform* rt = RectOf(gameObject());
    if (!rt) return;
    // Both axes are measured before either is resized, so the height does not yet reflect a width
    // set below.
    LayoutSizes sizes = LayoutSizesOf(*rt);
    FitMode modes[2] = {horizontalFit, verticalFit};
    for (int a = 0; a < 2; ++a) {
        if (modes[a] == FitMode::Unconstrained) continue;
        float size = modes[a] == FitMode::MinSize ? sizes.min[a] : sizes.preferred[a];
        // The loop index doubles as the axis, so horizontal must stay 0 and vertical 1.
        rt->SetSizeWithCurrentAnchors(static_cast<RectTransform::Axis>(a), size);
    }
}

LayoutSettings ContentSizeFitter::Settings() const {
    LayoutSettings s;
    // The enabled switch is part of the settings, so turning the fitter off alters them too.
    s << (enabled() ? 1.0f : 0.0f) << static_cast<float>(horizontalFit)
      << static_cast<float>(verticalFit);
    return s;
}

void ContentSizeFitter::LateUpdate() { LayoutRebuilder::RebuildIfOutermost(*this); }

void ContentSizeFitter::Register(TypeRegistry& r) {
    r.Enum<FitMode>("FitMode", {{"Unconstrained", 0}, {"MinSize", 1}, {"PreferredSize", 2}});
    r.Add<ContentSizeFitter>("ContentSizeFitter")
        .Field("horizontalFit", &ContentSizeFitter::horizontalFit)
        .Field("verticalFit", &ContentSizeFitter::verticalFit);
}

}  // namespace engine
