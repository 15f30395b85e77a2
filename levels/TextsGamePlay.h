#pragma once
// The controller of a level whose riddle is all in its level object: on its first frame it hands
// the level's win and hint texts to the shell.

#include <string>

#include "engine/core/Script.h"
#include "engine/data/TypeRegistry.h"
#include "levels/LevelEnd.h"

namespace level_end {

class TextsGamePlay : public engine::Script {
public:
    std::string winText;
    std::string tipText;

    // Registers a level's controller with the two text fields.
    template <class T>
    static engine::TypeBuilder<T> AddWithTexts(engine::TypeRegistry& r, std::string name) {
        return r.Add<T>(std::move(name))
            .Field("winText", &TextsGamePlay::winText)
            .Field("tipText", &TextsGamePlay::tipText);
    }

protected:
    void Start() override { HandOverTexts(winText, tipText); }
};

}  // namespace level_end
