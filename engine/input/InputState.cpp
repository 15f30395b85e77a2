/*
 * Turns events fed between frames into one stable snapshot per frame. The feeding calls only
 * store, and BeginFrame then clears the one-frame flags, replays the queue through Apply, copies
 * the counted fingers into _visible and derives the primary pointer from them. Apply refuses an
 * event that would hide a state change from this frame, and BeginFrame keeps it for the next, so
 * even a very quick tap or key press is seen.
 */
#include "engine/input/InputState.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/World.h"
#include "engine/input/PointerEvents.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
// A second tap counts as a multi-tap within this long and this close of the last one.
constexpr double kMultiTapSeconds = 0.5;
constexpr float kMultiTapPixels = 60;
}  // namespace

InputState::InputState() {
    // Without a current world no system is registered, and whoever owns the object has to call
    // BeginFrame.
    if (!World::HasCurrent()) return;
    _world = &World::Current();
    // The system captures this, so the object must outlive the world's use of it.
    _world->AddSystem(Phase::Input, [this] {
        // The order matters: pointer events read the touch list that BeginFrame has just rebuilt.
        BeginFrame();
        _world->Service<PointerEvents>().Process(*this);
    });
}

void InputState::TouchDown(int id, Vector2 p) { _queue.push_back({EventKind::Down, id, p}); }
void InputState::TouchMove(int id, Vector2 p) { _queue.push_back({EventKind::Move, id, p}); }
void InputState::TouchUp(int id) { _queue.push_back({EventKind::Up, id, {}}); }
void InputState::TouchCancel(int id) { _queue.push_back({EventKind::Cancel, id, {}}); }
// Not queued: when several samples arrive between frames, only the last one counts.
void InputState::SetAcceleration(Vector3 g) { _pendingAcceleration = g; }
void InputState::KeyDown(KeyCode key) { _queue.push_back({EventKind::KeyDown, 0, {}, key}); }
void InputState::KeyUp(KeyCode key) { _queue.push_back({EventKind::KeyUp, 0, {}, key}); }
void InputState::TypeText(std::string_view text) { _pendingText += text; }

const Touch& InputState::GetTouch(int index) const {
    // The range covers counted touches only; fingers ignored by the multi-touch switch have no
    // index.
    if (index < 0 || index >= touchCount())
        throw std::out_of_range("Touch index out of bounds: " + std::to_string(index));
    return _visible[static_cast<size_t>(index)];
}

// The key arrays hold Count entries, so Count and anything above it must not be used as an index.
static bool ValidKey(KeyCode k) {
    return k != KeyCode::None && static_cast<int>(k) < static_cast<int>(KeyCode::Count);
}

bool InputState::GetKey(KeyCode k) const { return ValidKey(k) && _held[static_cast<int>(k)]; }
bool InputState::GetKeyDown(KeyCode k) const { return ValidKey(k) && _down[static_cast<int>(k)]; }
bool InputState::GetKeyUp(KeyCode k) const { return ValidKey(k) && _up[static_cast<int>(k)]; }
bool InputState::anyKey() const {
    return std::any_of(std::begin(_held), std::end(_held), [](bool b) { return b; });
}
bool InputState::anyKeyDown() const {
    return std::any_of(std::begin(_down), std::end(_down), [](bool b) { return b; });
}

InputState::Finger* InputState::FindFinger(int id) {
    for (Finger& f : _fingers)
        if (f.touch.fingerId == id) return &f;
    return nullptr;
}

void InputState::BeginTouch(int id, Vector2 p) {
    Finger f;
    f.touch.fingerId = id;
    f.touch.position = p;
    f.touch.phase = TouchPhase::Began;
    f.frameStart = p;
    // With one finger allowed, a finger that lands while another is on the glass never counts.
    if (!_multiTouch)
        f.ignored = std::any_of(_fingers.begin(), _fingers.end(),
                                [](const Finger& o) { return !o.ignored; });
    if (!f.ignored) {
        double now = Time::unscaledTimeAsDouble();
        // Compares squared distances, which saves a square root.
        bool near = (p - _lastTapPosition).sqrMagnitude() <= kMultiTapPixels * kMultiTapPixels;
        // The time runs from the last lift to this landing. After a single tap lifted at 10.0 s at
        // (100, 100), a finger landing at 10.3 s at (130, 140) is 0.3 s and 50 pixels away, so
        // tapCount becomes 2.
        f.touch.tapCount = (now - _lastTapTime <= kMultiTapSeconds && near) ? _lastTapCount + 1 : 1;
    }
    _fingers.push_back(f);
}

