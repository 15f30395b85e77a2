/*
 * Builds the level list, handles a tap on one of its buttons and keeps the level number label
 * current. CreateAllLevelButtons compares each level with the stored unlocked level to set a
 * button's state, then adds the fillers and coming-soon objects and scrolls through SnapTo. A tap
 * on an open or ready button stores its level in Prefs and loads the main scene, so the choice
 * crosses the scene change in the stored value. The label polls LevelManager's load count and
 * rewrites itself when that changes.
 */
#include "shell/LevelSelect.h"

#include <algorithm>

#include "base/CUtils.h"
#include "base/Const.h"
#include "base/LevelMapping.h"
#include "base/Prefs.h"
#include "base/Sound.h"
#include "base/Timer.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/time/Time.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/UiObject.h"
#include "services/AdsController.h"
#include "services/ConfigController.h"
#include "shell/LevelManager.h"
#include "shell/MainController.h"
#include "shell/ShellDialogs.h"
#include "ui/ShowHidePanel.h"

namespace {
// False while either controller is absent, so the list then shows plain level numbers.
bool FinalTestMode() {
    return AdsController::instance && ConfigController::instance &&
           ConfigController::instance->FinalTestMode();
}

// A vertical offset in the scroll rectangle's own space.
float VerticalIn(const engine::RectTransform* space, const engine::Transform* t) {
    return space->InverseTransformPoint(t->position()).y;
}
}  // namespace

void LevelMenuControl::Start() {
    CreateAllLevelButtons();
    engine::Ref<LevelMenuControl> self = this;
    // Falls due after the 0.01 s timer that SnapTo starts inside CreateAllLevelButtons, so the
    // panel's scroll to the current level comes after the snap.
    Timer::Schedule(this, 0.05f, [self] {
        if (!self) return;
        // The list scrolled to the level being played; without its panel it stays at the top.
        if (ShowHidePanel* panel = ShowHidePanel::instance.get())
            panel->SetCurrentLevelPos(self->rectScrollView.get(), self->gridLayout.get());
        else
            engine::Debug::Log("Current level: " + std::to_string(Prefs::currentLevel()));
    });
}

void LevelMenuControl::CreateAllLevelButtons() {
    if (!levelButtonPrefab || !levelButtonParent) return;
    const int U = Prefs::unlockedLevel();
    const int count = LevelManager::levelNum;
    for (int n = 1; n <= count; ++n) {
        // In test mode a level without a mapping row ends the build: with 100 rows, n = 101 logs
        // the error and returns, and the fillers, coming-soon objects and snap are skipped too.
        if (FinalTestMode() && n > static_cast<int>(LevelMapping::levelMapping.size())) {
            engine::Debug::LogError("Missing level " + std::to_string(n));
            return;
        }
        engine::GameObject* copy =
            engine::Instantiate(levelButtonPrefab.get(), levelButtonParent.get());
        LevelButton* button = copy->GetComponent<LevelButton>();
        if (!button)
            return engine::Debug::LogError(
                "LevelMenuControl: the button template has no LevelButton");
        if (FinalTestMode()) {
            // Test mode shows the dev level beside the store level: store level 7 mapped to dev
            // level 123 reads "7(123)".
            button->SetLevelText(n, std::to_string(n) + "(" +
                                        std::to_string(LevelMapping::GetCorrespondLevelDev(n)) +
                                        ")");
            if (n == U)
                rectButtonLevelMax = dynamic_cast<engine::RectTransform*>(button->transform());
        } else {
            button->SetLevelText(n);
        }
        levelButtons.push_back(button);
        // Must be set before UpdateState, which picks the sprite and icons from it. With U = 5,
        // buttons 1 to 4 are open, 5 is ready and 6 onward are locked; with U one past the last
        // level, no button is ready.
        button->state = n < U ? 0 : (n == U ? 1 : 2);
        button->UpdateState(this);
    }
    // Adds one to three empty cells so that buttons and fillers together make a multiple of three
    // plus one: 10 levels get 3, 11 get 2 and 12 get 1, which is 13 in each case.
    const int empties = 3 - ((count - 1) % 3);
    for (int i = 0; i < empties; ++i) engine::CreateUiObject("1", levelButtonParent.get());
    // Runs before commingSoonPref is attached, so with an odd level count this object joins the
    // parent first; with an even count it is left where it was.
    if (count % 2 == 1 && chen_trc_coming_soon)
        chen_trc_coming_soon->transform()->SetParent(levelButtonParent.get(), false);
    if (commingSoonPref) commingSoonPref->transform()->SetParent(levelButtonParent.get(), false);
    // Switched on only after the children are in place, so the fitter has the complete list to
    // measure.
    if (auto* fitter = levelButtonParent->gameObject()->GetComponent<engine::ContentSizeFitter>())
        fitter->SetEnabled(true);
    SnapTo(rectButtonLevelMax.get());
}

