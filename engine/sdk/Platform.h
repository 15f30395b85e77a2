#pragma once
// The platform's SDKs as the phone gives them to an app: one of each per process. The program
// (or a test) installs them before the game starts; an empty one means the platform lacks it
// and the game goes on without it.

#include <memory>

namespace engine {
class World;
}

namespace engine::sdk {

class MediationNetwork;
class AppOpenNetwork;
class HttpClient;
class ShareSheet;
class ReviewFlow;

struct PlatformServices {
    std::shared_ptr<MediationNetwork> mediation;
    std::shared_ptr<AppOpenNetwork> appOpen;
    std::shared_ptr<HttpClient> http;
    std::shared_ptr<ShareSheet> share;
    std::shared_ptr<ReviewFlow> review;
};

PlatformServices& Platform();
// Hooks the installed stand-ins and the HTTP client into the world's frame, where they answer.
void AttachPlatform(World& world);
// Drops every SDK (ends pending HTTP requests at once).
void ResetPlatform();

}  // namespace engine::sdk
