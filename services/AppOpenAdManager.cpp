#include "services/AppOpenAdManager.h"

#include "engine/data/TypeRegistry.h"

void AppOpenAdManager::Awake() { Instance = this; }

void AppOpenAdManager::OnFirstAdClosed() {
    if (!WaitOpenAppClose) return;
    WaitOpenAppClose = false;
    if (AppOpenAdListener* loading = loadingScene.get()) loading->LoadMain();
}

void AppOpenAdManager::Register(engine::TypeRegistry& r) {
    r.Add<AppOpenAdManager>("AppOpenAdManager")
        .Field("WaitOpenAppClose", &AppOpenAdManager::WaitOpenAppClose)
        .Method("OnFirstAdClosed", &AppOpenAdManager::OnFirstAdClosed);
}
