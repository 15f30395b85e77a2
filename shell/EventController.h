#pragma once
// The play mode (main or the Halloween event) and the buttons that switch it.

#include "engine/core/Object.h"
#include "engine/core/Script.h"

namespace engine {
class TypeRegistry;
}

class EventController {
public:
    enum EventType { MAIN = 0, HALOWEEN = 1 };

    static inline int event_now = MAIN;

    // Sets the mode; the level-select scene of that mode.
    static int SetEventController(int eventType);
    static int PlayEvent();
    // The mode's name, which keys its stored progress.
    static const char* ModeName();
};

class EventButton : public engine::Script {
public:
    int event_btn = EventController::MAIN;

    void ChooseEventEx();

    static void Register(engine::TypeRegistry& r);
};

class ButtonHaloween : public engine::Script {
public:
    int eventType = EventController::HALOWEEN;

    void LoadSceneSelectLevelHaloween();

    static void Register(engine::TypeRegistry& r);
};
