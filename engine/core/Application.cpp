#include "engine/core/Application.h"

#include "engine/core/World.h"

namespace engine {

void Application::Quit() {
    if (World::HasCurrent()) World::Current().RequestQuit();
}

}  // namespace engine
