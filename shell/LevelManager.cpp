/*
 * Swaps the level object in the play scene and keeps the stored progress in step with it.
 * LoadLevel raises the static load count, removes the running copy and schedules LoadStep, which
 * clears the UI and texts, picks a template through the level mapping or the test list, stores the
 * level number and places a copy under the canvas or world holder. The resource path depends on
 * flags, so LoadStep sets those before it calls LoadLevelDataPrefab. CheckUnLock and LoadNextLevel
 * raise the unlocked level.
 */
#include "shell/LevelManager.h"

#include <algorithm>

#include "base/CUtils.h"
#include "base/LevelMapping.h"
#include "base/Prefs.h"
#include "base/Timer.h"
#include "engine/app/AppOptions.h"
#include "engine/app/GameEvents.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/data/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "services/ConfigController.h"
#include "services/DynamoDbController.h"
#include "services/FirebaseAnalyticsController.h"
#include "shell/GameManager.h"
#include "shell/LevelCommon.h"
#include "shell/LevelTexts.h"
#include "shell/MainController.h"
#include "shell/MotionListener.h"

void LevelManager::Awake() {
    if (!Instance) Instance = this;
    if (std::optional<std::string> path = engine::StartupValue("level-object"))
        UseLevelObject(*path);
}

// With isUseCSV off, LoadStep passes the store level itself and the single list entry answers for
// it. If the path does not load, the list stays empty, so a later ordinary load gets a null
// template and ends in LoadStep's failure branch.
void LevelManager::UseLevelObject(const std::string& path) {
    isUseCSV = false;
    lstLevelPrefabTest.clear();
    if (engine::GameObject* levelTemplate = engine::Resources::Load(path))
        lstLevelPrefabTest.push_back(levelTemplate);
    else
        engine::Debug::LogError("Cann't load level: " + path + " in resource file");
}

void LevelManager::Start() {
    engine::Input::SetMultiTouchEnabled(false);
    levelNum = Const::NUM_LEVEL_IN_GAME;
}

// The counter is static and outlives the manager, so a callback that kept an earlier count fails
// IsCurrentLoad even after this object is gone.
void LevelManager::OnDestroy() {
    // Leaving the play scene ends its load too.
    ++_loadCount;
}

// The old copy goes at once and the new one waits for the timer, so levelGameObj is null in
// between. The callback holds a Ref instead of a bare this: if the manager is destroyed within the
// 0.03 s, the step does nothing.
void LevelManager::LoadLevel(int level, bool isReloadLevel) {
    ++_loadCount;
    if (isReloadLevel) engine::GameEvents::Emit("reload", {{"store", level}});
    DeleteCurrentLevel();
    if (MainController* main = MainController::Instance()) main->level = level;
    Timer::Schedule(this, 0.03f, [self = engine::Ref<LevelManager>(this), level, isReloadLevel] {
        if (self) self->LoadStep(level, isReloadLevel);
    });
}

