/*
 * Gives the scene file code its way to make, read and write rectangle transforms, then registers
 * the component types one after another. The reader and the writer use the same five keys, so what
 * is written can be read back. In the registration list the order matters: a type comes after
 * those it names as base or field type.
 */
#include "engine/ui/UiTypes.h"

#include "engine/data/FieldCodec.h"
#include "engine/data/FieldContext.h"
#include "engine/data/ObjectFile.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {

namespace {

// The "rect" key of an object in a scene or template file:
//   {"anchorMin": [x, y], "anchorMax": [x, y], "pivot": [x, y], "anchoredPosition": [x, y],
//    "sizeDelta": [w, h]}   (each optional)
void InstallRectFileHooks() {
    // None of the hooks captures anything, so they stay valid after this function returns.
    RectTransformHooks hooks;
    hooks.make = [] { return std::make_unique<RectTransform>(); };
    hooks.read = [](GameObject& go, const nlohmann::json& j, FieldReader& in) {
        // An object with a plain transform, or a value that is not a JSON object, fails as a whole
        // before anything is set.
        auto* rect = dynamic_cast<RectTransform*>(go.transform());
        if (!rect || !j.is_object()) {
            in.Error("expected {\"anchorMin\": [x, y], ...}");
            return false;
        }
        // Pairs a key with the setter it calls. A new key needs a row here and a line in the write
        // hook, or it will not survive a save and load.
        struct Key {
            const char* name;
            void (RectTransform::*set)(Vector2);
        };
        static const Key keys[] = {{"anchorMin", &RectTransform::SetAnchorMin},
                                   {"anchorMax", &RectTransform::SetAnchorMax},
                                   {"pivot", &RectTransform::SetPivot},
                                   {"anchoredPosition", &RectTransform::SetAnchoredPosition},
                                   {"sizeDelta", &RectTransform::SetSizeDelta}};
        // One bad key does not end the reading: the good ones are still applied and the result is
        // false at the end. With "pivot" and a misspelt "sizeDelt", the pivot is set, the other is
        // reported, and the read fails.
        bool ok = true;
        // nlohmann::json keeps object keys sorted, so the setters run in the order anchorMax,
        // anchorMin, anchoredPosition, pivot, sizeDelta, however the file lists them.
        for (auto it = j.begin(); it != j.end(); ++it) {
            const Key* key = nullptr;
            for (const Key& k : keys)
                if (it.key() == k.name) key = &k;
            if (!key) {
                in.Error("unknown rect key \"" + it.key() + "\"");
                ok = false;
                continue;
            }
            Vector2 v;
            // The setter is called only for a value that was read in full, so a malformed one
            // leaves that property as it was.
            if (field::Read(v, it.value(), in))
                (rect->*(key->set))(v);
            else
                ok = false;
        }
        return ok;
    };
    hooks.write = [](const GameObject& go) -> nlohmann::json {
        auto* rect = dynamic_cast<const RectTransform*>(go.transform());
        // Becomes a JSON null, which marks an object without a rectangle.
        if (!rect) return nullptr;
        auto v = [](Vector2 p) { return nlohmann::json::array({p.x, p.y}); };
        // Each inner list is a string and a value, which makes nlohmann::json build an object here
        // and not an array.
        return {{"anchorMin", v(rect->anchorMin())},
                {"anchorMax", v(rect->anchorMax())},
                {"pivot", v(rect->pivot())},
                {"anchoredPosition", v(rect->anchoredPosition())},
                {"sizeDelta", v(rect->sizeDelta())}};
    };
    SetRectTransformHooks(std::move(hooks));
}

}  // namespace

void RegisterUiTypes(TypeRegistry& r) {
    InstallRectFileHooks();
    Camera::Register(r);
    RectTransform::Register(r);
    Canvas::Register(r);
    CanvasScaler::Register(r);
    CanvasGroup::Register(r);
    Graphic::Register(r);  // before the graphics that name it as their base
    Image::Register(r);
    Text::Register(r);
    Mask::Register(r);
    Selectable::Register(r);  // base of the controls
    Button::Register(r);
    EventTrigger::Register(r);
    // Ahead of Toggle, whose group field refers to it.
    ToggleGroup::Register(r);
    Toggle::Register(r);
    Slider::Register(r);
    ScrollRect::Register(r);
    InputField::Register(r);
    LayoutElement::Register(r);
    LayoutGroup::Register(r);  // after Text: it names TextAnchor
    LinearLayoutGroup::Register(r);
    HorizontalLayoutGroup::Register(r);
    VerticalLayoutGroup::Register(r);
    GridLayoutGroup::Register(r);
    ContentSizeFitter::Register(r);
}

}  // namespace engine
