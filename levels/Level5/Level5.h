#pragma once
// Count the candies and enter the count with an Up/Down/Clear/OK picker. Three random candies
// are copied into a second group at every load, so the count stays the same.

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/ui/Text.h"

namespace Level5 {

class GamePlay : public engine::Script {
public:
    std::vector<engine::Ref<engine::GameObject>> candies;
    engine::Ref<engine::GameObject> parentObj;
    std::string winText;
    std::string tipText;

protected:
    void Start() override;
};

// The picker's key handler (not the interface control of the same name).
class Button : public engine::Script {
public:
    engine::Ref<engine::Text> text;
    std::string conditionWin = "11";

    void ClickBtn(engine::GameObject* buttonObj);
};

// The picker panel: moved a little lower on the tall screens.
class Buttons : public engine::Script {
protected:
    void Start() override;
};

}  // namespace Level5
