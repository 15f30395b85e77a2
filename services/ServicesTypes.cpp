/*
 * Gathers the type registration of the services layer in one call, handing the same registry to
 * the static Register of each component class listed.
 */
#include "services/ServicesTypes.h"

#include "engine/data/TypeRegistry.h"
#include "services/AdsController.h"
#include "services/AppOpenAdManager.h"
#include "services/ConfigController.h"
#include "services/DynamoDbController.h"
#include "services/FirebaseAnalyticsController.h"
#include "services/GameAnalyticsController.h"
#include "services/MaxAdsController.h"
#include "services/RateRequestAPI.h"
#include "services/RewardedButton.h"
#include "services/UserDetectController.h"

// A new component of this layer needs its own line here besides its Register method, or this call
// leaves it out of the registry.
void RegisterServicesTypes(engine::TypeRegistry& r) {
    AdsController::Register(r);
    MaxAdsController::Register(r);
    AppOpenAdLauncher::Register(r);
    RewardedButton::Register(r);
    ConfigController::Register(r);
    FirebaseAnalyticsController::Register(r);
    GameAnalyticsController::Register(r);
    UserDetectController::Register(r);
    QX::DynamoDbController::Register(r);
    RateRequestAPI::Register(r);
}
