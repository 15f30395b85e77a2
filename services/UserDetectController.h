#pragma once
// Counters of ads seen by this user, kept in the stored settings.

#include "base/BackOffice.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"

namespace engine {
class TypeRegistry;
}

class UserDetectController : public engine::Script, public UserCountersListener {
public:
    static inline engine::Ref<UserDetectController> Instance;

    int TotalInterView() const override;
    void SetTotalInterView(int value);
    int TotalViewReward() const override;
    void SetTotalViewReward(int value);

    static void Register(engine::TypeRegistry& r);

protected:
    void Awake() override;
    void OnDestroy() override;
};
