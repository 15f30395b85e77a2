#pragma once
// Plays the default button sound when its object is clicked.

#include "engine/core/Script.h"
#include "engine/data/TypeRegistry.h"
#include "engine/input/PointerHandlers.h"

class PlayClickSound : public engine::Script, public engine::IPointerClickHandler {
public:
    void OnPointerClick(engine::PointerEventData& e) override;

    static void Register(engine::TypeRegistry& r);
};
