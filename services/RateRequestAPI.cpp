/*
 * Chains two asynchronous calls on the platform's review client: one for the ticket, then one that
 * launches the sheet with it. The callbacks go on only while `_reviewManager` is still the client
 * they captured, so that field tells a current answer from a stale one. A missing client or a
 * failed ticket leads to the store page.
 */
#include "services/RateRequestAPI.h"

#include <string>

#include "base/AppConfig.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/sdk/Platform.h"

namespace {

void OpenStorePage() { engine::Application::OpenURL(AppConfig::GetString("store_link")); }

}  // namespace

void RateRequestAPI::Awake() { Instance = this; }

void RateRequestAPI::ShowRequestReviewAndroid() { RequestReviews(); }

void RateRequestAPI::RequestReviews() {
    engine::Debug::Log("RequestReviews click");
    // A new request takes a client of its own; the one before, if still answering, is dropped.
    _reviewManager = engine::sdk::Platform().review;
    // Until the new ticket comes, `playReviewInfo()` reads empty and not the previous request's
    // ticket.
    _playReviewInfo.reset();
    std::shared_ptr<engine::sdk::ReviewFlow> client = _reviewManager;
    if (!client) {
        engine::Debug::LogError("Show Rate API FALSE : NoReviewClient");
        OpenStorePage();
        return;
    }
    // The callbacks hold a Ref and look the object up again when they run, because it may be
    // destroyed before the answer arrives.
    engine::Ref<RateRequestAPI> self(this);
    client->RequestTicket(
        [self, client](std::optional<engine::sdk::ReviewTicket> ticket, const std::string& error) {
            RateRequestAPI* api = self.get();
            if (!api || api->_reviewManager != client) return;
            if (!ticket) {
                OpenStorePage();
                engine::Debug::LogError("Show Rate API FALSE : " + error);
                return;
            }
            api->_playReviewInfo = ticket;
            client->Launch(*ticket, [self, client] {
                RateRequestAPI* a = self.get();
                if (a && a->_reviewManager == client) a->_playReviewInfo.reset();
            });
        });
}

void RateRequestAPI::Register(engine::TypeRegistry& r) {
    r.Add<RateRequestAPI>("RateRequestAPI")
        .Method("RequestReviews", &RateRequestAPI::RequestReviews)
        .Method("ShowRequestReviewAndroid", &RateRequestAPI::ShowRequestReviewAndroid);
}
