#pragma once
// A value between a minimum and a maximum, set by pressing or dragging along the control.

#include "engine/data/BoundEvent.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    float minValue() const { return _min; }
    float maxValue() const { return _max; }
    void SetMinValue(float v);
    void SetMaxValue(float v);
    bool wholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool on);

    float value() const { return _value; }
    // Clamped to the range (and rounded for whole numbers); sends onValueChanged on a change.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    SliderDirection direction = SliderDirection::LeftToRight;
    // Stretched from the start to the value.
    Ref<RectTransform> fillRect;
    // Placed at the value; its parent's rectangle is the track pressed and dragged along.
    Ref<RectTransform> handleRect;
    BoundEventOf<float> onValueChanged;

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override;

    static void Register(TypeRegistry& r);

protected:
    void Start() override { UpdateVisuals(); }

private:
    void Set(float v, bool notify);
    void UpdateVisuals();
    void SetFromPointer(const PointerEventData& e);
    int axis() const;
    bool reversed() const;

    float _min = 0;
    float _max = 1;
    bool _wholeNumbers = false;
    float _value = 0;
};

}  // namespace engine
