#pragma once
// The water fight: Dad's water gun has slipped behind the sofa. Turned upside down, the phone
// lets it slide out above the sofa; dropped on Dad, he holds it and the girl squeals.

#include <string>

#include "engine/assets/Sprite.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/ui/Image.h"

namespace engine {
class TypeRegistry;
}

namespace Level120 {

class GamePlay : public engine::Script {
public:
    static constexpr float kSlideSeconds = 0.5f;

    engine::Ref<engine::GameObject> gun;
    // The gun slides up to this height, keeping its own x.
    engine::Ref<engine::Transform> point;
    // The gun's parent once it is out, drawn above the sofa.
    engine::Ref<engine::Transform> transPr;
    std::string winText;
    std::string tipText;
    // Set by the first turn: the gun slides out once.
    bool _isAccen = false;

    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override;
    void Update() override;

private:
    // The slide is over: the gun can be picked up, above everything behind it.
    void GunOut();
};

// Dad, who answers to the gun dropped on him.
class Men : public engine::Script {
public:
    engine::Ref<engine::Sprite> imgGirlScare;
    engine::Ref<engine::Sprite> imgMenGun;
    engine::Ref<engine::Image> girl;
    engine::Ref<engine::GameObject> gun;
    // The gun is over him (flipped on each enter and exit).
    bool _isTrigger = false;

    void SetupWhenTrigger() { _isTrigger = !_isTrigger; }
    // The gun let go: on him, he takes it and the level is won; elsewhere nothing happens.
    void MenWithGun();

    static void Register(engine::TypeRegistry& r);
};

}  // namespace Level120
