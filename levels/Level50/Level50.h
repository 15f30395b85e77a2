#pragma once
// The walker on safe ground: held arrows scroll the ground under him, a tap jumps; any solid
// thing that is not ground tagged "Box" ends the walk with the cross and a reload, the flag
// tagged "ObjWiner" wins.

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class TypeRegistry;
}

namespace Level50 {

class Person;

class GamePlay : public engine::Script {
public:
    // The jump velocity, world units a second.
    float speed = 2;
    engine::Ref<engine::Collider2D> final;
    engine::Ref<engine::Transform> background;
    engine::Ref<engine::Rigidbody2D> bodyPerson;
    engine::Ref<Person> person;
    engine::Ref<engine::RectTransform> rectPerson;
    std::string winText;
    std::string tipText;

    // A walk button held: 1 scrolls the ground right (he walks left), -1 left.
    void MoveLeftRight(int moveRight);
    void StopMoveRight();
    void Jump();

    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override;
};

class Person : public engine::Script {
public:
    bool IsGrounded = true;
    bool isRight = true;

    void ChangeIsGround() { IsGrounded = false; }
    // The walk is over, won or lost: the first ending is the only one.
    bool ended() const { return _ended; }

    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

    static void Register(engine::TypeRegistry& r);

private:
    bool _isCanCheckLose = true;
    bool _ended = false;
};

}  // namespace Level50
