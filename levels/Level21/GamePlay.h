#pragma once
// Six taps in a set order; every tap numbers the tapped thing and shuffles all things over
// their places. The verdict comes only after the sixth tap.

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/input/PointerHandlers.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class TypeRegistry;
}

namespace Level21 {

class GamePlay : public engine::Script {
public:
    // The taps so far.
    int numberCount = 0;
    std::vector<engine::Ref<engine::RectTransform>> objs;
    std::string winText;
    std::string tipText;

    // A random permutation of the things over their current places.
    void RandomObjs();

    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override;
};

class ObjThings : public engine::Script, public engine::IPointerClickHandler {
public:
    // The steps (from 0) at which this thing must be tapped, in order.
    std::vector<int> ids;
    engine::Ref<GamePlay> gameLv21;

    void OnPointerClick(engine::PointerEventData& e) override;

    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override;
};

}  // namespace Level21
