#include "engine/app/SdlFrontEnd.h"

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "engine/app/AppSettings.h"
#include "engine/app/FrameRenderer.h"
#include "engine/app/ScreenCapture.h"
#include "engine/app/SdlMixerBackend.h"
#include "engine/audio/AudioService.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/time/DateTime.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

constexpr Vector3 kFaceUp{0, 0, -1};
constexpr double kShakeSeconds = 0.5;
constexpr float kShakeG = 2.5f;

KeyCode KeyOf(SDL_Keycode k) {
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

// Maps the desktop's mouse and keys onto the phone's fingers and sensors.
class DesktopInput {
public:
    DesktopInput(InputSource& source, int height) : _in(source), _height(height) {}
    void SetHeight(int h) { _height = h; }
    void SetWidth(int w) { _width = w; }

    void Handle(const SDL_Event& e) {
        switch (e.type) {
            case SDL_MOUSEBUTTONDOWN: {
                Vector2 p = ToScreen(e.button.x, e.button.y);
                bool shift = (SDL_GetModState() & KMOD_SHIFT) != 0;
                _pinch = e.button.button == SDL_BUTTON_RIGHT ||
                         (e.button.button == SDL_BUTTON_LEFT && shift);
                if (e.button.button != SDL_BUTTON_LEFT && e.button.button != SDL_BUTTON_RIGHT)
                    break;
                _down = true;
                _in.TouchDown(0, p);
                if (_pinch) _in.TouchDown(1, Mirror(p));
                break;
            }
            case SDL_MOUSEMOTION:
                if (_down) {
                    Vector2 p = ToScreen(e.motion.x, e.motion.y);
                    _in.TouchMove(0, p);
                    if (_pinch) _in.TouchMove(1, Mirror(p));
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (_down) {
                    _in.TouchUp(0);
                    if (_pinch) _in.TouchUp(1);
                    _down = _pinch = false;
                }
                break;
            case SDL_KEYDOWN:
                if (e.key.repeat) break;
                OnKey(e.key.keysym.sym, true);
                break;
            case SDL_KEYUP:
                OnKey(e.key.keysym.sym, false);
                break;
            case SDL_TEXTINPUT:
                _in.TypeText(e.text.text);
                break;
            default:
                break;
        }
    }

    // Called once a frame: the shake runs out on its own.
    void Tick(double now) {
        if (_shakeUntil > 0) {
            if (now >= _shakeUntil) {
                _shakeUntil = 0;
                _in.SetAcceleration(_held);
            } else {
                _flip = !_flip;
                float s = _flip ? kShakeG : -kShakeG;
                _in.SetAcceleration({_held.x + s, _held.y + s * 0.5f, _held.z});
            }
        }
    }
    void Shake(double now) { _shakeUntil = now + kShakeSeconds; }

private:
    Vector2 ToScreen(int x, int y) const {
        return {static_cast<float>(x), static_cast<float>(_height - y)};
    }
    Vector2 Mirror(Vector2 p) const {
        return {static_cast<float>(_width) - p.x, static_cast<float>(_height) - p.y};
    }

    void OnKey(SDL_Keycode k, bool down) {
        Vector3 pose = kFaceUp;
        bool sensor = true;
        switch (k) {
            case SDLK_LEFT:
                pose = {-0.9f, 0, -0.2f};
                break;
            case SDLK_RIGHT:
                pose = {0.9f, 0, -0.2f};
                break;
            case SDLK_PAGEDOWN:
                pose = {0, 0, 0.9f};
                break;
            case SDLK_PAGEUP:
                pose = {0, 0.9f, 0};
                break;
            case SDLK_HOME:
                pose = {0, -0.9f, 0};
                break;
            default:
                sensor = false;
        }
        if (sensor) {
            _held = down ? pose : kFaceUp;
            if (_shakeUntil == 0) _in.SetAcceleration(_held);
        }
        KeyCode code = KeyOf(k);
        if (code != KeyCode::None) {
            if (down)
                _in.KeyDown(code);
            else
                _in.KeyUp(code);
        }
    }

    InputSource& _in;
    int _height;
    int _width = 0;
    bool _down = false;
    bool _pinch = false;
    Vector3 _held = kFaceUp;
    double _shakeUntil = 0;
    bool _flip = false;
};

}  // namespace

int RunWindow(World& world, const AppOptions& options) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Debug::LogError("[Window] cannot start the window: " + std::string(SDL_GetError()));
        return 1;
    }
    const AppSettings& app = GetAppSettings();
    SDL_Window* window =
        SDL_CreateWindow(app.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         options.width, options.height, SDL_WINDOW_RESIZABLE);
    // One-screen puzzles draw little: the software renderer keeps the graphics stack (and its
    // memory) out of the process. The program's GPU variable set to 1 asks for the GPU instead.
    const char* accel = app.gpuVariable.empty() ? nullptr : std::getenv(app.gpuVariable.c_str());
    bool wantGpu = accel && std::string(accel) == "1";
    SDL_Renderer* renderer = nullptr;
    if (window && wantGpu)
        renderer =
            SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        Debug::LogError("[Window] cannot draw: " + std::string(SDL_GetError()));
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
        return 1;
    }
    auto audio = std::make_shared<SdlMixerBackend>();
    if (audio->ok()) world.Service<AudioService>().SetBackend(audio);

    {
        FrameRenderer frame(renderer);
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer, &w, &h);
        Screen::SetResolution(w, h);
        DesktopInput input(Input::source(), h);
        input.SetWidth(w);
        ScreenCapture::SetWriter([&frame](const std::string& path) { return frame.SavePng(path); });
        SDL_StartTextInput();

        using clock = std::chrono::steady_clock;
        auto next = clock::now();
        bool running = true;
        while (running && !world.quitRequested() &&
               (options.maxSeconds <= 0 || Time::timeAsDouble() < options.maxSeconds)) {
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
                if (e.type == SDL_QUIT) running = false;
                if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    SDL_GetRendererOutputSize(renderer, &w, &h);
                    Screen::SetResolution(w, h);
                    input.SetHeight(h);
                    input.SetWidth(w);
                }
                if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                    world.SendApplicationFocus(false);
                if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                    world.SendApplicationFocus(true);
                if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_MINIMIZED)
                    world.SendApplicationPause(true);
                if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_RESTORED)
                    world.SendApplicationPause(false);
                if (e.type == SDL_KEYDOWN && !e.key.repeat && e.key.keysym.sym == SDLK_SPACE)
                    input.Shake(
                        std::chrono::duration<double>(clock::now().time_since_epoch()).count());
                if (e.type == SDL_KEYDOWN && !e.key.repeat && e.key.keysym.sym == SDLK_F12) {
                    std::string name =
                        "screenshot-" + DateTime::Now().ToString("yyyyMMdd-HHmmss") + ".png";
                    std::string path = (DataFolder() / name).string();
                    if (frame.SavePng(path)) Debug::Log("[Window] screenshot " + path);
                }
                input.Handle(e);
            }
            input.Tick(std::chrono::duration<double>(clock::now().time_since_epoch()).count());
            world.Step();
            frame.Draw(world);
            SDL_RenderPresent(renderer);
            next += std::chrono::microseconds(1000000 / Application::targetFrameRate());
            auto now = clock::now();
            if (next > now)
                std::this_thread::sleep_until(next);
            else
                next = now;
        }
        world.SendApplicationQuit();
        ScreenCapture::SetWriter(nullptr);
        SDL_StopTextInput();
    }
    world.Service<AudioService>().SetBackend(nullptr);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

}  // namespace engine
