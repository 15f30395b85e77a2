#pragma once
// The elephant's lost key: it lies in the gift box. A tap opens the box, the phone turned upside
// down shakes the key out, and the key dropped on the elephant goes to his trunk.

#include <string>

#include "engine/assets/Sprite.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"

namespace engine {
class TypeRegistry;
}

namespace Level122 {

class GamePlay : public engine::Script {
public:
    static constexpr float kSlideSeconds = 0.5f;

    engine::Ref<engine::GameObject> key;
    // Where the key lands when it falls out of the box.
    engine::Ref<engine::Transform> pointMove;
    // The key's parent once it is out, drawn above the box.
    engine::Ref<engine::Transform> transformPr;
    std::string winText;
    std::string tipText;
    // Set by the first turn with the key in sight: it falls out once.
    bool _isAccen = false;

    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override;
    void Update() override;

private:
    // The key is out: it can be picked up and touched, above the box.
    void KeyOut();
};

// The gift box: a tap opens it and shows the key; after that every release on it, tap or drag,
// sends it home with the cross (its ComeBackXMouse).
class Box : public engine::Script {
public:
    engine::Ref<engine::Sprite> img;
    engine::Ref<engine::GameObject> key;

    void ClickBox();

    static void Register(engine::TypeRegistry& r);
};

class Elephent : public engine::Script {
public:
    static constexpr float kGiveSeconds = 0.6f;

    // Where the key goes on the elephant: his trunk.
    engine::Ref<engine::Transform> pointKey;
    engine::Ref<engine::GameObject> key;
    // The key is over him (flipped on each enter and exit).
    bool _istrigger = false;
    // Set by the release that gives him the key: a second release gives nothing.
    bool _isGiven = false;

    void SetupWhenTrigger() { _istrigger = !_istrigger; }
    // The key let go: on him, input stops, the key goes to his trunk and the level is won.
    void KeyWithElephent();

    static void Register(engine::TypeRegistry& r);
};

}  // namespace Level122
