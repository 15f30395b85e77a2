/*
 * Turns each play record into one line of the engine log and keeps no record between calls. Awake
 * publishes the object through `Instance`, which callers test before use, as MaxAdsController does
 * when it calls PushABTest after an interstitial closes.
 */
#include "services/DynamoDbController.h"

#include "base/Prefs.h"
#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"

namespace QX {

namespace {
std::string Flag(bool b) { return b ? "true" : "false"; }
}  // namespace

void DynamoDbController::Awake() { Instance = this; }

void DynamoDbController::SetLevelWinRate(bool isPushStart, bool isPushEnd, bool isPushUseHint) {
    // The level comes from the saved progress, not from the caller, so the line shows whatever
    // level is unlocked at the moment of the call.
    engine::Debug::Log("[QX] SetLevelWinRate level = " + std::to_string(Prefs::unlockedLevel()) +
                       " start = " + Flag(isPushStart) + " end = " + Flag(isPushEnd) +
                       " hint = " + Flag(isPushUseHint));
}

void DynamoDbController::PushFunnelLevel() { engine::Debug::Log("[Funnel Level] PushFunnelLevel"); }

void DynamoDbController::PushFunnelLevelD0() {
    engine::Debug::Log("[Funnel Level] PushFunnelLevelD0");
}

void DynamoDbController::PushABTest() { engine::Debug::Log("[AB Test] PushABTest"); }

void DynamoDbController::PushEventTracking(const std::string& nameEvent,
                                           const std::string& statusEvent) {
    engine::Debug::Log("[Event Tracking] " + nameEvent + " " + statusEvent);
}

void DynamoDbController::Register(engine::TypeRegistry& r) {
    r.Add<DynamoDbController>("QX::DynamoDbController");
}

}  // namespace QX
