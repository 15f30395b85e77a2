#pragma once
// Balloons carry the clown's money: pulled out of the bunch they show their note and the counter
// drops; the bow tie wins once the counter reads "$0".

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/core/Transform.h"
#include "engine/input/PointerHandlers.h"
#include "engine/ui/Text.h"

namespace engine {
class TypeRegistry;
}

namespace Level20 {

class GamePlay : public engine::Script {
public:
    std::vector<engine::Vector3> _listPosObjs;
    std::vector<engine::Ref<engine::GameObject>> listObjs;
    int countBallon = 0;
    std::string winText;
    std::string tipText;

    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override;
};

class Baloon : public engine::Script,
               public engine::IDragHandler,
               public engine::IPointerClickHandler,
               public engine::IPointerUpHandler {
public:
    // The play area, and the bunch inside it.
    engine::Ref<engine::Transform> gamePlay;
    engine::Ref<engine::Transform> ballons;
    engine::Ref<GamePlay> game;
    engine::Ref<engine::Text> text;
    float threshold = 0;
    // Shown while the balloon is out in the play area.
    engine::Ref<engine::GameObject> childMoney;
    engine::Vector3 _startPos;
    bool _isTrigger = false;
    bool _isDrag = false;

    void OnDrag(engine::PointerEventData& e) override;
    void OnPointerClick(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;

    // Bound to the trigger relay of the balloon: each call moves it between the bunch and the
    // play area.
    void SetUpWhenTrigger();

    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override;
};

class BowTTie : public engine::Script {
public:
    engine::Ref<engine::Text> textMoneyBallons;

    // Bound to the bow tie with its own transform.
    void ClickBowTie(engine::Transform* transBowtie);

    static void Register(engine::TypeRegistry& r);
};

}  // namespace Level20
