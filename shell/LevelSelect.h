#pragma once
// The level-select scenes: one button per store level in a scrolling grid, played levels open,
// the frontier marked, later ones locked; and the current level number label.

#include <vector>

#include "base/GameEvent.h"
#include "engine/assets/Sprite.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace engine {
class TypeRegistry;
}

class LevelButton;

class LevelMenuControl : public engine::Script {
public:
    // The button template's root (it carries a LevelButton).
    engine::Ref<engine::GameObject> levelButtonPrefab;
    engine::Ref<engine::RectTransform> levelButtonParent;
    engine::Ref<engine::GameObject> commingSoonPref;
    engine::Ref<engine::GameObject> chen_trc_coming_soon;
    std::vector<engine::Ref<LevelButton>> levelButtons;
    engine::Ref<engine::Sprite> lockBgBtn;
    engine::Ref<engine::Sprite> unlockBgBtn;
    engine::Ref<engine::Sprite> readyBgBtn;
    engine::Ref<engine::RectTransform> rectScrollView;
    engine::Ref<engine::GridLayoutGroup> gridLayout;
    engine::Ref<engine::ScrollRect> _scrollRectComponent;
    engine::Ref<engine::RectTransform> _container;
    engine::Ref<engine::RectTransform> rectButtonLevelMax;

    void CreateAllLevelButtons();
    void SnapTo(engine::RectTransform* target);
    static float GetSiteItemRow(const engine::GridLayoutGroup* grid);
    void LerpToChildScrollView(engine::RectTransform* target);

    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override;

private:
    engine::Routine LerpToChild(engine::Ref<engine::RectTransform> target);
};

class LevelButton : public engine::Script {
public:
    int level = 0;
    engine::Ref<engine::Image> levelStateImage;
    engine::Ref<engine::Image> lockImage;
    engine::Ref<engine::Image> currentImage;
    engine::Ref<engine::Text> levelText;
    engine::Ref<GameEvent> onButtonClicked;
    // 0 open, 1 ready (the frontier), 2 locked.
    int state = 2;

    void SetLevelText(int level);
    void SetLevelText(int lvIndex, const std::string& level);
    void UpdateState(LevelMenuControl* levelMenuControl);
    void LoadLevel();

    static void Register(engine::TypeRegistry& r);
};

class LevelNumberDisplay : public engine::Script {
public:
    engine::Ref<engine::Text> levelNumber;

    // Writes the store level on screen (the stored current level where no level is loading).
    void Refresh();

    static void Register(engine::TypeRegistry& r);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    // The level load last shown: each load (Next, reload, a pass) writes the number again.
    int _shownLoad = -1;
};
