/*
 * Turns each frame's touches into handler calls on scene objects. Process keeps one
 * PointerEventData per finger from landing to lift, ray casts under it, and runs hover, press,
 * drag and release in turn; a separate last step sends the OnMouse messages to scripts for the
 * primary pointer. Handlers may destroy objects, so targets are held as Ref handles across calls
 * and looked at again afterwards. Much of the order, such as state being updated before or after a
 * call, is visible to handlers.
 */
#include "engine/input/PointerEvents.h"

#include <algorithm>

#include "engine/core/Script.h"
#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/input/PointerRaycast.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
// Presses of the same object closer together than this count up the click count.
constexpr double kMultiClickSeconds = 0.3;

// The object and its parents up to (not including) `stop`, innermost first, as handles: the
// handlers called along the chain may destroy any of them.
std::vector<Ref<GameObject>> ChainUpTo(GameObject* go, const Transform* stop) {
    // A dead or null object gives an empty chain, and a null stop lets the walk reach the root.
    std::vector<Ref<GameObject>> chain;
    for (Transform* t = IsAlive(go) ? go->transform() : nullptr; t && t != stop; t = t->parent())
        chain.emplace_back(t->gameObject());
    return chain;
}

// Climbs from a until it meets a transform that b lies under. Null means nothing is shared, which
// makes ChainUpTo run to the root.
const Transform* CommonRoot(GameObject* a, GameObject* b) {
    if (!IsAlive(a) || !IsAlive(b)) return nullptr;
    for (Transform* t = a->transform(); t; t = t->parent())
        if (b->transform()->IsChildOf(t)) return t;
    return nullptr;
}

// Collects handles to all the scripts first, then checks each again just before its call, because
// an earlier script may have destroyed or disabled a later one.
template <void (Script::*Message)()>
void SendToScripts(GameObject* go, std::string_view what) {
    if (!IsAlive(go)) return;
    std::vector<Ref<Script>> scripts;
    for (Script* s : go->GetComponents<Script>()) scripts.emplace_back(s);
    for (auto& s : scripts)
        if (s && s->isActiveAndEnabled()) Guarded(s.get(), what, [&] { ((*s).*Message)(); });
}
}  // namespace

PointerEvents& PointerEvents::current() { return World::Current().Service<PointerEvents>(); }

std::vector<RaycastResult> PointerEvents::RaycastAll(Vector2 screenPoint) const {
    return RaycastScreenPoint(screenPoint, _picker.get());
}

// A negative id asks about any finger. The answer comes from the ray cast of the last Process, not
// from a new one.
bool PointerEvents::IsPointerOverGameObject(int fingerId) const {
    for (auto& [id, p] : _pointers)
        if ((fingerId < 0 || id == fingerId) && p->pointerCurrentRaycast.isValid()) return true;
    return false;
}

// The data belongs to the map and is freed when the finger's entry is erased, so don't keep the
// pointer between frames.
const PointerEventData* PointerEvents::FindPointer(int fingerId) const {
    auto it = _pointers.find(fingerId);
    return it == _pointers.end() ? nullptr : it->second.get();
}

void PointerEvents::SetSelectedGameObject(GameObject* go) {
    // Selecting the current object again sends neither message.
    if (_selected == go) return;
    Ref<GameObject> previous = _selected;
    // Stored before the messages go out, so OnDeselect already sees the new selection.
    _selected = go;
    Execute<IDeselectHandler>(previous.get(), "OnDeselect",
                              [](IDeselectHandler& h) { h.OnDeselect(); });
    Execute<ISelectHandler>(go, "OnSelect", [](ISelectHandler& h) { h.OnSelect(); });
}

void PointerEvents::Process(const InputState& input) {
    std::vector<int> live;
    for (const Touch& t : input.touches()) {
        live.push_back(t.fingerId);
        // The entry lasts across frames, since the delta, the press and the drag all build on what
        // earlier frames stored.
        auto& slot = _pointers[t.fingerId];
        if (!slot) {
            slot = std::make_unique<PointerEventData>();
            slot->pointerId = t.fingerId;
        }
        ProcessTouch(*slot, t);
    }
    // A finger that vanished without lifting (the multi-touch switch turned off) is let go.
    for (auto it = _pointers.begin(); it != _pointers.end();) {
        bool present = std::find(live.begin(), live.end(), it->first) != live.end();
        if (!present) {
            // Let go as canceled: the pressed object gets its up and a running drag its end, but
            // there is no click or drop.
            Release(*it->second, nullptr, true);
            ExitAll(*it->second);
        }
        if (!present)
            it = _pointers.erase(it);
        else
            ++it;
    }
    // Lifted fingers are erased only after their release has been handled, and a finger that lands
    // later with the same id starts with fresh data.
    for (const Touch& t : input.touches())
        if (t.ended()) _pointers.erase(t.fingerId);
    ProcessMouseScripts(input);
}

