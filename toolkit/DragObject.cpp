/*
 * Moves world-space sprites with the first touch, polled in Update. A press that hits the item's
 * own collider selects it; while it is selected, movement repositions it and a release ends the
 * drag, each stage raising its event for the owner. InitPosStart has to run first, since it
 * captures the resting position and sorting order that later steps restore. A list shared by the
 * items lets the input block switch them together.
 */
#include "toolkit/DragObject.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "shell/GameManager.h"
#include "toolkit/TouchInput.h"

namespace {
// Every item that woke, for the input block; dead ones drop out on the next pass.
std::vector<engine::Ref<DragObject>>& Items() {
    // Built on the first call, so it is ready whichever item wakes first.
    static std::vector<engine::Ref<DragObject>> items;
    return items;
}

// What the input block reaches: every item at once.
struct AllDragObjects : BlockUIListener {
    void SetInteractable(bool interactable) override {
        DragObject::SetAllInteractable(interactable);
    }
} allDragObjects;
}  // namespace

void DragObject::Awake() {
    std::erase_if(Items(), [](const engine::Ref<DragObject>& d) { return !d; });
    Items().push_back(this);
    // Set on every wake: a cleared slot must not leave the block without its items.
    GameManager::draggables.Set(&allDragObjects);
}

void DragObject::Start() {
    // With isStartInit off the owner has to call Init; until then ResetPosAndScale does nothing
    // and the remembered sorting order is 0.
    if (isStartInit) InitPosStart();
}

void DragObject::Update() {
    if (!_interactable) return;
    // An open dialog stops the items behind it, while those flagged as part of the dialog go on
    // responding.
    if (touch_input::IsDialogShowing() && !inCollecionDialog) return;
    if (GetMouseButtonDown()) {
        if (auto point = touch_input::PointerWorld()) {
            // A ray of zero direction tests just the touched point. The hit must be on this very
            // object, so a collider on a child does not select the item.
            engine::RaycastHit2D hit = engine::Physics2D::Raycast(*point, engine::Vector2{0, 0});
            if (hit && hit.collider->gameObject()->GetComponent<DragObject>() == this) {
                // Set before the handlers run, so that a handler of onBeginDrag can refuse the
                // drag through CancelDrag.
                _selected = true;
                OnBeginDrag();
            }
        }
    }
    if (GetMouseButton() && _selected) OnDrag();
    if (GetMouseButtonUp() && _selected) {
        _selected = false;
        OnEndDrag();
    }
}

void DragObject::InitPosStart() {
    engine::Transform* t = transform();
    _posBegin = t->position();
    t->SetLocalScale(startScale);
    if (auto* sr = GetComponent<engine::SpriteRenderer>()) {
        _layerNormal = sr->sortingOrder;
    } else {
        engine::Debug::LogWarning("DragObject " + gameObject()->name + " has no sprite renderer");
    }
    engine::Vector3 e = t->localEulerAngles();
    // These are angles about three axes with a zero fill, not a quaternion.
    _localEulerAngles = {e.x, e.y, e.z, 0};
    _isInitPosStartDone = true;
}

void DragObject::Init() {
    if (!isStartInit) InitPosStart();
}

// Before the capture there is no resting position to go back to, hence the early return.
void DragObject::ResetPosAndScale() {
    if (!_isInitPosStartDone) return;
    transform()->SetPosition(_posBegin);
    transform()->SetLocalScale(startScale);
}

// Ends the drag silently: onEndDrag is not raised, and scale and sorting order stay as they are.
void DragObject::CancelDrag() { _selected = false; }

void DragObject::OnBeginDrag() {
    transform()->SetLocalScale(dragScale);
    // A handler may destroy the item at once; nothing of it is touched after that.
    const engine::Ref<DragObject> self = this;
    onBeginDrag.Invoke(this, "onBeginDrag", this);
    if (!self) return;
    if (auto* sr = GetComponent<engine::SpriteRenderer>()) sr->sortingOrder = layerOnDrag;
}

void DragObject::OnDrag() {
    auto point = touch_input::PointerWorld();
    if (!point) return;
    // With the offset of 1.5, a touch at y = 2 puts the item at y = 3.5, clear of the finger.
    float y = enableOffset ? point->y + _offsetPosFinger : point->y;
    transform()->SetPosition({point->x, y, 0});
    onDrag.Invoke(this, "onDrag", this);
}

// Restores the sorting order but not the scale, which stays at dragScale unless a handler calls
// ResetPosAndScale.
void DragObject::OnEndDrag() {
    const engine::Ref<DragObject> self = this;
    onEndDrag.Invoke(this, "onEndDrag", this);
    if (!self) return;
    if (auto* sr = GetComponent<engine::SpriteRenderer>()) sr->sortingOrder = _layerNormal;
}

bool DragObject::GetMouseButtonDown() const {
    return touch_input::FirstTouchIs(engine::TouchPhase::Began);
}

// A finger held still is not in the Moved phase, so it causes no drag step.
bool DragObject::GetMouseButton() const {
    return touch_input::FirstTouchIs(engine::TouchPhase::Moved);
}

bool DragObject::GetMouseButtonUp() const { return touch_input::FirstTouchEnded(); }

void DragObject::SetAllInteractable(bool on) {
    auto& items = Items();
    // Dead entries go first because the loop dereferences each one left.
    std::erase_if(items, [](const engine::Ref<DragObject>& d) { return !d; });
    for (auto& item : items)
        if (item->gameObject()->activeInHierarchy()) item->SetInteractable(on);
}

void DragObject::Register(engine::TypeRegistry& r) {
    r.Add<DragObject>("DragObject")
        .Field("enableOffset", &DragObject::enableOffset)
        .Field("id", &DragObject::id)
        .Field("layerOnDrag", &DragObject::layerOnDrag)
        .Field("_offsetPosFinger", &DragObject::_offsetPosFinger)
        .Field("startScale", &DragObject::startScale)
        .Field("dragScale", &DragObject::dragScale)
        .Field("_interactable", &DragObject::_interactable)
        .Field("isStartInit", &DragObject::isStartInit)
        .Field("inCollecionDialog", &DragObject::inCollecionDialog)
        .Method("Init", &DragObject::Init)
        .Method("ResetPosAndScale", &DragObject::ResetPosAndScale)
        .Method("CancelDrag", &DragObject::CancelDrag)
        .Method("OnBeginDrag", &DragObject::OnBeginDrag)
        .Method("OnDrag", &DragObject::OnDrag)
        .Method("OnEndDrag", &DragObject::OnEndDrag);
}
