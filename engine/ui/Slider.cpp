/*
 * Turns a press or drag into a position along a track, and that position into a number kept
 * between two bounds. Pointer input and the value setters all end in Set, which clamps, rounds,
 * stores, moves the parts and then sends the event. Drawing runs the other way: the stored value
 * becomes a fraction of the range, and the fraction becomes anchors on the fill and the handle.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/data/TypeRegistry.h"
#include "engine/input/PointerEventData.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScreenRect.h"
#include "engine/ui/UiObject.h"

namespace engine {

// An index into a Vector2: 0 picks x for the horizontal directions, 1 picks y for the vertical
// ones.
int Slider::axis() const {
    return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft
               ? 0
               : 1;
}

bool Slider::reversed() const {
    return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

void Slider::SetMinValue(float v) {
    _min = v;
    Set(_value, true);
    // Set returns early when the value still fits, yet its place in the range has moved: 5 in 0 to
    // 10 sits at 0.5, but at 0 once the minimum is 5.
    UpdateVisuals();
}
void Slider::SetMaxValue(float v) {
    _max = v;
    Set(_value, true);
    UpdateVisuals();
}
void Slider::SetWholeNumbers(bool on) {
    _wholeNumbers = on;
    Set(_value, true);
    UpdateVisuals();
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::Set(float v, bool notify) {
    // Bounds given the wrong way round still make a valid clamp; normalizedValue keeps them as
    // given, so the slider then runs backwards.
    float lo = std::min(_min, _max), hi = std::max(_min, _max);
    v = Mathf::Clamp(v, lo, hi);
    if (_wholeNumbers) v = Mathf::Round(v);
    // A drag that lands on the same value again stops here, so handlers hear of real changes only.
    if (v == _value) return;
    _value = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(v);
}

float Slider::normalizedValue() const {
    // A range of no width has no fraction to work out; the parts rest at the start.
    if (_max == _min) return 0;
    return Mathf::InverseLerp(_min, _max, _value);
}

void Slider::SetNormalizedValue(float t) { SetValue(Mathf::Lerp(_min, _max, t)); }

void Slider::UpdateVisuals() {
    float t = normalizedValue();
    int a = axis();
    if (fillRect) {
        // Starting from the full box keeps the fill whole across the track. At t = 0.25,
        // LeftToRight spans x 0 to 0.25 and RightToLeft spans 0.75 to 1.
        Vector2 min = Vector2::zero, max = Vector2::one;
        if (reversed())
            min[a] = 1 - t;
        else
            max[a] = t;
        fillRect->SetAnchors(min, max);
    }
    if (handleRect) {
        // The handle's own anchors are the starting point, so its placement across the track is
        // kept.
        Vector2 min = handleRect->anchorMin(), max = handleRect->anchorMax();
        min[a] = max[a] = reversed() ? 1 - t : t;
        handleRect->SetAnchors(min, max);
    }
}

void Slider::SetFromPointer(const PointerEventData& e) {
    RectTransform* track = handleRect ? handleRect->parentRect() : nullptr;
    if (!track && fillRect) track = fillRect->parentRect();
    if (!track) track = RectOf(gameObject());
    if (!track) return;
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(*track, e.position,
                                            Canvas::EventCameraFor(gameObject()), local))
        return;
    Rect r = track->rect();
    int a = axis();
    float length = r.size()[a];
    // A track with no extent would divide by zero below.
    if (length <= 0) return;
    // On a track from -100 to 100, a press at 50 gives 150 / 200 = 0.75; a reversed slider takes
    // 0.25.
    float t = Mathf::Clamp01((local[a] - r.min()[a]) / length);
    SetNormalizedValue(reversed() ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) SetFromPointer(e);
}

void Slider::OnDrag(PointerEventData& e) {
    if (IsInteractable()) SetFromPointer(e);
}

// Without the threshold a small movement already counts as a drag, so the handle follows at once.
void Slider::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

void Slider::Register(TypeRegistry& r) {
    r.Enum<SliderDirection>(
        "SliderDirection",
        {{"LeftToRight", 0}, {"RightToLeft", 1}, {"BottomToTop", 2}, {"TopToBottom", 3}});
    r.Add<Slider>("Slider")
        .Base<Selectable>()
        .Field("minValue", &Slider::_min)
        .Field("maxValue", &Slider::_max)
        .Field("wholeNumbers", &Slider::_wholeNumbers)
        .Field("value", &Slider::_value)
        .Field("direction", &Slider::direction)
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Field("onValueChanged", &Slider::onValueChanged)
        .Method("SetValue", &Slider::SetValue);
}

}  // namespace engine
