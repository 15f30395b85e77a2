/*
 * Turns SDL mouse and key events into touches, acceleration readings and key presses on an
 * InputSource. Handle sends each event to a button, motion or key handler; a drag's state lives in
 * _drag, a resting finger's in _rest, and a shake spreads over frames through Tick. Button events
 * carry no modifier keys here, so _mods, saved by the last key event, decides between a plain, a
 * resting and a mirrored touch. SetScreenSize has to run before the first click, since the y flip
 * and the mirroring use the height and width.
 */
#include "engine/app/DesktopInput.h"

#include <algorithm>

namespace engine {

namespace {

// The reading while no sensor key is held; releasing a sensor key puts it back.
constexpr Vector3 kFaceUp{0, 0, -1};
// Well above any level's shake threshold, the same swing the play scripts use.
constexpr float kShakeG = 2.5f;

KeyCode KeyOf(SDL_Keycode k) {
    // SDL's letter and digit codes follow ASCII, so an offset maps a whole range: SDLK_c is A + 2.
    // KeyCode has to keep A to Z and Alpha0 to Alpha9 consecutive.
    if (k >= SDLK_a && k <= SDLK_z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    switch (k) {
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_PAGEUP:
            return KeyCode::PageUp;
        case SDLK_PAGEDOWN:
            return KeyCode::PageDown;
        case SDLK_HOME:
            return KeyCode::Home;
        case SDLK_F12:
            return KeyCode::F12;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        default:
            return KeyCode::None;
    }
}

// The phone's pose while a sensor key is held; false for other keys.
bool PoseOf(SDL_Keycode k, Vector3& pose) {
    switch (k) {
        case SDLK_LEFT:
            pose = {-0.9f, 0, -0.2f};
            return true;
        case SDLK_RIGHT:
            pose = {0.9f, 0, -0.2f};
            return true;
        case SDLK_PAGEDOWN:
            pose = {0, 0, 0.9f};
            return true;
        case SDLK_PAGEUP:
            pose = {0, 0.9f, 0};
            return true;
        case SDLK_HOME:
            pose = {0, -0.9f, 0};
            return true;
        default:
            return false;
    }
}

}  // namespace

void DesktopInput::SetScreenSize(int width, int height) {
    _width = std::max(width, 0);
    _height = std::max(height, 0);
}

void DesktopInput::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            ButtonDown(e.button);
            break;
        case SDL_MOUSEBUTTONUP:
            ButtonUp(e.button);
            break;
        case SDL_MOUSEMOTION:
            Motion(e.motion);
            break;
        case SDL_KEYDOWN:
            OnKey(e.key, true);
            break;
        case SDL_KEYUP:
            OnKey(e.key, false);
            break;
        case SDL_TEXTINPUT:
            _in.TypeText(e.text.text);
            break;
        case SDL_WINDOWEVENT:
            // Keys let go in another window send nothing here.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) _mods = KMOD_NONE;
            break;
        default:
            break;
    }
}

void DesktopInput::Tick() {
    if (!_shaking) return;
    // A released tap stops here only after its one frame. Pressed and released before any Tick,
    // the first call writes the swing and raises _shakeFrames to 1, and the second stops it.
    if (_shakeReleased && _shakeFrames > 0) {
        StopShake();
        return;
    }
    // The sign flips each frame so the reading swings: from a flat pose, x is 2.5 and y 1.25 on
    // frame 0, then -2.5 and -1.25 on frame 1.
    float side = (_shakeFrames % 2 == 0) ? kShakeG : -kShakeG;
    _in.SetAcceleration({_pose.x + side, _pose.y + side * 0.5f, _pose.z});
    ++_shakeFrames;
}

