/*
 * Runs the loading scene and the level-select scene. HomeController fills a bar over timeLoading,
 * by the motion helper or by its own coroutine, and both ways end in CheckLoadMain, which loads
 * the main scene unless an app-open ad holds it back. _loadSceneMain keeps that load to a single
 * time. SellectLevelController only sets the scene up and answers its buttons.
 */
#include "shell/SceneControllers.h"

#include "base/CUtils.h"
#include "base/Const.h"
#include "base/Music.h"
#include "base/NumberText.h"
#include "base/Sound.h"
#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/time/Time.h"
#include "services/AppOpenAdManager.h"
#include "shell/EventController.h"
#include "shell/LevelManager.h"
#include "shell/MotionListener.h"

void HomeController::Awake() {
    BaseController::Awake();
    Instance = this;
    // Offers this controller to the ad manager as the loading scene until OnDestroy clears it.
    AppOpenAdManager::loadingScene.Set(this, this);
}

void HomeController::OnDestroy() {
    AppOpenAdManager::loadingScene.Clear(this);
    BaseController::OnDestroy();
}

void HomeController::Start() {
    BaseController::Start();
    DectectShowBanner();
    if (Music::instance) Music::instance->Play(Music::Type::Main_2);
    if (slider) {
        // Both fills report progress from 0 to 1, so the slider needs the same range.
        slider->SetMinValue(0);
        slider->SetMaxValue(1);
    }
    // The callbacks may run after this controller is destroyed, so they hold a Ref and test it
    // before each use.
    engine::Ref<HomeController> self = this;
    auto done = [self] {
        if (!self) return;
        engine::Debug::Log("[Loading] Time out loading timeLoading= " +
                           NumberText::Format(self->timeLoading));
        self->CheckLoadMain();
    };
    auto show = [self](float v) {
        if (self && self->slider) self->slider->SetValue(v);
    };
    if (MotionListener* motion = MotionListener::helper.get())
        motion->ValueToByTime(show, 0, 1, timeLoading, done);
    else
        StartCoroutine(FillBar());
}

// The same fill when the scene has no motion helper.
engine::Routine HomeController::FillBar() {
    float t = 0;
    for (;;) {
        // Each frame adds its share of the whole time: with timeLoading 2 and frames of 0.5 s, t
        // goes 0.25, 0.5, 0.75, 1 and the fourth pass ends the loop.
        t += engine::Time::deltaTime() / timeLoading;
        if (slider) slider->SetValue(std::min(t, 1.0f));
        if (t >= 1) break;
        co_await engine::NextFrame();
    }
    engine::Debug::Log("[Loading] Time out loading timeLoading= " +
                       NumberText::Format(timeLoading));
    CheckLoadMain();
}

void HomeController::CheckLoadMain() {
    if (_loadSceneMain) return;
    // Returns without setting the flag, so a later call can still load. The fill calls this just
    // once and does not ask again.
    if (AppOpenAdManager::Instance().WaitOpenAppClose()) return;
    LoadMain();
    _loadSceneMain = true;
}

void HomeController::LoadMain() {
    if (_loadSceneMain) return;
    // Set before the load, so a second call returns at the check above.
    _loadSceneMain = true;
    CUtils::LoadScene(Const::INDEX_SCENE_MAIN, false, true);
}

void HomeController::Register(engine::TypeRegistry& r) {
    r.Add<HomeController>("HomeController")
        .Base<BaseController>()
        .Field("timeLoading", &HomeController::timeLoading)
        .Field("slider", &HomeController::slider)
        .Method("CheckLoadMain", &HomeController::CheckLoadMain)
        .Method("LoadMain", &HomeController::LoadMain);
}

void SellectLevelController::Start() {
    BaseController::Start();
    if (Music::instance) Music::instance->Play(Music::Type::Main_2);
    // The flag is static and outlives the play scene, so it is cleared here before a level is
    // chosen.
    LevelManager::isPlayLevelSPecial = false;
}

void SellectLevelController::OpenSceneHome() {
    if (Sound::instance) Sound::instance->PlayButton(Sound::Button::Default);
    CUtils::LoadScene(Const::INDEX_SCENE_MAIN, false, true);
}

void SellectLevelController::OpenSceneSelectLevel() {
    if (Sound::instance) Sound::instance->PlayButton(Sound::Button::Default);
    // SetEventController runs first, and its result is the index of the scene to load.
    CUtils::LoadScene(EventController::SetEventController(EventController::MAIN), false, false);
}

void SellectLevelController::Register(engine::TypeRegistry& r) {
    r.Add<SellectLevelController>("SellectLevelController")
        .Base<BaseController>()
        .Method("OpenSceneHome", &SellectLevelController::OpenSceneHome)
        .Method("OpenSceneSelectLevel", &SellectLevelController::OpenSceneSelectLevel);
}
