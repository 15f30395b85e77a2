#pragma once
// A world-space sprite item that follows the first touch while dragged, lifted above the
// finger, larger and on top; its owner decides what a drop means.

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "toolkit/ItemEvent.h"

namespace engine {
class TypeRegistry;
}

class DragObject : public engine::Script {
public:
    ItemEvent<DragObject*> onBeginDrag;
    ItemEvent<DragObject*> onDrag;
    ItemEvent<DragObject*> onEndDrag;
    bool enableOffset = true;
    int id = 0;
    int layerOnDrag = 10;
    engine::Vector3 startScale;
    engine::Vector3 dragScale;
    bool isStartInit = true;
    bool inCollecionDialog = false;

    float OffsetPosFinger() const { return _offsetPosFinger; }
    engine::Vector3 PosBegin() const { return _posBegin; }
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool on) { _interactable = on; }
    engine::Vector4 localEulerAngles() const { return _localEulerAngles; }
    void SetLocalEulerAngles(engine::Vector4 v) { _localEulerAngles = v; }

    void Init();
    void ResetPosAndScale();
    void CancelDrag();
    void OnBeginDrag();
    void OnDrag();
    void OnEndDrag();
    bool GetMouseButtonDown() const;
    bool GetMouseButton() const;
    bool GetMouseButtonUp() const;

    // What the input block calls: every active item of the scene.
    static void SetAllInteractable(bool on);

    static void Register(engine::TypeRegistry& r);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void InitPosStart();

    float _offsetPosFinger = 1.5f;
    engine::Vector3 _posBegin;
    bool _interactable = true;
    engine::Vector4 _localEulerAngles;
    bool _isInitPosStartDone = false;
    int _layerNormal = 0;
    bool _selected = false;
};
