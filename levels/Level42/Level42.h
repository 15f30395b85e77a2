#pragma once
// A 3 x 3 picture whose tiles trade places with their neighbours when swiped, and a loose piece
// that belongs in it: dropped onto the picture, the piece settles in its middle and wins. The
// tiles themselves decide nothing.

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/input/PointerHandlers.h"

namespace engine {
class Collider2D;
class TypeRegistry;
}  // namespace engine

namespace Level42 {

enum class SwipeDirection { LEFT = 0, RIGHT = 1, UP = 2, DOWN = 3 };

// A place on the grid; row 0 is the bottom row, column 0 the left column.
struct GridCoord {
    int row = 0;
    int col = 0;
};

class ImageElement;

class ImageGrid : public engine::Script {
public:
    static constexpr int kSize = 3;

    float padding = 0;
    // Bottom row first, left to right.
    std::vector<engine::Ref<ImageElement>> imageElements;
    float objWidth = 0;
    float objHeight = 0;

    // Swaps the element with its neighbour in `direction`; nothing off the grid.
    void MoveObj(ImageElement* objToMove, SwipeDirection direction);
    void SwapImagePortion(GridCoord coord1, GridCoord coord2);
    static int To1DIndex(int row, int col) { return col + row * kSize; }
    // The local place of a grid position, the middle one at the grid's origin.
    engine::Vector3 ToLocalPosition(int row, int col) const;
    ImageElement* At(int row, int col) const;

    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override;

private:
    void ArrangeGridElements();

    engine::Ref<ImageElement> objGrid[kSize][kSize];
};

// One tile: a press that moves further than `dragThresholdToMove` in one drag event sends the
// tile one step in the direction from where the press began; one press moves it once at most.
class ImageElement : public engine::Script,
                     public engine::IPointerDownHandler,
                     public engine::IBeginDragHandler,
                     public engine::IDragHandler {
public:
    float dragThresholdToMove = 0.05f;
    engine::Ref<ImageGrid> grid;
    engine::Vector3 startPointerPosition;
    SwipeDirection currnetDirection = SwipeDirection::LEFT;
    bool canMove = false;
    engine::Vector3 previousPointerPosition;

    void SetPositionOnGrid(GridCoord coord) { _gridCoord = coord; }
    GridCoord GetPositionOnGrid() const { return _gridCoord; }
    // The direction of a move by `delta`, by its angle.
    static SwipeDirection ToDirection(engine::Vector2 delta);

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;

    static void Register(engine::TypeRegistry& r);

private:
    GridCoord _gridCoord;
};

// On the loose piece, dragged by its MObject: the first trigger contact takes it into the other
// object and slides it to that object's middle, where it wins through its LevelEndedDisplay.
class WinTrigger : public engine::Script {
public:
    bool isPlaced = false;

    void OnTriggerEnter2D(engine::Collider2D* other) override;

    static void Register(engine::TypeRegistry& r);
};

class GamePlay : public engine::Script {
public:
    void Win();

    static void Register(engine::TypeRegistry& r);
};

}  // namespace Level42