bool InputState::Apply(const Event& e) {
    switch (e.kind) {
        case EventKind::Down: {
            Finger* f = FindFinger(e.id);
            if (!f) {
                BeginTouch(e.id, e.position);
                return true;
            }
            // The same finger lifted earlier this frame: it lands again next frame.
            if (f->touch.ended()) return false;
            f->touch.position = e.position;  // a repeated down is only a move
            return true;
        }
        case EventKind::Move: {
            Finger* f = FindFinger(e.id);
            // True means consumed: a move for a finger that is not down is dropped rather than
            // kept waiting.
            if (!f) return true;
            if (f->touch.ended()) return false;
            f->touch.position = e.position;
            // Measured from the start of the frame, so several moves add up: from x 10 to 14 and
            // then to 20 gives 10, not 6.
            f->touch.deltaPosition = e.position - f->frameStart;
            if (f->touch.phase != TouchPhase::Began)
                f->touch.phase = f->touch.deltaPosition == Vector2::zero ? TouchPhase::Stationary
                                                                         : TouchPhase::Moved;
            return true;
        }
        case EventKind::Up:
        case EventKind::Cancel: {
            Finger* f = FindFinger(e.id);
            if (!f || f->touch.ended()) return true;
            // Every touch shows its Began frame before its Ended one.
            if (f->touch.phase == TouchPhase::Began) return false;
            f->touch.phase = e.kind == EventKind::Up ? TouchPhase::Ended : TouchPhase::Canceled;
            // Only a counted finger that truly lifts can start or continue a multi-tap; a canceled
            // one leaves the record alone.
            if (e.kind == EventKind::Up && !f->ignored) {
                _lastTapTime = Time::unscaledTimeAsDouble();
                _lastTapPosition = f->touch.position;
                _lastTapCount = f->touch.tapCount;
            }
            return true;
        }
        case EventKind::KeyDown: {
            if (!ValidKey(e.key)) return true;
            int k = static_cast<int>(e.key);
            // The key went up this frame, so the new press waits and the two flags never show
            // together.
            if (_up[k]) return false;
            // Repeated downs from a held key change nothing, so GetKeyDown reports one press once.
            if (!_held[k]) _held[k] = _down[k] = true;
            return true;
        }
        case EventKind::KeyUp: {
            if (!ValidKey(e.key)) return true;
            int k = static_cast<int>(e.key);
            // A release in the same batch as its press waits, which keeps the key held for at
            // least one frame.
            if (_down[k]) return false;
            if (_held[k]) {
                _held[k] = false;
                _up[k] = true;
            }
            return true;
        }
    }
    return true;
}

void InputState::BeginFrame() {
    // Ended fingers stay for the frame that reports them and go now, before the queue runs, so the
    // same id can land again.
    std::erase_if(_fingers, [](const Finger& f) { return f.touch.ended(); });
    for (Finger& f : _fingers) {
        f.touch.phase = TouchPhase::Stationary;
        f.touch.deltaPosition = Vector2::zero;
        f.frameStart = f.touch.position;
    }
    std::fill(std::begin(_down), std::end(_down), false);
    std::fill(std::begin(_up), std::end(_up), false);
    // The pending value is kept, so the tilt holds until a new sample arrives.
    _acceleration = _pendingAcceleration;
    // Text fed since the last frame is readable for this frame only; the old string is emptied and
    // becomes the next buffer.
    _inputString.swap(_pendingText);
    _pendingText.clear();

    // An event that has to wait holds back the later events of the same finger or key, so each
    // one keeps its order.
    std::vector<Event> waiting;
    std::vector<int> heldFingers;
    std::vector<KeyCode> heldKeys;
    // Down, Up, Down of one finger in a single batch takes three frames: the first applies Down
    // and holds the rest, the second applies Up, and the third starts the new touch.
    for (const Event& e : _queue) {
        bool isKey = e.kind == EventKind::KeyDown || e.kind == EventKind::KeyUp;
        bool blocked =
            isKey ? std::find(heldKeys.begin(), heldKeys.end(), e.key) != heldKeys.end()
                  : std::find(heldFingers.begin(), heldFingers.end(), e.id) != heldFingers.end();
        if (blocked || !Apply(e)) {
            waiting.push_back(e);
            if (isKey)
                heldKeys.push_back(e.key);
            else
                heldFingers.push_back(e.id);
        }
    }
    // Held events keep their order and stand ahead of whatever is fed next.
    _queue.swap(waiting);

    _visible.clear();
    for (const Finger& f : _fingers)
        if (!f.ignored) _visible.push_back(f.touch);
    // Switched off while several fingers were down: the first one is the only one.
    if (!_multiTouch && _visible.size() > 1) _visible.resize(1);
    UpdatePrimaryPointer();
}

void InputState::UpdatePrimaryPointer() {
    _mouseDown = _mouseUp = false;
    const Touch* primary = nullptr;
    for (const Touch& t : _visible)
        if (t.fingerId == _mouseFinger) primary = &t;
    // Only a touch that begins this frame can take a free pointer, so a finger already resting on
    // the glass does not inherit it when the primary one lifts.
    if (!primary && _mouseFinger < 0 && !_mouseHeld) {
        for (const Touch& t : _visible)
            if (t.phase == TouchPhase::Began) {
                primary = &t;
                break;
            }
    }
    if (!primary) {
        // Also reached when the primary finger left the list without ending: the button stops
        // being held, but no up is reported.
        _mouseFinger = -1;
        _mouseHeld = false;
        return;
    }
    _mousePosition = primary->position;
    if (primary->phase == TouchPhase::Began) {
        _mouseFinger = primary->fingerId;
        _mouseDown = true;
        _mouseHeld = true;
    } else if (primary->ended()) {
        // A canceled touch counts as a release here too, and its last position has already been
        // stored.
        _mouseUp = true;
        _mouseHeld = false;
        _mouseFinger = -1;
    }
}

}  // namespace engine
