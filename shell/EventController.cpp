/*
 * Switches the play mode and opens the matching level-select scene. The buttons go through
 * SetEventController, which stores the mode in the shared `event_now`, saves its name in Prefs,
 * and lets PlayEvent prepare the event levels.
 */
#include "shell/EventController.h"

#include "base/CUtils.h"
#include "base/Const.h"
#include "base/Prefs.h"
#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "shell/LevelManager.h"

int EventController::SetEventController(int eventType) {
    // Must come first: ModeName and PlayEvent both read `event_now`.
    event_now = eventType;
    Prefs::SetPlayModeName(EventController::ModeName());
    return PlayEvent();
}

int EventController::PlayEvent() {
    if (event_now == HALOWEEN) {
        engine::Debug::Log("1");
        if (LevelManager::Instance)
            LevelManager::Instance->SetLevelEvent(2, Const::URL_HALOWEEN_LV, 1);
    } else if (event_now == MAIN) {
        engine::Debug::Log("0");
    }
    // Turns the mode into a scene index: MAIN (0) gives 2 and HALOWEEN (1) gives 3.
    return event_now + 2;
}

// Any value other than HALOWEEN is named "MAIN".
const char* EventController::ModeName() { return event_now == HALOWEEN ? "HALOWEEN" : "MAIN"; }

void EventButton::ChooseEventEx() {
    CUtils::LoadScene(EventController::SetEventController(event_btn), true, false);
}

void EventButton::Register(engine::TypeRegistry& r) {
    r.Add<EventButton>("EventButton")
        .Field("event_btn", &EventButton::event_btn)
        .Method("ChooseEventEx", &EventButton::ChooseEventEx);
}

void ButtonHaloween::LoadSceneSelectLevelHaloween() {
    // Only the mode change is used here; the returned index is dropped and the scene comes from
    // its own constant.
    EventController::SetEventController(eventType);
    CUtils::LoadScene(Const::INDEX_SCENE_SELECT_LEVEL_HALOWEEN, true, false);
}

void ButtonHaloween::Register(engine::TypeRegistry& r) {
    r.Add<ButtonHaloween>("ButtonHaloween")
        .Field("eventType", &ButtonHaloween::eventType)
        .Method("LoadSceneSelectLevelHaloween", &ButtonHaloween::LoadSceneSelectLevelHaloween);
}