void LevelManager::LoadStep(int level, bool isReloadLevel) {
    if (FirebaseAnalyticsController::Instance)
        FirebaseAnalyticsController::Instance->SendLevelStart(Prefs::currentLevel());
    if (LevelCommon::levelCommon) LevelCommon::levelCommon->isWin = false;
    // Has to come before the copy is made: it empties the win, tip and question texts, which the
    // new level's scripts write in their Start. Clearing later could wipe the new ones.
    ResetAllUI();
    // Store levels run from 1 to NUM_LEVEL_IN_GAME inclusive. Any other number leads back to level
    // select before the mapping is asked or the stored level changes.
    if (level < 1 || level > Const::NUM_LEVEL_IN_GAME) {
        engine::Debug::LogError("Invalid level index: " + std::to_string(level));
        CUtils::LoadScene(Const::INDEX_SCENE_SELECT_LEVEL, false, true);
        return;
    }
    currentLevelDev = LevelMapping::GetCorrespondLevelDev(level);
    isLevelV3 = LevelMapping::GetCorrespondIsLevelV3(level);
    engine::GameObject* levelTemplate = nullptr;
    if (isUseCSV) {
        isCanvasLevel = LevelMapping::GetCorrespondIsCanvas(level);
        levelTemplate = LoadLevelDataPrefab(currentLevelDev);
    } else {
        levelTemplate = LoadLevelDataPrefab(level);
    }
    if (!levelTemplate) {
        // Nothing of the last level's ending may outlive it: the scene's buttons stay live, so the
        // player can skip, reload or leave a level that does not load.
        if (GameManager::Instance) GameManager::Instance->UnBlockUI();
        // Stored although nothing is shown, so LoadCurrentLevel tries this level again and
        // LoadNextLevel moves on from it. A special level leaves the stored number alone.
        if (!isPlayLevelSPecial) Prefs::SetCurrentLevel(level);
        engine::Debug::Log("Cann't load level: " + std::to_string(level) + " in resource file");
        if (isUseCSV) {
            std::string why = LevelMapping::WhyNoLevel(level);
            if (why.empty())
                why = "level mapping: store level " + std::to_string(level) + " has dev level " +
                      std::to_string(currentLevelDev) + ", but " + LevelResourcePath() +
                      std::to_string(currentLevelDev) + " does not load";
            engine::Debug::LogError(why);
        }
        return;
    }
    const std::string path = engine::Resources::PathOf(levelTemplate);
    // Without the table the template tells its own kind: with an IsWorldSpaceInstance it is a
    // world level, without one a canvas level. A special level counts as world either way.
    if (!isUseCSV)
        isCanvasLevel =
            isPlayLevelSPecial ? false : !levelTemplate->GetComponent<IsWorldSpaceInstance>();
    if (!isCanvasLevel) {
        if (auto* world = levelTemplate->GetComponent<IsWorldSpaceInstance>()) {
            currentLevelDev = world->level;
            isCanPlayContinue = world->isCanPlayContinue;
        }
    } else {
        isCanPlayContinue = false;
    }
    if (!isPlayLevelSPecial) Prefs::SetCurrentLevel(level);
    // DeleteCurrentLevel knew only levelGameObj. This sweep also removes anything else under the
    // two holders, such as the copy of an earlier LoadStep when two loads were asked for in quick
    // succession.
    DestroyOldLevel();

    MainController* main = MainController::Instance();
    engine::Transform* holder = nullptr;
    if (isCanvasLevel) {
        engine::Input::SetMultiTouchEnabled(true);
        if (main) {
            holder = main->levelHolderCanvas.get();
            main->OffTextTitleWorldSpace();
        }
    } else {
        engine::Input::SetMultiTouchEnabled(false);
        if (main) holder = main->levelHolderNotCanvas.get();
    }
    engine::GameObject* copy = engine::Instantiate(levelTemplate, holder);
    copy->transform()->SetLocalPosition({0, 0, 0});
    levelGameObj = copy;
    // Levels with an IsWorldSpaceInstance set the camera size in that script's Start; the others
    // get this fixed size, so none keeps the zoom of the level before.
    if (!copy->GetComponent<IsWorldSpaceInstance>())
        if (engine::Camera* cam = engine::Camera::main()) cam->orthographicSize = 6;
    if (GameManager::Instance) GameManager::Instance->UnBlockUI();
    if (CUtils::IsLastLevel() && QX::DynamoDbController::Instance)
        QX::DynamoDbController::Instance->SetLevelWinRate(true, false, false);
    if (main) main->CheckInternet();

    engine::GameEvents::Emit("level", {{"store", level},
                                       {"dev", currentLevelDev},
                                       {"path", path},
                                       {"canvas", isCanvasLevel},
                                       {"v3", isLevelV3},
                                       {"special", isPlayLevelSPecial}});
    // A reload skips the guide and the start data below. LoadNextLevel passes true as well, so a
    // level reached through it also stops here.
    if (isReloadLevel) return;

    if (level == 67 && Prefs::IsWatchedGuideDialog() == 0 && main && main->guideHowToPlay) {
        Prefs::SetIsWatchedGuideDialog(1);
        main->guideHowToPlay->SetActive(true);
        if (main->onDialogOpened) main->onDialogOpened->NotifyAll();
        main->HideBlockButton();
    }
    if (ConfigController::instance) ConfigController::instance->InitDataStartLevel();
}

// The order of the tests is the precedence: a level that is both V3 and canvas gets the V3 path,
// and the special flag beats both.
std::string LevelManager::LevelResourcePath() const {
    if (isPlayLevelSPecial) return Const::URL_SPECIAL_LV;
    if (isLevelV3) return Const::URL_MAIN_LV_V3;
    if (isCanvasLevel) return Const::URL_MAIN_LV_OLD;
    return Const::URL_MAIN_LV;
}

engine::GameObject* LevelManager::LoadLevelDataPrefab(int n) {
    engine::Resources::UnloadUnusedAssets();
    if (isUseCSV || isPlayLevelSPecial) {
        // Dev level 0 is a table row that did not read: there is no such level object.
        if (n < 1) return nullptr;
        return engine::Resources::Load(LevelResourcePath() + std::to_string(n));
    }
    engine::Debug::Log("level: " + std::to_string(n));
    if (lstLevelPrefabTest.empty()) return nullptr;
    // Store levels past the end of the list reuse its last entry: with 3 entries, level 5 gives
    // clamp(4, 0, 2) = 2, and with one entry each level gives 0. The empty list must be ruled out
    // first, since the upper bound would then be -1, below the lower one.
    int i = std::clamp(n - 1, 0, static_cast<int>(lstLevelPrefabTest.size()) - 1);
    return lstLevelPrefabTest[static_cast<size_t>(i)].get();
}

