#pragma once
// Turns a store level into a level object on screen, advances progress after a win or a pass,
// and holds the texts the running level hands in.

#include <string>
#include <vector>

#include "base/Const.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"

namespace engine {
class Transform;
class TypeRegistry;
}  // namespace engine

class LevelManager : public engine::Script {
public:
    // The first live one.
    static inline engine::Ref<LevelManager> Instance;

    std::vector<engine::Ref<engine::GameObject>> lstLevelPrefabTest;
    // The level-select scenes read these after the play scene has gone, so they are kept here.
    static inline int currentLevelDev = 0;
    bool isCanvasLevel = false;
    bool isLevelV3 = false;
    engine::Ref<engine::GameObject> levelGameObj;
    std::string winText;
    std::string tipText;
    std::string questionText;
    static inline int levelNum = Const::NUM_LEVEL_IN_GAME;
    bool isShowHint = false;
    bool isUseCSV = true;
    bool isCanPlayContinue = false;
    static inline bool isPlayLevelSPecial = false;

    // Counts level loads. What a level's ending scheduled (a delayed tick, cross or win) acts only
    // while the load it was scheduled in is still the current one.
    static int LoadCount() { return _loadCount; }
    static bool IsCurrentLoad(int load) { return load == _loadCount; }

    // The work runs 0.03 s later, once every object of a fresh scene has started.
    void LoadLevel(int level, bool isReloadLevel);
    void LoadCurrentLevel(bool isReloadLevel);
    void LoadLevelCurrentTemp();
    void LoadNextLevel();
    // The progress of a win or a pass: the next store level current, and unlocked when it is
    // new. Both values are written as one.
    void CheckUnLock();
    void DeleteCurrentLevel();
    void HideCurrentLevel();
    void ShowCurrentLevel();
    void DestroyOldLevel();
    static void RemoveAllChild(engine::Transform* trans);
    void ResetAllUI();
    void ResetTextsInPreLevel();
    bool IsUnlock(int level) const;

    const std::string& GetCurrentWinText() const { return winText; }
    const std::string& GetCurrentLevelTipText() const { return tipText; }
    int GetCurrentLevelDev() const { return currentLevelDev; }
    bool GetCurrentIsCanvas() const { return isCanvasLevel; }
    engine::GameObject* GetCurrentLevelGameObject() const { return levelGameObj.get(); }
    int GetTotalLevelNumber() const { return levelNum; }
    int GetCurrentLevelIndex() const;
    void SetQuestionText(const std::string& txt) { questionText = txt; }
    std::string GetQuestionText() const;
    // Kept for the event modes; it changes nothing.
    void SetLevelEvent(int nLevel, const std::string& sLevel, int idEvent);

    // The resources path (without the number) chosen by the special, V3 and canvas flags.
    std::string LevelResourcePath() const;
    engine::GameObject* LoadLevelDataPrefab(int n);
    // The development road: the table off, `path`'s level object at every store level. A run
    // started with --level-object takes it when the play scene wakes.
    void UseLevelObject(const std::string& path);

    static void Register(engine::TypeRegistry& r);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void LoadStep(int level, bool isReloadLevel);

    static inline int _loadCount = 0;
};