Vector2 DesktopInput::ToScreen(int x, int y) const {
    // A finger cannot leave the glass: a drag captured outside the window stays on its edge.
    float fx = static_cast<float>(x), fy = static_cast<float>(_height - y);
    // A zero side means the size is not known, and clamping to it would pin each touch to the
    // edge. SDL's y runs down, so in a window 960 high y = 100 becomes 860.
    if (_width > 0) fx = std::clamp(fx, 0.0f, static_cast<float>(_width));
    if (_height > 0) fy = std::clamp(fy, 0.0f, static_cast<float>(_height));
    return {fx, fy};
}

Vector2 DesktopInput::Mirror(Vector2 p) const {
    return {static_cast<float>(_width) - p.x, static_cast<float>(_height) - p.y};
}

int DesktopInput::FreeFinger() const {
    // Unused slots hold -1 and never match. With a resting finger 0, a drag gets 1 and its mirror
    // 2.
    int id = 0;
    while (id == _rest || id == _drag.finger || id == _drag.mirror) ++id;
    return id;
}

void DesktopInput::ButtonDown(const SDL_MouseButtonEvent& b) {
    if (b.button != SDL_BUTTON_LEFT && b.button != SDL_BUTTON_RIGHT) return;
    // One gesture at a time: a second button while one drives the fingers is not a finger.
    if (_drag.button != 0 || _restButton != 0) return;
    Vector2 p = ToScreen(b.x, b.y);
    if (b.button == SDL_BUTTON_LEFT && (_mods & KMOD_CTRL)) {
        if (_rest >= 0) {
            _in.TouchUp(_rest);
            _rest = -1;
        } else {
            _rest = FreeFinger();
            _in.TouchDown(_rest, p);
        }
        _restButton = b.button;
        return;
    }
    _drag.button = b.button;
    _drag.finger = FreeFinger();
    _in.TouchDown(_drag.finger, p);
    if (b.button == SDL_BUTTON_RIGHT || (_mods & KMOD_SHIFT)) {
        // The first finger's id must already be in _drag, or FreeFinger would hand out the same id
        // twice.
        _drag.mirror = FreeFinger();
        _in.TouchDown(_drag.mirror, Mirror(p));
    }
}

void DesktopInput::ButtonUp(const SDL_MouseButtonEvent& b) {
    // The release of a Ctrl click lifts nothing: the resting finger stays down until the next Ctrl
    // click.
    if (b.button == _restButton) {
        _restButton = 0;
        return;
    }
    if (b.button != _drag.button || _drag.button == 0) return;
    _in.TouchUp(_drag.finger);
    if (_drag.mirror >= 0) _in.TouchUp(_drag.mirror);
    _drag = {};
}

void DesktopInput::Motion(const SDL_MouseMotionEvent& m) {
    if (_drag.button == 0) return;
    Vector2 p = ToScreen(m.x, m.y);
    _in.TouchMove(_drag.finger, p);
    if (_drag.mirror >= 0) _in.TouchMove(_drag.mirror, Mirror(p));
}

void DesktopInput::OnKey(const SDL_KeyboardEvent& k, bool down) {
    // Taken before the repeat check, so that even a repeated key event refreshes the modifiers.
    _mods = k.keysym.mod;
    if (k.repeat) return;
    SDL_Keycode sym = k.keysym.sym;
    Vector3 pose;
    if (PoseOf(sym, pose)) {
        _pose = down ? pose : kFaceUp;
        // During a shake only _pose changes; Tick swings around it and StopShake writes it out at
        // the end.
        if (!_shaking) _in.SetAcceleration(_pose);
    }
    if (sym == SDLK_SPACE) {
        if (down) {
            _shaking = true;
            _shakeReleased = false;
            _shakeFrames = 0;
        } else if (_shaking) {
            // A tap still shakes for one frame.
            if (_shakeFrames > 0)
                StopShake();
            else
                _shakeReleased = true;
        }
    }
    KeyCode code = KeyOf(sym);
    if (code == KeyCode::None) return;
    if (down)
        _in.KeyDown(code);
    else
        _in.KeyUp(code);
}

void DesktopInput::StopShake() {
    _shaking = false;
    _shakeReleased = false;
    _in.SetAcceleration(_pose);
}

}  // namespace engine
