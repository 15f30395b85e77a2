/*
 * Plays a square grid of picture elements that trade places by swipes, and a separate piece whose
 * first contact wins. ImageElement turns a drag into one direction per press and passes it to
 * ImageGrid::MoveObj, which finds the neighbouring cell and leaves the exchange to
 * SwapImagePortion. The grid keeps two records that must agree: objGrid and the coordinate stored
 * in each element. WinTrigger works apart from the grid, attaching itself to what it touches and
 * showing the win after a short slide.
 */
#include "levels/Level42/Level42.h"

#include <cmath>

#include "base/TweenControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "engine/input/PointerEventData.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/RectTransform.h"
#include "levels/LevelEnd.h"
#include "toolkit/MObject.h"
#include "toolkit/PointerWorldHit.h"

namespace Level42 {

namespace {

constexpr float kSwapTime = 0.3f;
constexpr float kSettleTime = 0.25f;

bool OnGrid(GridCoord c) {
    return c.row >= 0 && c.row < ImageGrid::kSize && c.col >= 0 && c.col < ImageGrid::kSize;
}

}  // namespace

void ImageGrid::Start() {
    if (auto* box = GetComponent<engine::BoxCollider2D>()) box->SetEnabled(true);
    // ArrangeGridElements indexes the list without a check, so a list of any other length must not
    // reach it.
    if (imageElements.size() != static_cast<size_t>(kSize * kSize)) {
        engine::Debug::LogWarning("Level42: the grid " + name() + " needs nine elements");
        return;
    }
    // The first element's size stands for all. It has to be read before the elements are arranged,
    // because ToLocalPosition builds on objWidth; without a usable first element the registered
    // field values stay in force.
    if (ImageElement* first = imageElements.front().get()) {
        if (auto* rect = dynamic_cast<engine::RectTransform*>(first->transform())) {
            objWidth = rect->rect().width;
            objHeight = rect->rect().height;
        }
    }
    ArrangeGridElements();
}

engine::Vector3 ImageGrid::ToLocalPosition(int row, int col) const {
    // The width sets the step on both axes.
    const float step = objWidth + padding;
    // Subtracting 1 puts the middle cell at the origin. With a width of 100 and a padding of 10,
    // row 0, column 2 lands at (110, -110).
    return {step * static_cast<float>(col - 1), step * static_cast<float>(row - 1), 0};
}

ImageElement* ImageGrid::At(int row, int col) const {
    if (!OnGrid({row, col})) return nullptr;
    return objGrid[row][col].get();
}

void ImageGrid::ArrangeGridElements() {
    for (int r = 0; r < kSize; ++r) {
        for (int c = 0; c < kSize; ++c) {
            ImageElement* element = imageElements[static_cast<size_t>(To1DIndex(r, c))].get();
            objGrid[r][c] = element;
            // A missing element leaves an empty cell, and a neighbour can still be swapped into
            // it.
            if (!element) continue;
            element->transform()->SetLocalPosition(ToLocalPosition(r, c));
            element->SetPositionOnGrid({r, c});
        }
    }
}

void ImageGrid::MoveObj(ImageElement* objToMove, SwipeDirection direction) {
    if (!objToMove) return;
    const GridCoord from = objToMove->GetPositionOnGrid();
    GridCoord to = from;
    switch (direction) {
        case SwipeDirection::LEFT:
            to.col -= 1;
            break;
        case SwipeDirection::RIGHT:
            to.col += 1;
            break;
        case SwipeDirection::UP:
            // Rows count upwards, because ToLocalPosition gives a higher row a greater y.
            to.row += 1;
            break;
        case SwipeDirection::DOWN:
            to.row -= 1;
            break;
    }
    // A swipe over the edge is dropped and does not wrap round: RIGHT from column 2 asks for
    // column 3, which is off the grid.
    if (!OnGrid(from) || !OnGrid(to)) return;
    SwapImagePortion(from, to);
}

void ImageGrid::SwapImagePortion(GridCoord coord1, GridCoord coord2) {
    if (!OnGrid(coord1) || !OnGrid(coord2)) return;
    engine::Ref<ImageElement>& a = objGrid[coord1.row][coord1.col];
    engine::Ref<ImageElement>& b = objGrid[coord2.row][coord2.col];
    // The names are references to the cells, so this changes the grid itself. The loop below then
    // reads each cell afresh and gives its new occupant the matching coordinate.
    std::swap(a, b);
    for (const GridCoord c : {coord1, coord2}) {
        ImageElement* element = objGrid[c.row][c.col].get();
        if (!element) continue;
        element->SetPositionOnGrid(c);
        // Only the picture takes 0.3 s to arrive; grid and coordinates have already changed, so a
        // swipe made during the slide starts from the new cells.
        engine::Tweens::LocalMove(element->transform(), ToLocalPosition(c.row, c.col), kSwapTime);
    }
}

void ImageGrid::Register(engine::TypeRegistry& r) {
    r.Add<ImageGrid>("Level42.ImageGrid")
        .Field("padding", &ImageGrid::padding)
        .Field("imageElements", &ImageGrid::imageElements)
        .Field("objWidth", &ImageGrid::objWidth)
        .Field("objHeight", &ImageGrid::objHeight);
}

SwipeDirection ImageElement::ToDirection(engine::Vector2 delta) {
    // The factor turns radians into degrees, from -180 to 180. A delta of (3, 1) gives about 18
    // and means RIGHT, (1, 3) about 72 and means UP. LEFT is what remains, since its range lies
    // across the jump from 180 to -180.
    const float angle = std::atan2(delta.y, delta.x) * 57.29578f;
    if (angle >= -45 && angle < 45) return SwipeDirection::RIGHT;
    if (angle >= 45 && angle < 135) return SwipeDirection::UP;
    if (angle >= -135 && angle < -45) return SwipeDirection::DOWN;
    return SwipeDirection::LEFT;
}

void ImageElement::OnPointerDown(engine::PointerEventData& e) {
    startPointerPosition = PointerWorldHit(e);
    // Each press arms one swap; OnDrag disarms it, so a long drag does not carry the element
    // across several cells.
    canMove = true;
}

void ImageElement::OnBeginDrag(engine::PointerEventData& e) {
    previousPointerPosition = PointerWorldHit(e);
}

void ImageElement::OnDrag(engine::PointerEventData& e) {
    const engine::Vector3 hit = PointerWorldHit(e);
    // The threshold applies to the movement since the last drag event, so a quick flick sets off
    // the swap. The direction comes from the whole way since the press, which evens out a jerk at
    // the end.
    if (canMove && engine::Vector3::Distance(hit, previousPointerPosition) > dragThresholdToMove) {
        canMove = false;
        currnetDirection =
            ToDirection({hit.x - startPointerPosition.x, hit.y - startPointerPosition.y});
        if (grid) grid->MoveObj(this, currnetDirection);
        return;
    }
    previousPointerPosition = hit;
}

void ImageElement::Register(engine::TypeRegistry& r) {
    r.Add<ImageElement>("Level42.ImageElement")
        .Field("dragThresholdToMove", &ImageElement::dragThresholdToMove)
        .Field("grid", &ImageElement::grid)
        .Field("canMove", &ImageElement::canMove);
}

void WinTrigger::OnTriggerEnter2D(engine::Collider2D* other) {
    if (isPlaced || !other) return;
    isPlaced = true;
    engine::Transform* target = other->transform();
    // The piece keeps its world position under the new parent, so the slide starts from where it
    // was dropped.
    transform()->SetParent(target, true);
    // The count already includes the piece, so this has to follow SetParent. With four children it
    // takes index 2, just before the last one.
    transform()->SetSiblingIndex(target->childCount() - 2);
    if (auto* drag = GetComponent<MObject>()) {
        // The drag is stopped and switched off before the slide, or both would move the piece.
        drag->StopMoving();
        drag->SetEnabled(false);
    }
    // A reload may come while the piece slides.
    engine::Ref<WinTrigger> self(this);
    TweenControl::GetInstance()->Move(
        transform(), target->position(), kSettleTime,
        [self] {
            if (self) level_end::DisplayWin(self->gameObject(), self->transform());
        },
        EaseType::Linear);
}

void WinTrigger::Register(engine::TypeRegistry& r) { r.Add<WinTrigger>("Level42.WinTrigger"); }

void GamePlay::Win() { level_end::Win(nullptr, 0.5f, 0); }

void GamePlay::Register(engine::TypeRegistry& r) {
    r.Add<GamePlay>("Level42.GamePlay").Method("Win", &GamePlay::Win);
}

}  // namespace Level42

void RegisterLevel42Types(engine::TypeRegistry& r) {
    Level42::GamePlay::Register(r);
    Level42::ImageGrid::Register(r);
    Level42::ImageElement::Register(r);
    Level42::WinTrigger::Register(r);
}
