#pragma once
// Scratch the silver coating off the ticket with the coin: the prize under it is the answer.
// The girl cheers for a while, then stands there rich.

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "toolkit/DragObject.h"
#include "toolkit/Scratch.h"

namespace engine {
class TypeRegistry;
}

namespace V3::Level14 {

class GamePlay : public engine::Script {
public:
    engine::Ref<Scratch> scratch;
    engine::Ref<DragObject> dragObject;
    engine::Ref<engine::GameObject> objGirl1;
    engine::Ref<engine::GameObject> objGirl2;
    engine::Ref<engine::GameObject> objGirl3;
    engine::Ref<engine::GameObject> objGirl4;

    // How long the girl cheers before she settles down with her prize.
    static constexpr float kCheerSeconds = 5.833f;

    // The standard win, once: bound for the level object's animation events.
    void WinGame();

    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override;

private:
    void OnCompleteScratch(Scratch* obj);
    void SettleDown();

    bool isWin = false;
};

}  // namespace V3::Level14
