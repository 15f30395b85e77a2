#pragma once
// A bounded drag in world space along one axis kind, inside a bound rectangle.

#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/input/PointerHandlers.h"
#include "engine/ui/RectTransform.h"
#include "toolkit/EnumMove.h"

namespace engine {
class TypeRegistry;
}

// Limits of a bounded drag, right, left, up and down, in world units.
struct MoveLimits {
    float xRight = 0, xLeft = 0, yUp = 0, yDown = 0;
};

// Where a bounded drag puts the piece: the wanted point kept inside `bound` around `centre` as
// the axis kind allows (one axis only, or the whole piece inside for MoveAround).
engine::Vector2 BoundedMove(EnumMove moveType, engine::Vector2 wanted, engine::Vector2 centre,
                            engine::Vector2 bound, engine::Vector2 startPosWorldSpace,
                            const engine::RectTransform& rectMove, MoveLimits& limits);

// Measures a bounded drag before its first move: `rectMove` becomes the piece's own rectangle
// when unset and `rectBound` the play canvas; `startPosWorldSpace` is the piece's start and
// `bound` half the bound's size, in world units. False, with a warning naming `who`, when a
// rectangle is missing.
bool MeasureBoundedMove(const engine::Script& who, const std::string& kind,
                        engine::Ref<engine::RectTransform>& rectMove,
                        engine::Ref<engine::RectTransform>& rectBound,
                        engine::Vector2& startPosWorldSpace, engine::Vector2& bound);

class MoveObjectt : public engine::Script,
                    public engine::IPointerDownHandler,
                    public engine::IDragHandler,
                    public engine::IPointerUpHandler {
public:
    EnumMove moveType = EnumMove::MoveAround;
    bool isCanMove = true;
    bool isCheckBound = true;
    engine::Ref<engine::RectTransform> rectMove;
    engine::Ref<engine::RectTransform> rectBound;
    engine::Vector2 disObjToMouse;
    engine::Vector2 startPosWorldSpace;
    engine::Vector2 bound;
    float xRight = 0;
    float xLeft = 0;
    float yUp = 0;
    float yDown = 0;

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;

    // Records the grab offset as a press does, without the log line.
    void CaculateDisObjToMove(const engine::PointerEventData& eventData);

    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override;

private:
    void MeasureBounds();

    // Drags before the bounds are measured are ignored: there is nothing to keep them inside.
    bool _measured = false;
};
