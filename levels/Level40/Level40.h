#pragma once
// The boy who will not eat his greens: the hamburger over him opens his mouth, and the
// vegetable dropped into the open mouth is eaten before he sees the trick.

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/Image.h"

namespace engine {
class TypeRegistry;
}

namespace Level40 {

// Marks the two draggable things, so the boy and his mouth tell them apart.
class Hamburger : public engine::Script {
public:
    static void Register(engine::TypeRegistry& r);
};

class Vegetable : public engine::Script {
public:
    static void Register(engine::TypeRegistry& r);
};

class GamePlay : public engine::Script {
public:
    bool isWin = false;

    // The tick a second later, then the win; once only.
    void Win();
    bool IsWin() const { return isWin; }

    static void Register(engine::TypeRegistry& r);
};

// On the mouth, whose collider is on only while the hamburger is over the boy.
class MouthTrigger : public engine::Script {
public:
    engine::Ref<GamePlay> gamePlay;
    engine::Ref<engine::Image> boyImage;
    engine::Ref<engine::Sprite> angryBoySprite;
    bool isTrigger = false;

    bool IsTrigger() const { return isTrigger; }
    void OnTriggerEnter2D(engine::Collider2D* other) override;

    static void Register(engine::TypeRegistry& r);
};

// On the boy's area: the hamburger coming in opens the mouth, going away closes it again
// until the vegetable has gone in.
class BoyTrigger : public engine::Script {
public:
    engine::Ref<engine::Sprite> normalBoySprite;
    engine::Ref<engine::Sprite> happyBoySprite;
    engine::Ref<engine::Image> boyImage;
    engine::Ref<engine::Collider2D> mouthCollider;
    engine::Ref<GamePlay> gamePlay;
    engine::Ref<MouthTrigger> mouthTrigger;

    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;

    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override;
};

}  // namespace Level40
