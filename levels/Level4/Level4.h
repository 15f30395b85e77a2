#pragma once
// Tap the tagged object: it turns red and the tick shows where the finger touched. Other
// objects get no reaction at all.

#include "engine/core/GameObject.h"
#include "engine/core/Script.h"

namespace engine {
class PointerEventData;
}

namespace Level4 {

class GamePlay : public engine::Script {
public:
    bool isWin = false;

    // Bound to a pointer event of the candidates; `pressed` is the event's pressed object.
    void CheckIfWin(engine::GameObject* pressed);
    void ShowWinPanel(engine::GameObject* obj, const engine::PointerEventData* eventData);
};

}  // namespace Level4
