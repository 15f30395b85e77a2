#pragma once
// The orchard count: the apples in sight are not all of them. Tipping the phone to a side tips
// the bucket over and shows the apples that were in it; turning the phone upside down makes the
// ball fall up through the tree and knock out the apple hidden in its leaves. The number picker
// takes the count, and its OK is the only answer.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"

namespace engine {
class Collider2D;
class TypeRegistry;
}  // namespace engine

namespace Level15 {

class GamePlay : public engine::Script {
public:
    // The picker's display, and the count that wins.
    engine::Ref<engine::Text> text;
    std::string condition;
    std::string winText;
    std::string tipText;

    // Bound to the picker's buttons, each passing itself: "Up", "Down", "Clear" or "OK".
    void ClickBtn(engine::GameObject* button);

    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override;
};

// Tips once, to the side the phone is first tilted to. It turns in world space, so it stands
// under an unrotated parent.
class Bucket : public engine::Script {
public:
    // The bucket's angle lying on its right side, and on its left.
    static constexpr float kTippedRight = 255;
    static constexpr float kTippedLeft = 105;

    bool isLeftRight = false;

    static void Register(engine::TypeRegistry& r);

protected:
    void Update() override;
};

// Falls once, the first frame the phone is upside down: from startPos to endPos (local) in 1 s.
class Ball : public engine::Script {
public:
    engine::Vector3 startPos;
    engine::Vector3 endPos;
    bool _isCanRotate = true;

    static void Register(engine::TypeRegistry& r);

protected:
    void Update() override;
};

// An apple out of sight: it starts under `game` (drawn behind the bucket and the leaves) and is
// brought under `outPr`, in front, by the first thing that touches it.
class Apple : public engine::Script {
public:
    engine::Ref<engine::Transform> game;
    engine::Ref<engine::Transform> outPr;

    void OnTriggerEnter2D(engine::Collider2D* other) override;

    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override;
};

// The picker sits a little higher on a tall screen.
class ChangePosBtn : public engine::Script {
public:
    static constexpr float kTallY = -120;

    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override;
};

}  // namespace Level15
