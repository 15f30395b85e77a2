#pragma once
// The cats' level controller (a global class): the cats take no taps until they are in place.

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/ui/Image.h"

namespace engine {
class Transform;
class TypeRegistry;
}  // namespace engine

class GamePlay : public engine::Script {
public:
    std::vector<engine::Ref<engine::Image>> cats;

    void ActivateCats();
    void Win(engine::Transform* trans);

    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override;

private:
    void SetCatsTakeHits(bool on);
};
