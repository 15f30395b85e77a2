#include "services/AppOpenAdManager.h"

#include "engine/data/TypeRegistry.h"
#include "shell/SceneControllers.h"

void AppOpenAdManager::Awake() { Instance = this; }

void AppOpenAdManager::OnFirstAdClosed() {
    if (!WaitOpenAppClose) return;
    WaitOpenAppClose = false;
    if (HomeController::Instance) HomeController::Instance->LoadMain();
}

void AppOpenAdManager::Register(engine::TypeRegistry& r) {
    r.Add<AppOpenAdManager>("AppOpenAdManager")
        .Field("WaitOpenAppClose", &AppOpenAdManager::WaitOpenAppClose)
        .Method("OnFirstAdClosed", &AppOpenAdManager::OnFirstAdClosed);
}
