/*
 * Runs the game in a desktop window from SDL start-up to shutdown. Set-up opens the window, picks
 * a renderer, attaches the audio backend and installs the screenshot writer and URL opener. Each
 * pass of the loop then drains the events, ticks the input, steps the world, draws, and waits for
 * the next frame's time while still taking events. On the way out the world hears of the quit
 * first, then the installed functions are cleared before the objects they use go away.
 */
#include "engine/app/SdlFrontEnd.h"

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "engine/app/AppSettings.h"
#include "engine/app/DesktopInput.h"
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

int RunWindow(World& world, const AppOptions& options) {
    // Set before the window exists, so SDL does not put a GPU texture behind the window surface
    // that the software renderer draws to.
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
    // Reached both when the GPU was not asked for and when its renderer could not be made, so a
    // failed GPU request still gets a picture.
    if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    // Covers a failed window as well, because no renderer is tried without one.
    if (!renderer) {
        Debug::LogError("[Window] cannot draw: " + std::string(SDL_GetError()));
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
        return 1;
    }
    auto audio = std::make_shared<SdlMixerBackend>();
    if (audio->ok()) world.Service<AudioService>().SetBackend(audio);

    {
        // The inner block ends the life of the frame renderer and the input before the SDL
        // renderer they were set up with is destroyed below.
        FrameRenderer frame(renderer);
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer, &w, &h);
        Screen::SetResolution(w, h);
        DesktopInput input(Input::source());
        input.SetScreenSize(w, h);
        // The writer holds a reference to the local frame, so it must be cleared before this block
        // ends.
        ScreenCapture::SetWriter([&frame](const std::string& path) { return frame.SavePng(path); });
        Application::SetUrlOpener([](const std::string& url) {
            if (SDL_OpenURL(url.c_str()) == 0) return true;
            Debug::LogError("[URL] the browser did not open: " + std::string(SDL_GetError()));
            return false;
        });
        SDL_StartTextInput();

        bool running = true;
        // Shared by the polling at the top of a frame and the wait at its end, so an event is
        // treated the same wherever it arrives.
        auto handle = [&](const SDL_Event& e) {
            if (e.type == SDL_QUIT) running = false;
            if (e.type == SDL_WINDOWEVENT) {
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        SDL_GetRendererOutputSize(renderer, &w, &h);
                        Screen::SetResolution(w, h);
                        input.SetScreenSize(w, h);
                        frame.Invalidate();
                        break;
                    case SDL_WINDOWEVENT_EXPOSED:
                        // The window system dropped what was shown: the next frame presents.
                        frame.Invalidate();
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        world.SendApplicationFocus(false);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        world.SendApplicationFocus(true);
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        world.SendApplicationPause(true);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                        world.SendApplicationPause(false);
                        break;
                    default:
                        break;
                }
            }
            if (e.type == SDL_KEYDOWN && !e.key.repeat && e.key.keysym.sym == SDLK_F12) {
                std::string name =
                    "screenshot-" + DateTime::Now().ToString("yyyyMMdd-HHmmss") + ".png";
                std::string path = (DataFolder() / name).string();
                if (frame.SavePng(path)) Debug::Log("[Window] screenshot " + path);
            }
            if (e.type == SDL_KEYDOWN && !e.key.repeat && e.key.keysym.sym == SDLK_F9) {
                // The device's internet goes and comes back, as a phone's does.
                const bool offline =
                    Input::internetReachability() != NetworkReachability::NotReachable;
                // Any reachable state flips to offline, and the next press comes back as a local
                // network, whatever the state was before.
                Input::state().SetInternetReachability(
                    offline ? NetworkReachability::NotReachable
                            : NetworkReachability::ReachableViaLocalAreaNetwork);
                Debug::Log(offline ? "[Window] network offline" : "[Window] network online");
            }
            // Events handled above are passed on too, so the input sees the same stream, including
            // the F9 and F12 presses.
            input.Handle(e);
        };

        using clock = std::chrono::steady_clock;
        auto next = clock::now();
        // The limit is in game time and is tested between frames; zero or less means no limit.
        while (running && !world.quitRequested() &&
               (options.maxSeconds <= 0 || Time::timeAsDouble() < options.maxSeconds)) {
            SDL_Event e;
            while (SDL_PollEvent(&e)) handle(e);
            // Runs after the events are drained and before the step, so the world sees this
            // frame's input in the same frame.
            input.Tick();
            world.Step();
            // A still picture is not presented again: that copy is most of a frame's cost.
            if (frame.Draw(world)) SDL_RenderPresent(renderer);

            // Sleep in the event queue until the next frame is due, taking input as it comes.
            next += std::chrono::microseconds(1000000 / Application::targetFrameRate());
            // At a target of 60 the frame length is 1000000 / 60 = 16666 microseconds. Adding it
            // to the previous due time, not to the current time, keeps small delays from piling
            // up.
            auto now = clock::now();
            if (next <= now) {
                next = now;  // late: start the next frame at once rather than catch up
                continue;
            }
            while (running) {
                auto left = std::chrono::duration_cast<std::chrono::milliseconds>(next - now);
                // The cast drops fractions: with 16.6 ms left the wait is at most 16 ms, and with
                // 0.6 ms left the count is 0 and the loop ends. The sleep below covers that last
                // part.
                if (left.count() <= 0) break;
                if (SDL_WaitEventTimeout(&e, static_cast<int>(left.count()))) handle(e);
                now = clock::now();
            }
            if (now < next) std::this_thread::sleep_until(next);
        }
        world.SendApplicationQuit();
        ScreenCapture::SetWriter(nullptr);
        Application::SetUrlOpener(nullptr);
        SDL_StopTextInput();
    }
    world.Service<AudioService>().SetBackend(nullptr);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

}  // namespace engine
