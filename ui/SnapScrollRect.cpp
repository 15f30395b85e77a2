/*
 * Divides a scroll view's normalised range into pages and brings the view to rest on one of them.
 * The pages' positions are laid out first, on demand if need be; choosing a page then sets index,
 * target and lerp together. MoveToPage leaves the travel to Update, which glides while lerp is
 * set, whereas SetPage jumps there at once. Dragging clears lerp, and the end of the drag picks
 * the next page, by distance after a slow drag and by direction after a flick.
 */
#include "ui/SnapScrollRect.h"

#include <cmath>
#include <string>

#include "base/Sound.h"
#include "base/Timer.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

void SnapScrollRectDictionary::Awake() { scroll = GetComponent<engine::ScrollRect>(); }

// Zero screens is skipped without a word, while a negative count goes on to InitPoints and is
// logged there.
void SnapScrollRectDictionary::Init() {
    if (screens != 0) InitPoints(screens);
}

void SnapScrollRectDictionary::InitPoints(int screenCount) {
    points.clear();
    stepSize = 0;
    if (screenCount < 1) {
        engine::Debug::LogWarning("SnapScrollRectDictionary: " + std::to_string(screenCount) +
                                  " pages on " + name() + ", nothing to page through");
        return;
    }
    // A single page sits at 0 and there is no step between pages.
    if (screenCount == 1) {
        points.push_back(0);
        return;
    }
    // The first page sits at 0 and the last at 1, so there is one step fewer than pages: 5 pages
    // give 0.25 and the points 0, 0.25, 0.5, 0.75 and 1.
    stepSize = 1.0f / static_cast<float>(screenCount - 1);
    for (int i = 0; i < screenCount; ++i) points.push_back(static_cast<float>(i) * stepSize);
}

// Lays out only when there are no points yet. Changing screens later has no effect until Init or
// InitPoints is called.
bool SnapScrollRectDictionary::EnsurePoints() {
    if (points.empty() && screens > 0) InitPoints(screens);
    return !points.empty();
}

// Horizontal wins when the view scrolls both ways. On false, axis is left untouched.
bool SnapScrollRectDictionary::PagingAxis(int& axis) const {
    if (!scroll) return false;
    if (scroll->horizontal) {
        axis = 0;
        return true;
    }
    if (scroll->vertical) {
        axis = 1;
        return true;
    }
    return false;
}

// Call only after PagingAxis has returned true, since scroll is not checked here; the same goes
// for SetPosition.
float SnapScrollRectDictionary::Position(int axis) const {
    return axis == 0 ? scroll->horizontalNormalizedPosition()
                     : scroll->verticalNormalizedPosition();
}

void SnapScrollRectDictionary::SetPosition(int axis, float value) {
    if (axis == 0)
        scroll->SetHorizontalNormalizedPosition(value);
    else
        scroll->SetVerticalNormalizedPosition(value);
}

// Needs at least one point, so callers go through EnsurePoints first. Requests outside the range
// stop at the ends: asking for page 5 of 5 gives index 4.
int SnapScrollRectDictionary::SelectPage(int pageIndex) {
    index = engine::Mathf::Clamp(pageIndex, 0, PageCount() - 1);
    target = points[static_cast<size_t>(index)];
    lerp = true;
    // The glide to the page takes over from whatever motion the view still had.
    if (scroll) scroll->StopMovement();
    return index;
}

void SnapScrollRectDictionary::MoveToPage(int pageIndex) {
    if (!EnsurePoints()) return;
    SelectPage(pageIndex);
    // Index has already changed, so the indicators and the callback announce the new page while
    // the view is still gliding towards it.
    UpdateIndicator();
    if (onPageChanged) onPageChanged(index);
    if (scaleItem.enabled) ScaleEffect(index, false);
}

void SnapScrollRectDictionary::SetPage(int pageIndex) {
    if (!EnsurePoints()) return;
    SelectPage(pageIndex);
    int axis = 0;
    // If the view has no paging axis, lerp stays set and the next Update clears it.
    if (PagingAxis(axis)) {
        SetPosition(axis, target);
        lerp = false;
    }
    UpdateIndicator();
    if (onPageChanged) onPageChanged(index);
    if (scaleItem.enabled) ScaleEffect(index, true);
}

// Past the last page the index stays where it is, but the page is still announced and the click
// still plays.
void SnapScrollRectDictionary::NextPage() {
    MoveToPage(index + 1);
    if (Sound::instance) Sound::instance->PlayButton(Sound::Button::Default);
}

void SnapScrollRectDictionary::PreviousPage() {
    MoveToPage(index - 1);
    if (Sound::instance) Sound::instance->PlayButton(Sound::Button::Default);
}

void SnapScrollRectDictionary::UpdateIndicator() {
    // Empty slots are skipped, and indicators beyond the last page stay off.
    for (size_t i = 0; i < indicators.size(); ++i)
        if (indicators[i]) indicators[i]->SetActive(static_cast<int>(i) == index);
}

void SnapScrollRectDictionary::ScaleEffect(int pageIndex, bool immediate) {
    if (!scroll || !scroll->content) return;
    engine::Transform* content = scroll->content.get();
    // The children of the content are taken as the pages in order, so any extra child would shift
    // the numbering.
    for (int i = 0; i < content->childCount(); ++i) {
        engine::Transform* page = content->GetChild(i);
        const float scale = i == pageIndex ? scaleItem.scaleTo : scaleItem.scaleNormal;
        // A page still growing from an earlier turn stops where it is and heads for its new size.
        engine::Tweens::Kill(page);
        if (immediate || scaleItem.time <= 0)
            page->SetLocalScale(engine::Vector3(scale, scale, scale));
        else
            engine::Tweens::Scale(page, scale, scaleItem.time);
    }
}

