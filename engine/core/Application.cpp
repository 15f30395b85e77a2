/*
 * Passes quit requests to the current world and web addresses to an installed opener, which a
 * mutex guards against being replaced while it is read.
 */
#include "engine/core/Application.h"

#include <mutex>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

namespace {
std::mutex g_openerMutex;
Application::UrlOpener g_opener;
}  // namespace

void Application::Quit() {
    if (World::HasCurrent()) World::Current().RequestQuit();
}

bool Application::OpenURL(const std::string& url) {
    const bool web = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
    if (!web || url.find_first_of(" \t\r\n\"") != std::string::npos) {
        Debug::LogError("[URL] refused (not a web address): " + url);
        return false;
    }
    Debug::Log("[URL] " + url);
    // Copied under the lock but called outside it, so an opener that itself calls SetUrlOpener
    // does not deadlock.
    UrlOpener opener;
    {
        std::lock_guard lock(g_openerMutex);
        opener = g_opener;
    }
    // An empty opener counts as false, so nothing is called.
    return opener && opener(url);
}

void Application::SetUrlOpener(UrlOpener opener) {
    std::lock_guard lock(g_openerMutex);
    g_opener = std::move(opener);
}

}  // namespace engine
