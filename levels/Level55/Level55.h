#pragma once
// Dirt on the car's windscreen and a rag in the mechanic's pocket: every stroke of the rag across
// a spot fades it a step, and once enough spots are clean the level is won.

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/ui/Image.h"

class ActionCount;

namespace engine {
class Collider2D;
class TypeRegistry;
}  // namespace engine

namespace Level55 {

// One dirt spot: each contact of the rag that begins takes a share of its colour's alpha.
class DirtyTrigger : public engine::Script {
public:
    int targetSwipeNum = 3;
    engine::Ref<ActionCount> actionCount;
    engine::Ref<engine::Image> dirtyImage;
    int currentSwipe = 0;
    engine::Color32 dirtyColor;

    void OnTriggerEnter2D(engine::Collider2D* other) override;
    // The alpha after one stroke of `target` strokes; never below clean.
    static std::uint8_t StrokedAlpha(std::uint8_t alpha, int target);

    static void Register(engine::TypeRegistry& r);

protected:
    void Awake() override;
    void Start() override;
};

// Watches the spot counter on its own object and wins once it has reached its target.
class GamePlay : public engine::Script {
public:
    engine::Ref<ActionCount> _actionCnt;
    bool _isWon = false;

    static void Register(engine::TypeRegistry& r);

protected:
    void Awake() override;
    void Update() override;
};

// On the rag: whenever a contact ends it is drawn again right over the first two siblings (the
// backdrop and the car), so it wipes over the dirt while the pocket's front stays over it.
class Pocket : public engine::Script {
public:
    void OnTriggerExit2D(engine::Collider2D* other) override;

    static void Register(engine::TypeRegistry& r);
};

}  // namespace Level55
