/*
 * Holds the process-wide set of SDK services and connects them to a world. AttachPlatform hooks in
 * only services of the known concrete types, so an empty slot or another implementation is passed
 * over.
 */
#include "engine/sdk/Platform.h"

#include "engine/sdk/AppOpenNetwork.h"
#include "engine/sdk/HttpClient.h"
#include "engine/sdk/MediationNetwork.h"
#include "engine/sdk/ReviewFlow.h"
#include "engine/sdk/ShareSheet.h"
#include "engine/sdk/SimulatedAds.h"

namespace engine::sdk {

PlatformServices& Platform() {
    static PlatformServices services;
    return services;
}

void AttachPlatform(World& world) {
    PlatformServices& p = Platform();
    if (auto m = std::dynamic_pointer_cast<SimulatedMediation>(p.mediation)) m->Attach(world);
    if (auto a = std::dynamic_pointer_cast<SimulatedAppOpen>(p.appOpen)) a->Attach(world);
    if (auto h = std::dynamic_pointer_cast<CurlHttpClient>(p.http)) h->Attach(world);
    if (auto r = std::dynamic_pointer_cast<SimulatedReviewFlow>(p.review)) r->Attach(world);
}

// Assigning an empty set releases this holder's shared pointers; a service still owned elsewhere
// lives on.
void ResetPlatform() { Platform() = PlatformServices{}; }

}  // namespace engine::sdk