// Rebuilds the layout first, because fresh buttons have no final positions until then, and reads
// the positions 0.01 s later. The Refs let the callback give up if the menu or target is gone by
// that time. A null target still gets the rebuild but no scroll.
void LevelMenuControl::SnapTo(engine::RectTransform* target) {
    if (levelButtonParent)
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(levelButtonParent.get());
    engine::Ref<LevelMenuControl> self = this;
    engine::Ref<engine::RectTransform> to = target;
    Timer::Schedule(this, 0.01f, [self, to] {
        if (!self || !self->_container || !self->_scrollRectComponent || !to) return;
        auto* space = dynamic_cast<engine::RectTransform*>(self->_scrollRectComponent->transform());
        if (!space) return;
        // Both heights are taken in the scroll rectangle's space, so their difference is how far
        // the target lies below the container's pivot. With the container at 0, the target at -900
        // and a row of 223, y is 0 + 900 - 223 = 677; taking off the row leaves the target one row
        // lower than the full 900 would.
        const float y =
            VerticalIn(space, self->_container.get()) - VerticalIn(space, to.get()) -
            GetSiteItemRow(self->_container->gameObject()->GetComponent<engine::GridLayoutGroup>());
        self->_container->SetAnchoredPosition({self->_container->anchoredPosition().x, y});
    });
}

// One cell plus a fixed 3 and the vertical padding: a cell of 200 with 10 above and 10 below gives
// 223. Without a grid it is 0, so SnapTo scrolls by the full distance.
float LevelMenuControl::GetSiteItemRow(const engine::GridLayoutGroup* grid) {
    if (!grid) return 0;
    return grid->cellSize.y + 3 + static_cast<float>(grid->padding.top) +
           static_cast<float>(grid->padding.bottom);
}

void LevelMenuControl::LerpToChildScrollView(engine::RectTransform* target) {
    StartCoroutine(LerpToChild(target));
}

// The target is taken as a Ref by value, so the coroutine keeps its own handle after the caller
// returns. The goal is worked out once; later moves of the target are not followed.
engine::Routine LevelMenuControl::LerpToChild(engine::Ref<engine::RectTransform> target) {
    if (!_container || !_scrollRectComponent || !target) co_return;
    auto* space = dynamic_cast<engine::RectTransform*>(_scrollRectComponent->transform());
    if (!space) co_return;
    engine::Vector3 a = space->InverseTransformPoint(_container->position());
    engine::Vector3 b = space->InverseTransformPoint(target->position());
    const engine::Vector2 goal{a.x - b.x, a.y - b.y};
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(_container.get());
    for (;;) {
        // Checked on each pass because the container may be destroyed while the coroutine waits
        // for the next frame.
        if (!_container) co_return;
        engine::Vector2 now = _container->anchoredPosition();
        engine::Vector2 d{goal.x - now.x, goal.y - now.y};
        // Compares squared distances, so 0.25 means within half a unit. The last step sets the
        // goal exactly, as easing by fractions would only creep towards it.
        if (d.x * d.x + d.y * d.y < 0.25f) {
            _container->SetAnchoredPosition(goal);
            co_return;
        }
        // Covers a share of the remaining distance per frame: a 0.02 s frame moves 20 percent of
        // it, and a frame of 0.1 s or longer goes the whole way without overshooting.
        float f = std::clamp(std::min(10 * engine::Time::deltaTime(), 1.0f), 0.0f, 1.0f);
        _container->SetAnchoredPosition({now.x + d.x * f, now.y + d.y * f});
        co_await engine::NextFrame();
    }
}

