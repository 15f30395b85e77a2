#pragma once
// The back office's boot and the attribution device id. No attribution service is wired in yet:
// the device id stays empty.

#include <string>

#include "base/BackOffice.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"

namespace engine {
class TypeRegistry;
}

class GameAnalyticsController : public engine::Script, public AttributionListener {
public:
    static inline engine::Ref<GameAnalyticsController> instance;

    std::string GetAfUserId() override;

    // Attribution events: "af_ad_view_interstitial", "af_ad_view_rewarded" and "inter_3". No
    // attribution service is wired in: each is its log line only.
    void SendInterstitialImpression();
    void SendRewardedImpression();
    void SendEventInter_3() {}

    static void Register(engine::TypeRegistry& r);

protected:
    void Awake() override;
    void OnDestroy() override;
};
