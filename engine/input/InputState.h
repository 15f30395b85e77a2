#pragma once
// This frame's input, one per world: touches, the primary pointer, tilt, keys and typed text.
// Made on first use; it adds the input phase to the world that is current at that moment.

#include <string>
#include <vector>

#include "engine/input/InputSource.h"
#include "engine/input/Touch.h"

namespace engine {

class World;

enum class NetworkReachability {
    NotReachable,
    ReachableViaCarrierDataNetwork,
    ReachableViaLocalAreaNetwork
};

class InputState : public InputSource {
public:
    InputState();

    // Feeding (queued until the next frame's input phase).
    void TouchDown(int fingerId, Vector2 position) override;
    void TouchMove(int fingerId, Vector2 position) override;
    void TouchUp(int fingerId) override;
    void TouchCancel(int fingerId) override;
    void SetAcceleration(Vector3 g) override;
    void KeyDown(KeyCode key) override;
    void KeyUp(KeyCode key) override;
    void TypeText(std::string_view text) override;

    // Touches, in the order the fingers went down.
    int touchCount() const { return static_cast<int>(_visible.size()); }
    const Touch& GetTouch(int index) const;
    const std::vector<Touch>& touches() const { return _visible; }

    // Off: only the first finger down exists, for touches and pointer events alike; fingers
    // that go down while it is held are ignored until they lift.
    bool multiTouchEnabled() const { return _multiTouch; }
    void SetMultiTouchEnabled(bool on) { _multiTouch = on; }

    // The primary pointer: the finger that pressed while no other was held.
    Vector3 mousePosition() const { return {_mousePosition.x, _mousePosition.y, 0}; }
    bool GetMouseButton(int button) const { return button == 0 && _mouseHeld; }
    bool GetMouseButtonDown(int button) const { return button == 0 && _mouseDown; }
    bool GetMouseButtonUp(int button) const { return button == 0 && _mouseUp; }
    // Finger id of the primary pointer, -1 when no finger is on it.
    int mouseFingerId() const { return _mouseFinger; }

    Vector3 acceleration() const { return _acceleration; }

    bool GetKey(KeyCode key) const;
    bool GetKeyDown(KeyCode key) const;
    bool GetKeyUp(KeyCode key) const;
    bool anyKey() const;
    bool anyKeyDown() const;
    // Characters typed since the last frame.
    const std::string& inputString() const { return _inputString; }

    NetworkReachability internetReachability() const { return _reachability; }
    void SetInternetReachability(NetworkReachability r) { _reachability = r; }

    // Moves to the next frame's state; the input phase calls it.
    void BeginFrame();

private:
    enum class EventKind { Down, Move, Up, Cancel, KeyDown, KeyUp };
    struct Event {
        EventKind kind;
        int id = 0;
        Vector2 position;
        KeyCode key = KeyCode::None;
    };
    struct Finger {
        Touch touch;
        Vector2 frameStart;
        bool ignored = false;
    };
    static constexpr int kKeys = static_cast<int>(KeyCode::Count);

    Finger* FindFinger(int id);
    // False when the event must wait for the next frame.
    bool Apply(const Event& e);
    void UpdatePrimaryPointer();
    void BeginTouch(int id, Vector2 position);

    std::vector<Event> _queue;
    std::vector<Finger> _fingers;
    std::vector<Touch> _visible;
    bool _multiTouch = true;

    Vector2 _mousePosition;
    int _mouseFinger = -1;
    bool _mouseHeld = false;
    bool _mouseDown = false;
    bool _mouseUp = false;

    Vector3 _acceleration{0, 0, -1};
    Vector3 _pendingAcceleration{0, 0, -1};
    bool _held[kKeys] = {};
    bool _down[kKeys] = {};
    bool _up[kKeys] = {};
    std::string _pendingText;
    std::string _inputString;
    NetworkReachability _reachability = NetworkReachability::ReachableViaLocalAreaNetwork;

    // For tap counting.
    double _lastTapTime = -1e9;
    Vector2 _lastTapPosition;
    int _lastTapCount = 0;

    World* _world = nullptr;
};

}  // namespace engine