void LevelMenuControl::Register(engine::TypeRegistry& r) {
    r.Add<LevelMenuControl>("LevelMenuControl")
        .Field("levelButtonPrefab", &LevelMenuControl::levelButtonPrefab)
        .Field("levelButtonParent", &LevelMenuControl::levelButtonParent)
        .Field("commingSoonPref", &LevelMenuControl::commingSoonPref)
        .Field("chen_trc_coming_soon", &LevelMenuControl::chen_trc_coming_soon)
        .Field("lockBgBtn", &LevelMenuControl::lockBgBtn)
        .Field("unlockBgBtn", &LevelMenuControl::unlockBgBtn)
        .Field("readyBgBtn", &LevelMenuControl::readyBgBtn)
        .Field("rectScrollView", &LevelMenuControl::rectScrollView)
        .Field("gridLayout", &LevelMenuControl::gridLayout)
        .Field("_scrollRectComponent", &LevelMenuControl::_scrollRectComponent)
        .Field("_container", &LevelMenuControl::_container)
        .Field("rectButtonLevelMax", &LevelMenuControl::rectButtonLevelMax);
}

void LevelButton::SetLevelText(int lv) {
    level = lv;
    if (levelText) levelText->SetText("level\n" + std::to_string(lv));
}

void LevelButton::SetLevelText(int lvIndex, const std::string& lv) {
    level = lvIndex;
    if (levelText) {
        levelText->SetText("level\n" + lv);
        levelText->SetFontSize(35);
    }
}

// An unknown state or a missing menu leaves the button's look untouched. The number is hidden only
// on locked buttons, the lock shows only there, and the current mark only on the ready one.
void LevelButton::UpdateState(LevelMenuControl* menu) {
    if (state < 0 || state > 2 || !menu) return;
    engine::Sprite* base = state == 0   ? menu->unlockBgBtn.get()
                           : state == 1 ? menu->readyBgBtn.get()
                                        : menu->lockBgBtn.get();
    if (levelStateImage) levelStateImage->SetSprite(base);
    if (levelText) levelText->gameObject()->SetActive(state != 2);
    if (lockImage) lockImage->gameObject()->SetActive(state == 2);
    if (currentImage) currentImage->gameObject()->SetActive(state == 1);
}

void LevelButton::LoadLevel() {
    if (state != 0 && state != 1) {
        engine::Debug::Log("This level: " + std::to_string(level) + " isn't unlocked");
        ShellDialogs::ShowToast("Level Locked !", 1.5f);
        return;
    }
    if (Sound::instance) Sound::instance->PlayButton(Sound::Button::Default);
    if (onButtonClicked) onButtonClicked->NotifyAll();
    // Has to be stored before the scene change, since LevelManager::LoadCurrentLevel takes its
    // level from Prefs.
    Prefs::SetCurrentLevel(level);
    CUtils::LoadScene(Const::INDEX_SCENE_MAIN, false, true);
}

void LevelButton::Register(engine::TypeRegistry& r) {
    r.Add<LevelButton>("LevelButton")
        .Field("level", &LevelButton::level)
        .Field("levelStateImage", &LevelButton::levelStateImage)
        .Field("lockImage", &LevelButton::lockImage)
        .Field("currentImage", &LevelButton::currentImage)
        .Field("levelText", &LevelButton::levelText)
        .Field("state", &LevelButton::state)
        .Method("LoadLevel", &LevelButton::LoadLevel);
}

void LevelNumberDisplay::Awake() { levelNumber = GetComponent<engine::Text>(); }

void LevelNumberDisplay::Start() { Refresh(); }

void LevelNumberDisplay::Update() {
    if (_shownLoad != LevelManager::LoadCount()) Refresh();
}

void LevelNumberDisplay::Refresh() {
    // Noted before the null check, so a label without a Text does not call Refresh again on each
    // frame.
    _shownLoad = LevelManager::LoadCount();
    if (!levelNumber) return;
    // The play scene's level is the one its last load asked for; the special level stands at the
    // player's own current level.
    const MainController* main = MainController::Instance();
    // LoadLevel sets main->level at once, while the stored level follows in its delayed step.
    // Going from 5 to 6, Prefs may still say 5 when the label refreshes.
    const int level = main && main->level > 0 && !LevelManager::isPlayLevelSPecial
                          ? main->level
                          : Prefs::currentLevel();
    std::string text = "Lv." + std::to_string(level);
    if (ConfigController::instance && ConfigController::instance->FinalTestMode()) {
        levelNumber->SetFontSize(35);
        text += "(" + std::to_string(LevelManager::currentLevelDev) + ")";
    }
    levelNumber->SetText(text);
}

void LevelNumberDisplay::Register(engine::TypeRegistry& r) {
    r.Add<LevelNumberDisplay>("LevelNumberDisplay");
}
