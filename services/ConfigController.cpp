#include "services/ConfigController.h"

#include "engine/data/TypeRegistry.h"

void ConfigController::Awake() {
    instance = this;
    _finalTestMode = false;
}

void ConfigController::InitDataStartLevel() {
    _timeStartLevel = engine::DateTime::Now();
    _userUseHintInThisLevel = false;
    userUsePassInThisLevel = false;
    _surveyAnswer = -1;
}

void ConfigController::CaculatorTimeEndLevel() {
    _timeEndLevel = engine::DateTime::Now();
    totalTimePlayInThisLevel = (_timeEndLevel - _timeStartLevel).TotalSeconds();
}

void ConfigController::Register(engine::TypeRegistry& r) {
    r.Add<ConfigController>("ConfigController")
        .Method("InitDataStartLevel", &ConfigController::InitDataStartLevel)
        .Method("CaculatorTimeEndLevel", &ConfigController::CaculatorTimeEndLevel);
}
