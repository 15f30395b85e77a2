#pragma once
// The level list of the level-select screen: scrolls the list to the level being played and
// slides or fades panels in and out, telling listeners when a panel opens or closes.

#include "base/GameEvent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class CanvasGroup;
class TypeRegistry;
}  // namespace engine

class ShowHidePanel : public engine::Script {
public:
    // The level list sits at its top for levels below this one.
    static constexpr int kFirstScrolledLevel = 7;
    // Level buttons in one row of the grid.
    static constexpr float kButtonsPerRow = 3;
    static constexpr float kMaxScroll = 999999;
    static constexpr float kSlideUpSeconds = 0.35f;
    static constexpr float kSlideInFromLeftSeconds = 0.25f;
    static constexpr float kSlideOutSeconds = 0.2f;

    engine::Ref<engine::GameObject> levelPanel;
    // The object of the level menu that owns this list.
    engine::Ref<engine::GameObject> levelUIManager;
    engine::Ref<engine::RectTransform> levelButtonParent;
    engine::Ref<engine::RectTransform> viewPort;
    // Channels set from code by the screen that listens to the panels.
    engine::Ref<GameEvent> onPanelClosed;
    engine::Ref<GameEvent> onPanelOpened;

    // The first one to wake while none is alive.
    static inline engine::Ref<ShowHidePanel> instance;

    void SetCurrentLevelPos(engine::RectTransform* rectScroll, engine::GridLayoutGroup* gridLayout);
    // Where the level list goes for `level`: 0 at the top, larger further down.
    static float LevelListY(int level, float viewHeight, const engine::GridLayoutGroup& grid);

    void ShowOrHidePanel(engine::GameObject* panel);
    void MoveFromBottomToCenter(engine::RectTransform* rect);
    void MoveFromCenterToBottom(engine::RectTransform* rect);
    void MoveFromLeftToCenter(engine::RectTransform* rect);
    void MoveFromCenterToLeft(engine::RectTransform* rect);

    static void Register(engine::TypeRegistry& r);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static void Notify(const engine::Ref<GameEvent>& channel);
    static void SetGroup(engine::RectTransform* rect, float alpha, bool raycasts,
                         bool interactable);
    // Ends any slide still running on the rectangle, so two slides never pull it both ways.
    static void StopSlide(engine::RectTransform* rect);
};
