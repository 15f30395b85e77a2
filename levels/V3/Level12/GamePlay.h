#pragma once
// The room has gone dark: the lamp's cord hangs loose and the socket is across the wall. One
// stroke along the way from the cord's end to the socket lays the wire, the lamp comes on and
// the two in the room find each other. A player who has drawn at most 30 % of the way after 3 s
// is shown the way (a dotted path and a finger going along it).

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "toolkit/Paint.h"

namespace engine {
class TypeRegistry;
}

namespace V3::Level12 {

class GamePlay : public engine::Script {
public:
    engine::Ref<Paint> paint;
    engine::Ref<engine::GameObject> objSquare;
    engine::Ref<engine::GameObject> objBoyGirl1;
    engine::Ref<engine::GameObject> objBoyGirl2;
    engine::Ref<engine::GameObject> objDen;
    engine::Ref<engine::GameObject> objGuildeDraw;

    // The standard win: bound for the level object's animation events.
    void WinGame();

    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override;
    // After every update of the frame, the surface's included, so the way hides in the very
    // frame the drawn share passes 30 %.
    void LateUpdate() override;

private:
    void OnPaintDone(bool done);
    // The 3 s look: the way shown to a player who has drawn at most 30 % of it.
    void CheckGuide();
    bool DrawnEnough() const;

    // Set by the solving stroke: the way never comes back over the lit room (the surface
    // empties its line half a second after the win, which reads as nothing drawn).
    bool solved = false;
};

}  // namespace V3::Level12
