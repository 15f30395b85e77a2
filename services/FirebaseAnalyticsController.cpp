/*
 * Decides which log line an analytics event ends in, from two states: the private `_isInit` and
 * the test switch held by ConfigController. Awake publishes the object through `Instance`. The
 * level methods look at the test switch first, while SendEvent and SendEventInter_3 look at
 * `_isInit` first, so with the switch on and no initialisation a level win logs its test line and
 * an ordinary event logs the not-initialised one.
 */
#include "services/FirebaseAnalyticsController.h"

#include <string>

#include "base/CUtils.h"
#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "services/ConfigController.h"

namespace {
// Without a ConfigController the switch counts as off, so events can be sent before that object
// exists.
bool FinalTestMode() {
    return ConfigController::instance && ConfigController::instance->FinalTestMode();
}
}  // namespace

void FirebaseAnalyticsController::Awake() { Instance = this; }

void FirebaseAnalyticsController::SendLevelStart(int level) {
    // Goes on only when CUtils reports the last level and the sent mark is still down, so a
    // repeated start logs nothing.
    if (!CUtils::IsLastLevel() || CUtils::GetSendStartLevel()) return;
    // The mark goes up before the checks below, so it stands whichever of them ends the call.
    CUtils::SetSendStartLevel(true);
    const std::string lv = std::to_string(level);
    if (FinalTestMode())
        return engine::Debug::Log("[FIREBASE] Test send SendLevelStart: level = " + lv);
    if (!_isInit)
        return engine::Debug::Log("[FIREBASE] SendLevelStart level = " + lv +
                                  " -> error: not init");
}

void FirebaseAnalyticsController::SendLevelWin(int level) {
    const std::string lv = std::to_string(level);
    if (FinalTestMode())
        return engine::Debug::Log("[FIREBASE] Test send SendLevelWin: level = " + lv);
    if (!_isInit)
        return engine::Debug::Log("[FIREBASE] SendLevelWin level = " + lv + " -> error: not init");
}

void FirebaseAnalyticsController::SendLevelUp(int level) {
    const std::string lv = std::to_string(level);
    if (FinalTestMode())
        return engine::Debug::Log("[FIREBASE] Test send SendLevelUp: level = " + lv);
    if (!_isInit)
        return engine::Debug::Log("[FIREBASE] SendLevelUp level = " + lv + " -> error: not init");
}

void FirebaseAnalyticsController::SendEvent(const std::string& eventName) {
    if (!_isInit)
        return engine::Debug::Log("[FIREBASE] Send event " + eventName + " error: not init");
    if (FinalTestMode())
        return engine::Debug::Log("[FIREBASE] Test send event success: " + eventName);
    engine::Debug::Log("[FIREBASE] Send event success: " + eventName);
}

void FirebaseAnalyticsController::SendEventInter_3() {
    if (!_isInit) return engine::Debug::Log("[FIREBASE] inter_3 = false -> error: not init");
    if (FinalTestMode()) return engine::Debug::Log("[FIREBASE] Test send inter_3: Done = ");
    engine::Debug::Log("[FIREBASE] send inter_3: Done = ");
}

void FirebaseAnalyticsController::Register(engine::TypeRegistry& r) {
    r.Add<FirebaseAnalyticsController>("FirebaseAnalyticsController")
        .Field("IsStartInterLevel1", &FirebaseAnalyticsController::IsStartInterLevel1)
        .Field("LevelStartShowSpecialLevel",
               &FirebaseAnalyticsController::LevelStartShowSpecialLevel);
}