void LevelManager::LoadCurrentLevel(bool isReloadLevel) {
    isPlayLevelSPecial = false;
    LoadLevel(Prefs::currentLevel(), isReloadLevel);
}

void LevelManager::LoadLevelCurrentTemp() { LoadLevel(Prefs::currentLevel(), true); }

void LevelManager::LoadNextLevel() {
    if (Prefs::currentLevel() < levelNum) {
        // LoadLevel stores the new current level only in its delayed step, so currentLevel() + 1
        // still means the same next level in the lines below. With current 5 and unlocked 6, level
        // 6 is loaded and 6 is written as unlocked.
        LoadLevel(Prefs::currentLevel() + 1, true);
        if (Prefs::currentLevel() + 1 >= Prefs::unlockedLevel())
            Prefs::SetUnlockedLevel(Prefs::currentLevel() + 1);
    } else {
        engine::Debug::Log("Level is max");
    }
}

// With current 7 and unlocked 7, both become 8. Replaying 3 with 10 unlocked moves current to 4
// and leaves 10. After the last level current stays at levelNum while unlocked goes one past it,
// which makes the level list show that last button as open instead of ready.
void LevelManager::CheckUnLock() {
    CUtils::SetSendStartLevel(false);
    isShowHint = false;
    const int next = Prefs::currentLevel() + 1;
    const int unlocked = Prefs::unlockedLevel();
    // A half-written step (current moved, unlocked not) would strand the player behind a lock.
    Prefs::WriteTogether([&] {
        if (next > levelNum) {
            Prefs::SetCurrentLevel(levelNum);
            Prefs::SetUnlockedLevel(levelNum + 1);
        } else {
            Prefs::SetCurrentLevel(next);
            if (unlocked < next) Prefs::SetUnlockedLevel(next);
        }
    });
}

void LevelManager::DeleteCurrentLevel() {
    if (levelGameObj) engine::Destroy(levelGameObj.get());
    levelGameObj = nullptr;
}

void LevelManager::HideCurrentLevel() {
    if (levelGameObj) levelGameObj->SetActive(false);
}

void LevelManager::ShowCurrentLevel() {
    if (levelGameObj) levelGameObj->SetActive(true);
}

void LevelManager::DestroyOldLevel() {
    if (MainController* main = MainController::Instance()) {
        RemoveAllChild(main->levelHolderNotCanvas.get());
        RemoveAllChild(main->levelHolderCanvas.get());
    }
}

// Loops over a copy of the child list, so a change to the live list by Destroy cannot upset the
// iteration.
void LevelManager::RemoveAllChild(engine::Transform* trans) {
    if (!trans) return;
    for (engine::Transform* child : std::vector<engine::Transform*>(trans->children()))
        engine::Destroy(child->gameObject());
}

void LevelManager::ResetAllUI() {
    if (MotionListener* motion = MotionListener::helper.get()) motion->HideCountdown();
    ResetTextsInPreLevel();
    if (MainController* main = MainController::Instance()) main->ResetUI();
}

void LevelManager::ResetTextsInPreLevel() {
    winText.clear();
    tipText.clear();
    questionText.clear();
}

// Inclusive: with 8 unlocked, level 8 can be played and level 9 cannot.
bool LevelManager::IsUnlock(int level) const { return Prefs::unlockedLevel() >= level; }

int LevelManager::GetCurrentLevelIndex() const { return Prefs::currentLevel(); }

std::string LevelManager::GetQuestionText() const {
    if (questionText.empty()) {
        engine::Debug::LogError("Level " + (levelGameObj ? levelGameObj->name : std::string()) +
                                " is missing question txt");
        return "Missing title";
    }
    return questionText;
}

void LevelManager::SetLevelEvent(int, const std::string&, int) {}

void LevelManager::Register(engine::TypeRegistry& r) {
    r.Add<LevelManager>("LevelManager")
        .Field("lstLevelPrefabTest", &LevelManager::lstLevelPrefabTest)
        .Field("isUseCSV", &LevelManager::isUseCSV)
        .Method("LoadCurrentLevel", &LevelManager::LoadCurrentLevel)
        .Method("LoadLevelCurrentTemp", &LevelManager::LoadLevelCurrentTemp)
        .Method("LoadNextLevel", &LevelManager::LoadNextLevel)
        .Method("HideCurrentLevel", &LevelManager::HideCurrentLevel)
        .Method("ShowCurrentLevel", &LevelManager::ShowCurrentLevel)
        .Method("ResetTextsInPreLevel", &LevelManager::ResetTextsInPreLevel);
}