void PointerEvents::ProcessTouch(PointerEventData& p, const Touch& touch) {
    bool began = touch.phase == TouchPhase::Began;
    // On landing there is no earlier position to measure from.
    p.delta = began ? Vector2::zero : touch.position - p.position;
    p.position = touch.position;
    std::vector<RaycastResult> hits = RaycastAll(touch.position);
    p.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
    GameObject* over = p.pointerCurrentRaycast.gameObject.get();

    if (began) {
        EnterAndExit(p, over);
        // Read from the handle again instead of using over, because an enter or exit handler may
        // just have destroyed the object.
        Press(p, p.pointerCurrentRaycast.gameObject.get());
    } else if (!touch.ended()) {
        EnterAndExit(p, over);
        Drag(p);
    } else {
        // Release comes before the exits, so up, click and drop handlers still find the pointer
        // hovering.
        Release(p, over, touch.phase == TouchPhase::Canceled);
        ExitAll(p);
    }
}

void PointerEvents::Press(PointerEventData& p, GameObject* over) {
    Ref<GameObject> hit(over);
    p.eligibleForClick = true;
    p.delta = Vector2::zero;
    p.dragging = false;
    // Reset before OnInitializePotentialDrag runs below, so a handler that clears it keeps its
    // choice for this press.
    p.useDragThreshold = true;
    p.used = false;
    p.pressPosition = p.position;
    p.pointerPressRaycast = p.pointerCurrentRaycast;

    // The selection moves before the down handler runs, so OnPointerDown can still select
    // something else.
    SetSelectedGameObject(GetEventHandler<ISelectHandler>(hit.get()));

    Ref<GameObject> pressed = ExecuteHierarchy<IPointerDownHandler>(
        hit.get(), "OnPointerDown", [&](IPointerDownHandler& h) { h.OnPointerDown(p); });
    // An object that handles only clicks can take the press as well; Release needs pointerPress to
    // be set before it sends a click.
    if (!pressed) pressed = GetEventHandler<IPointerClickHandler>(hit.get());

    double now = Time::unscaledTimeAsDouble();
    if (pressed && pressed == p.lastPress && now - p.clickTime < kMultiClickSeconds)
        ++p.clickCount;
    else
        p.clickCount = 1;
    p.clickTime = now;

    p.pointerPress = pressed;
    p.rawPointerPress = hit;
    p.lastPress = pressed;
    // Looked up separately from the press, so a button inside a scrolling list can take the press
    // while the list takes the drag.
    p.pointerDrag = GetEventHandler<IDragHandler>(hit.get());
    Execute<IInitializePotentialDragHandler>(
        p.pointerDrag.get(), "OnInitializePotentialDrag",
        [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(p); });
}

