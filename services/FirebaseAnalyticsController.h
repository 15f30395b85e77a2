#pragma once
// Product analytics and its remote values. No analytics service is wired in yet, so it never
// initialises: every event goes to the log only.

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Script.h"

namespace engine {
class TypeRegistry;
}

class FirebaseAnalyticsController : public engine::Script {
public:
    static inline engine::Ref<FirebaseAnalyticsController> Instance;

    // Remote flag "and_is_start_inter_lv1".
    bool IsStartInterLevel1 = false;
    // Remote number "and_level_start_show_special_level"; 4 until a fetch completes.
    int LevelStartShowSpecialLevel = 4;

    bool IsInit() const { return _isInit; }

    // "level_start" once per frontier level.
    void SendLevelStart(int level);
    void SendLevelWin(int level);
    void SendLevelUp(int level);
    // The ad outcome events ("Monetize_...") and the one-time "inter_3".
    void SendEvent(const std::string& eventName);
    void SendEventInter_3();

    static void Register(engine::TypeRegistry& r);

protected:
    void Awake() override;

private:
    bool _isInit = false;
};
