#pragma once
// The ice-cream tower: numbered scoops fall one by one from above the screen and drift from side
// to side; the cone, dragged along the bottom, catches them. A scoop sticks on the cone or on a
// lower-numbered scoop; four on the cone win, a scoop that reaches the floor loses.

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class TypeRegistry;
}

namespace Level3 {

class GamePlay : public engine::Script {
public:
    std::string winText;
    std::string tipText;
    // The scoops in falling order.
    std::vector<engine::Ref<engine::GameObject>> listObjs;
    // The scoops that came and have not stuck yet.
    std::vector<engine::Ref<engine::GameObject>> games;
    bool isCreateObj = true;
    int countObj = 0;
    bool isCanMoveAll = true;
    engine::Ref<engine::Transform> parrentNeedAdd;

    // Everything that came hides and stops; TurnOnDown shows it and lets it go on.
    void TurnOffDown();
    void TurnOnDown();

    // The level has ended, won or lost: the first ending is the only one.
    bool ended() const { return _ended; }
    // Claims the ending; false when one came already.
    bool End();
    bool InGames(const engine::GameObject* scoop) const;
    void RemoveFromGames(const engine::GameObject* scoop);

    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override;
    void Update() override;

private:
    void SetOriginObj();

    float _timer = 7;
    bool _ended = false;
    // Every scoop of the list has come: nothing is placed at the top again.
    bool _allCame = false;
};

class Scream : public engine::Script {
public:
    engine::Ref<engine::BoxCollider2D> boxTop;
    engine::Ref<engine::BoxCollider2D> boxBottom;
    engine::Ref<engine::Transform> parrentAfter;
    bool isNeedOtherParent = false;
    engine::Ref<engine::Transform> pointToMove;
    engine::Ref<GamePlay> gamePlay;
    engine::Ref<engine::Transform> cone;
    bool isCantMoveCollider = false;
    bool isCanMove = true;
    bool isTriggerd = false;

    void GiveAVelocity();
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

    static void Register(engine::TypeRegistry& r);

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;

private:
    void Stick(engine::GameObject* other);
    void SetVelocity(engine::Vector2 v);

    engine::Ref<engine::Rigidbody2D> _body;
    float _timer = 4;
    engine::Vector3 _bounds;
};

// A scoop's or the cone's name read as a whole number; false for any other name.
bool ReadNumber(const std::string& name, int& number);

}  // namespace Level3
