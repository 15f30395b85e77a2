#pragma once
// Wrong-answer marks: a click on a wrong piece shows the lose cross (and may reload the level).

#include "engine/core/Script.h"
#include "engine/input/PointerHandlers.h"

namespace engine {
class TypeRegistry;
}

class WrongAnswerDisplayWhenClick : public engine::Script,
                                    public engine::IPointerClickHandler,
                                    public engine::IBeginDragHandler,
                                    public engine::IEndDragHandler {
public:
    bool reloadLevel = false;
    bool attachIconToParent = true;
    bool isFinished = false;
    bool hasDragged = false;

    void OnPointerClick(engine::PointerEventData& e) override;
    void OnBeginDrag(engine::PointerEventData&) override { hasDragged = true; }
    void OnEndDrag(engine::PointerEventData&) override { hasDragged = false; }

    static void Register(engine::TypeRegistry& r);
};

// Every click: the lose cross on the piece.
class ObjThings : public engine::Script, public engine::IPointerClickHandler {
public:
    void OnPointerClick(engine::PointerEventData& e) override;
    static void Register(engine::TypeRegistry& r);
};

// Every click: the lose cross at the local origin of the LevelCommon object.
class Others : public engine::Script, public engine::IPointerClickHandler {
public:
    void OnPointerClick(engine::PointerEventData& e) override;
    static void Register(engine::TypeRegistry& r);
};