// With points 0, 0.5 and 1, position 0.7 gives page 1. The strict comparison keeps page 0 for
// 0.25.
int SnapScrollRectDictionary::NearestPage(float p) const {
    int best = 0;
    for (int i = 1; i < PageCount(); ++i)
        if (std::fabs(points[static_cast<size_t>(i)] - p) <
            std::fabs(points[static_cast<size_t>(best)] - p))
            best = i;
    return best;
}

// Walks from the current page in the flick's direction to the first page not yet passed. With 5
// pages, index 1 and direction 1, position 0.32 gives page 2, because 0.5 is the first point
// beyond it. Position 0.28 stays on page 1, being within the tolerance of 0.05 around 0.25.
int SnapScrollRectDictionary::FindFlickPage(float p) const {
    const int count = PageCount();
    if (count == 0) return 0;
    const float tolerance = count > 1 ? 0.2f * (points[1] - points[0]) : 0.0f;
    const int step = direction < 0 ? -1 : 1;
    for (int i = engine::Mathf::Clamp(index, 0, count - 1); i >= 0 && i < count; i += step) {
        const float at = points[static_cast<size_t>(i)];
        // Closeness counts only for the current page and its neighbour; pages further on are
        // chosen by the two tests below.
        if (std::abs(i - index) <= 1 && std::fabs(at - p) < tolerance) return i;
        if (step > 0 && at > p) return i;
        if (step < 0 && at < p) return i;
    }
    // Reached when the view lies beyond the last point in that direction, for example at 1.1 after
    // overshooting the end.
    return step > 0 ? count - 1 : 0;
}

void SnapScrollRectDictionary::OnBeginDrag(engine::PointerEventData&) {
    beginDragTimer = engine::Time::time();
}

// Stops the glide, or Update would pull the view against the finger.
void SnapScrollRectDictionary::OnDrag(engine::PointerEventData&) { lerp = false; }

void SnapScrollRectDictionary::OnEndDrag(engine::PointerEventData&) {
    int axis = 0;
    if (!PagingAxis(axis) || !EnsurePoints()) return;
    // A slow drag settles at once on the nearest page, whatever its direction.
    if (engine::Time::time() - beginDragTimer > kFlickSeconds) {
        MoveToPage(NearestPage(Position(axis)));
        return;
    }
    // A flick: the content moving towards larger coordinates shows the earlier pages, along
    // whichever axis the view pages.
    const float velocity = axis == 0 ? scroll->velocity().x : scroll->velocity().y;
    // A velocity of exactly 0 counts as a flick to the next page.
    direction = velocity > 0 ? -1 : 1;
    engine::Ref<SnapScrollRectDictionary> self(this);
    // Index, direction and position are read when the timer fires, not at release, and the
    // reference is checked again because the object may be gone by then.
    Timer::Schedule(this, kFlickSettleSeconds, [self, axis] {
        if (!self || !self->scroll) return;
        self->MoveToPage(self->FindFlickPage(self->Position(axis)));
    });
}

void SnapScrollRectDictionary::Update() {
    if (!lerp) return;
    int axis = 0;
    if (!PagingAxis(axis)) {
        lerp = false;
        return;
    }
    // The share of the remaining distance covered in this frame: elasticity 0.1, speed 10 and a
    // frame of 0.02 seconds give 0.02.
    const float factor = scroll->elasticity * speed * engine::Time::deltaTime();
    float position = Position(axis);
    // Without a positive pull the view would never arrive, so it lands at once.
    position = factor > 0 ? engine::Mathf::Lerp(position, target, factor) : target;
    // Each step takes only a share of what is left, so the glide would slow down without quite
    // arriving. This ends it exactly on the page.
    if (std::fabs(position - target) <= kSnapTolerance) {
        position = target;
        lerp = false;
    }
    SetPosition(axis, position);
}

void SnapScrollRectDictionary::Register(engine::TypeRegistry& r) {
    r.Record<ScaleItemDictionary>("ScaleItemDictionary")
        .Field("enabled", &ScaleItemDictionary::enabled)
        .Field("scaleNormal", &ScaleItemDictionary::scaleNormal)
        .Field("scaleTo", &ScaleItemDictionary::scaleTo)
        .Field("time", &ScaleItemDictionary::time);
    r.Add<SnapScrollRectDictionary>("SnapScrollRectDictionary")
        .Field("screens", &SnapScrollRectDictionary::screens)
        .Field("speed", &SnapScrollRectDictionary::speed)
        .Field("index", &SnapScrollRectDictionary::index)
        .Field("indicators", &SnapScrollRectDictionary::indicators)
        .Field("scaleItem", &SnapScrollRectDictionary::scaleItem)
        .Method("Init", &SnapScrollRectDictionary::Init)
        .Method("InitPoints", &SnapScrollRectDictionary::InitPoints)
        .Method("MoveToPage", &SnapScrollRectDictionary::MoveToPage)
        .Method("SetPage", &SnapScrollRectDictionary::SetPage)
        .Method("NextPage", &SnapScrollRectDictionary::NextPage)
        .Method("PreviousPage", &SnapScrollRectDictionary::PreviousPage)
        .Method("UpdateIndicator", &SnapScrollRectDictionary::UpdateIndicator);
}
