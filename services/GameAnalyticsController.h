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

    static void Register(engine::TypeRegistry& r);

protected:
    void Awake() override;
    void OnDestroy() override;
};
