#pragma once
// A chick is shut out behind a garden wall, its mother on this side. Someone has drawn a door
// on the wall in chalk: one stroke around the outline makes it a real door, which swings open,
// and the chick walks through to its mother. The two skeletons' clip lengths set the ending's
// timeline.

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/core/Transform.h"
#include "toolkit/ControllAnimationSpine.h"
#include "toolkit/Paint.h"

namespace engine {
class TypeRegistry;
}

namespace V3::Level18 {

class GamePlay : public engine::Script {
public:
    engine::Ref<Paint> paint;
    engine::Ref<engine::GameObject> objTuong;
    // The door (state 0 coming alive, state 1 swinging open) and the chick (state 0 its walk).
    engine::Ref<ControllAnimationSpine> animSpine1;
    engine::Ref<ControllAnimationSpine> animSpine2;
    // Where the chick walks to, beside its mother.
    engine::Ref<engine::Transform> transPoint;

    // The standard win: bound for the level object's animation events.
    void WinGame();

    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override;

private:
    void OnPaintDone(bool done);
    // Once the door has come alive: it swings open and the chick sets off.
    void OpenDoor();
    // A third into the chick's walk: it crosses to its mother.
    void WalkOver();
};

}  // namespace V3::Level18
