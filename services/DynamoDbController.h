#pragma once
// The cloud records of play (funnels, A/B group, tracking events, the win-rate journal). No
// cloud database is wired in yet: each record is written to the log only.

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Script.h"

namespace engine {
class TypeRegistry;
}

namespace QX {

class DynamoDbController : public engine::Script {
public:
    static inline engine::Ref<DynamoDbController> Instance;

    void SetLevelWinRate(bool isPushStart, bool isPushEnd, bool isPushUseHint);
    void PushFunnelLevel();
    void PushFunnelLevelD0();
    void PushABTest();
    void PushEventTracking(const std::string& nameEvent, const std::string& statusEvent);

    static void Register(engine::TypeRegistry& r);

protected:
    void Awake() override;
};

}  // namespace QX
