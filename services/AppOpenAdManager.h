#pragma once
// App-open ads at start-up. No ad network is wired in yet: the first ad never shows, so the
// loading scene's bar decides when the play scene comes.

#include "base/Listener.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"

namespace engine {
class TypeRegistry;
}

// The loading scene, which brings the play scene once the first app-open ad has gone.
struct AppOpenAdListener {
    virtual void LoadMain() = 0;

protected:
    ~AppOpenAdListener() = default;
};

class AppOpenAdManager : public engine::Script {
public:
    static inline engine::Ref<AppOpenAdManager> Instance;
    // The loading scene's controller sets itself here when it wakes and clears itself when it goes.
    static inline ListenerSlot<AppOpenAdListener> loadingScene;

    // The first app-open ad of the start-up is on screen.
    bool WaitOpenAppClose = false;

    // The first ad went (dismissed or failed to show): the play scene may come now.
    void OnFirstAdClosed();

    static void Register(engine::TypeRegistry& r);

protected:
    void Awake() override;
};
