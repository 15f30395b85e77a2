#pragma once
// The hint dialog (the level's hint text) and the pass dialog (skip the level for one pass token
// or 30 coins).

#include "base/GameEvent.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/ui/Text.h"
#include "ui/Dialog.h"

namespace engine {
class TypeRegistry;
}

class HintDialog : public Dialog {
public:
    engine::Ref<engine::Text> textHint;

    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override;
};

class PassDialog : public Dialog {
public:
    static constexpr int COST = 30;

    engine::Ref<engine::Text> numText;
    engine::Ref<GameEvent> onPassUsed;

    void PassLevelClick();

    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override;
};