void PointerEvents::Drag(PointerEventData& p) {
    // A finger resting still sends no OnDrag, even in the middle of a drag.
    if (!p.pointerDrag || !p.IsPointerMoving()) return;
    float threshold = static_cast<float>(pixelDragThreshold);
    // Measured from the press position, not from the last frame, so slow movement adds up. With a
    // threshold of 10, an offset of (6, 8) gives 100 >= 100 and starts the drag.
    if (!p.dragging && (!p.useDragThreshold ||
                        (p.pressPosition - p.position).sqrMagnitude() >= threshold * threshold)) {
        Execute<IBeginDragHandler>(p.pointerDrag.get(), "OnBeginDrag",
                                   [&](IBeginDragHandler& h) { h.OnBeginDrag(p); });
        // Set after OnBeginDrag, so that handler still sees dragging as false; the first OnDrag
        // follows in the same frame.
        p.dragging = true;
    }
    if (!p.dragging) return;
    // Runs once per drag at most in effect, since pointerPress is cleared and the later release
    // has no pressed object to click.
    if (p.pointerPress != p.pointerDrag) {
        // Dragging something else: the pressed object is let go and will not be clicked.
        Execute<IPointerUpHandler>(p.pointerPress.get(), "OnPointerUp",
                                   [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
        p.eligibleForClick = false;
        p.pointerPress = nullptr;
        p.rawPointerPress = nullptr;
    }
    Execute<IDragHandler>(p.pointerDrag.get(), "OnDrag", [&](IDragHandler& h) { h.OnDrag(p); });
}

void PointerEvents::Release(PointerEventData& p, GameObject* over, bool canceled) {
    Ref<GameObject> under(over);
    Execute<IPointerUpHandler>(p.pointerPress.get(), "OnPointerUp",
                               [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
    // Looked up after OnPointerUp, so changes made by that handler count.
    GameObject* clickTarget = GetEventHandler<IPointerClickHandler>(under.get());
    // A click needs the lift to resolve to the same click handler that took the press. Dragging
    // that same object leaves it eligible, so lifting over it sends a click and no drop.
    if (!canceled && p.pointerPress && p.pointerPress == clickTarget && p.eligibleForClick) {
        Execute<IPointerClickHandler>(p.pointerPress.get(), "OnPointerClick",
                                      [&](IPointerClickHandler& h) { h.OnPointerClick(p); });
    } else if (!canceled && p.pointerDrag && p.dragging) {
        ExecuteHierarchy<IDropHandler>(under.get(), "OnDrop",
                                       [&](IDropHandler& h) { h.OnDrop(p); });
    }
    p.eligibleForClick = false;
    p.pointerPress = nullptr;
    p.rawPointerPress = nullptr;
    // The end comes after the drop and is sent for canceled drags too, with dragging still true
    // while the handler runs.
    if (p.pointerDrag && p.dragging)
        Execute<IEndDragHandler>(p.pointerDrag.get(), "OnEndDrag",
                                 [&](IEndDragHandler& h) { h.OnEndDrag(p); });
    p.dragging = false;
    p.pointerDrag = nullptr;
}

void PointerEvents::ExitAll(PointerEventData& p) {
    // The list is taken out and the hover state cleared before any handler runs, so the loop works
    // on a list that handlers cannot change.
    auto hovered = std::move(p.hovered);
    p.hovered.clear();
    p.pointerEnter = nullptr;
    for (auto& go : hovered)
        Execute<IPointerExitHandler>(go.get(), "OnPointerExit",
                                     [&](IPointerExitHandler& h) { h.OnPointerExit(p); });
}

void PointerEvents::EnterAndExit(PointerEventData& p, GameObject* over) {
    Ref<GameObject> target(over);
    // With no old or no new target there is no shared parent to keep. This also covers an entered
    // object that was destroyed, whose surviving parents still need their exit.
    if (!target || !p.pointerEnter) {
        ExitAll(p);
        if (!target) return;
    }
    if (p.pointerEnter == target.get()) return;
    // Shared parents are left alone: moving from button A to button B in one panel exits A and
    // enters B, while the panel gets neither call.
    const Transform* common = CommonRoot(p.pointerEnter.get(), target.get());
    for (auto& go : ChainUpTo(p.pointerEnter.get(), common)) {
        Execute<IPointerExitHandler>(go.get(), "OnPointerExit",
                                     [&](IPointerExitHandler& h) { h.OnPointerExit(p); });
        // Removed after its own call, so the object is still listed as hovered during
        // OnPointerExit.
        std::erase_if(p.hovered, [&](const Ref<GameObject>& h) { return h.Raw() == go.Raw(); });
    }
    // Target and hovered list are both updated before the enter calls, so each handler sees the
    // complete new state.
    p.pointerEnter = target;
    auto entered = ChainUpTo(target.get(), common);
    // Innermost first, ahead of the ancestors still hovered, so exits run inside out.
    p.hovered.insert(p.hovered.begin(), entered.begin(), entered.end());
    for (auto& go : entered)
        Execute<IPointerEnterHandler>(go.get(), "OnPointerEnter",
                                      [&](IPointerEnterHandler& h) { h.OnPointerEnter(p); });
}

void PointerEvents::ProcessMouseScripts(const InputState& input) {
    Ref<GameObject> over;
    bool pointing =
        input.GetMouseButton(0) || input.GetMouseButtonDown(0) || input.GetMouseButtonUp(0);
    // Finding the camera walks the whole scene: only a pointer that is down needs it.
    const Camera* cam = pointing && _picker ? Camera::main() : nullptr;
    if (cam) {
        Vector3 screen = input.mousePosition();
        Vector2 world = cam->ScreenToWorldPoint(Vector3(screen.x, screen.y, 0));
        // Hits come front to back, so the first active object on a layer the camera shows wins and
        // hidden ones in front are passed over.
        for (const PickHit& h : _picker->PickAll(world, *cam)) {
            GameObject* go = h.object.get();
            if (go && go->activeInHierarchy() && cam->SeesLayer(go->layer)) {
                over = go;
                break;
            }
        }
    }
    // With no pointer down, over stays empty, so OnMouseExit goes out in the frame after the lift.
    if (over != _mouseOver) {
        Ref<GameObject> previous = _mouseOver;
        _mouseOver = over;
        SendToScripts<&Script::OnMouseExit>(previous.get(), "OnMouseExit");
        SendToScripts<&Script::OnMouseEnter>(over.get(), "OnMouseEnter");
    }
    if (input.GetMouseButtonDown(0)) {
        // The press fixes the target: drags and the final up go to it even when the finger has
        // moved off.
        _mouseTarget = over;
        SendToScripts<&Script::OnMouseDown>(over.get(), "OnMouseDown");
    } else if (input.GetMouseButton(0)) {
        SendToScripts<&Script::OnMouseDrag>(_mouseTarget.get(), "OnMouseDrag");
    }
    if (input.GetMouseButtonUp(0)) {
        // The field is cleared before the message, so the press is already over for anything
        // OnMouseUp calls.
        Ref<GameObject> target = _mouseTarget;
        _mouseTarget = nullptr;
        SendToScripts<&Script::OnMouseUp>(target.get(), "OnMouseUp");
        // Checked after OnMouseUp, which may have destroyed the target; lifting over another
        // object sends only the up.
        if (target && target == over)
            SendToScripts<&Script::OnMouseUpAsButton>(target.get(), "OnMouseUpAsButton");
    }
}

}  // namespace engine
