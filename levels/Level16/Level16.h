#pragma once
// The lamp whose cord is too short: a finger on the plug and another on the socket at the same
// time close the circuit through the player. The man is zapped, a puff of smoke goes up, and
// once it clears the lamp is lit and he smiles. Letting go of either clears its hold.

#include <string>

#include "engine/assets/Sprite.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/input/PointerHandlers.h"

namespace engine {
class TypeRegistry;
}

namespace Level16 {

class GamePlay : public engine::Script {
public:
    // The plug (in the man's hand) and the socket held right now.
    bool isHoldBep = false;
    bool isHoldElectric = false;
    std::string winText;
    std::string tipText;
    // Set by the press that completes the pair: the zap plays once.
    bool _isWon = false;

    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override;
};

// On the two held objects; the object's name says which hold it is: "point_people" (the plug)
// or "BoxElectric" (the socket). Any other name holds nothing.
class Electric : public engine::Script,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler {
public:
    static constexpr const char* kPeople = "point_people";
    static constexpr const char* kBox = "BoxElectric";

    engine::Ref<GamePlay> gameLv16;
    engine::Ref<engine::GameObject> peopleHappy;
    engine::Ref<engine::GameObject> peopleSad;
    engine::Ref<engine::GameObject> electric;
    // The smoke; the length of its animator's state is the wait before the lamp lights.
    engine::Ref<engine::GameObject> khoi;
    // The zapped face.
    engine::Ref<engine::Sprite> sad2;

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;

    // The zap, the smoke, then the happy man and the win.
    void CheckWin();

    static void Register(engine::TypeRegistry& r);

private:
    void SmokeCleared();
};

}  // namespace Level16
