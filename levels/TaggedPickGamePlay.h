#pragma once
// The controller of the riddles where the right object carries the winner tag: tapped, it turns
// red and the tick shows where the finger touched; other objects get no reaction at all. Each
// such level derives its own GamePlay from it.

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Script.h"
#include "engine/data/TypeRegistry.h"

namespace engine {
class PointerEventData;
}

namespace level_end {

class TaggedPickGamePlay : public engine::Script {
public:
    bool isWin = false;

    // Bound to a pointer event of the candidates; `pressed` is the event's pressed object.
    void CheckIfWin(engine::GameObject* pressed);
    void ShowWinPanel(engine::GameObject* obj, const engine::PointerEventData* eventData);

    // Registers a level's controller with the won flag and the bound check.
    template <class T>
    static engine::TypeBuilder<T> AddWithPick(engine::TypeRegistry& r, std::string name) {
        return r.Add<T>(std::move(name))
            .Field("isWin", &TaggedPickGamePlay::isWin)
            .Method("CheckIfWin", &TaggedPickGamePlay::CheckIfWin);
    }
};

}  // namespace level_end
