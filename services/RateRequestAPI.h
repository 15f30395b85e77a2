#pragma once
// The store's in-app review, asked for when a player gives the game every star: a review ticket
// first, then the review sheet with it; when no ticket comes, the app's store page in the
// browser instead ("store_link" in config/settings.json). The last one to wake is the one the
// rate panel reaches.

#include <memory>
#include <optional>

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/sdk/ReviewFlow.h"

namespace engine {
class TypeRegistry;
}

class RateRequestAPI : public engine::Script {
public:
    static inline engine::Ref<RateRequestAPI> Instance;

    // One review request: "RequestReviews click", a new client, its ticket, the sheet; each step
    // runs when the one before has answered, and none once this object is gone.
    void RequestReviews();
    void ShowRequestReviewAndroid();

    // The ticket of the request under way, none between requests.
    const std::optional<engine::sdk::ReviewTicket>& playReviewInfo() const {
        return _playReviewInfo;
    }

    static void Register(engine::TypeRegistry& r);

protected:
    void Awake() override;

private:
    std::shared_ptr<engine::sdk::ReviewFlow> _reviewManager;
    std::optional<engine::sdk::ReviewTicket> _playReviewInfo;
};
