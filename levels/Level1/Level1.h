#pragma once
// Tap the winning food; the foods change places at every load.

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/ui/RectTransform.h"

namespace Level1 {

class GamePlay : public engine::Script {
public:
    std::vector<engine::Ref<engine::RectTransform>> objFoods;
    std::vector<engine::Vector2> _posFoods;
    std::string winText;
    std::string tipText;

protected:
    void Start() override;

private:
    // Every food ends on one of the foods' own places, each place used once.
    void Shuffle();
};

class ObjLv1 : public engine::Script {
public:
    void ClickObject(engine::GameObject* obj);
};

}  // namespace Level1
