#pragma once
// The loading scene's and the level-select scenes' controllers.

#include "engine/core/Object.h"
#include "engine/ui/Slider.h"
#include "services/AppOpenAdManager.h"
#include "shell/BaseController.h"

namespace engine {
class TypeRegistry;
}

class HomeController : public BaseController, public AppOpenAdListener {
public:
    // Set each time one wakes.
    static inline engine::Ref<HomeController> Instance;

    float timeLoading = 5;
    engine::Ref<engine::Slider> slider;

    bool LoadSceneMain() const { return _loadSceneMain; }
    void SetLoadSceneMain(bool value) { _loadSceneMain = value; }

    void CheckLoadMain() override;
    // Loads the play scene; a second call (the ad manager and the bar both finishing) does not.
    void LoadMain() override;

    static void Register(engine::TypeRegistry& r);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine FillBar();

    bool _loadSceneMain = false;
};

class SellectLevelController : public BaseController {
public:
    void OpenSceneHome();
    void OpenSceneSelectLevel();

    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override;
};
