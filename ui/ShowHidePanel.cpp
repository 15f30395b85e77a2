/*
 * Scrolls the level list to the current level and shows or hides panels, either at once or with a
 * slide. Each panel's state lives in its own CanvasGroup, not in this class. A slide first ends
 * the one before it, keeps the panel visible but not interactable while it moves, and settles the
 * group when it completes. Listeners hear of an opening before the panel changes; the slide to the
 * left reports the closing only after it has landed.
 */
#include "ui/ShowHidePanel.h"

#include <string>

#include "base/Prefs.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/data/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "ui/ResolutionFixed3D.h"

void ShowHidePanel::Awake() {
    if (!instance) instance = this;
    engine::Debug::Log("Awakeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeee");
}

void ShowHidePanel::Start() {
    if (ResolutionFixed3D::IsTallScreen()) {
        if (auto* scaler = GetComponentInParent<engine::CanvasScaler>())
            scaler->matchWidthOrHeight = 0;
    }
    engine::Debug::Log("Starttttttttttttttttttttttttttttttttttttttt");
}

void ShowHidePanel::OnDestroy() {
    // Only the holder clears the reference, so destroying another copy leaves the live one in
    // place.
    if (instance.get() == this) instance = nullptr;
}

// Takes the centre of the level's row, measured from the top of the grid, and subtracts half the
// view. With cell 100, spacing 20, top padding 10 and a view of 600, level 10 gives 10 + 50 + 120
// * 3 - 300 = 120. Level 11 gives 160, as it adds a third of a row.
float ShowHidePanel::LevelListY(int level, float viewHeight, const engine::GridLayoutGroup& grid) {
    if (level < kFirstScrolledLevel) return 0;
    const float cell = grid.cellSize.y;
    // Fractional rows on purpose: the level's row lands a little below the middle of the view.
    const float rows = static_cast<float>(level - 1) / kButtonsPerRow;
    const float y = static_cast<float>(grid.padding.top) + cell / 2 +
                    (cell + grid.spacing.y) * rows - viewHeight / 2;
    // A high view can make the result negative: in the example above, a view of 800 gives -100 for
    // level 7, which becomes 0, the top of the list.
    return engine::Mathf::Clamp(y, 0.0f, kMaxScroll);
}

void ShowHidePanel::SetCurrentLevelPos(engine::RectTransform* rectScroll,
                                       engine::GridLayoutGroup* gridLayout) {
    const int idx = Prefs::currentLevel();
    const std::string mode = Prefs::PlayModeName();
    engine::Debug::Log(
        "Current _ Level : " + std::to_string(idx) + " | Current Name : " + mode +
        " | Current _ Level _ With _ Event : " + std::to_string(Prefs::GetPlainInt(mode, 1)));
    if (!levelButtonParent) {
        engine::Debug::LogWarning("ShowHidePanel: no level button parent to scroll");
        return;
    }
    engine::Vector2 at = levelButtonParent->anchoredPosition();
    // Only this branch measures the view and the grid, so for the earlier levels both arguments
    // may be null.
    if (idx >= kFirstScrolledLevel) {
        if (!rectScroll || !gridLayout) {
            engine::Debug::LogWarning(
                "ShowHidePanel: the level list needs its scroll view and grid");
            return;
        }
        at.y = LevelListY(idx, rectScroll->rect().height, *gridLayout);
    } else {
        at.y = 0;
    }
    levelButtonParent->SetAnchoredPosition(at);
}

// An unset channel means nobody is listening. Being static, it can be called from a tween callback
// that does not hold the panel script.
void ShowHidePanel::Notify(const engine::Ref<GameEvent>& channel) {
    if (channel) channel->NotifyAll();
}

// Null rectangles and objects without a group are passed over, so the completion callbacks can
// pass their reference on unchecked.
void ShowHidePanel::SetGroup(engine::RectTransform* rect, float alpha, bool raycasts,
                             bool interactable) {
    auto* group = rect ? rect->GetComponent<engine::CanvasGroup>() : nullptr;
    if (!group) return;
    group->SetAlpha(alpha);
    group->SetBlocksRaycasts(raycasts);
    group->SetInteractable(interactable);
}

// Finds the running slide by its target, which is why every sequence below ends with
// SetTarget(rect).
void ShowHidePanel::StopSlide(engine::RectTransform* rect) { engine::Tweens::Kill(rect); }

void ShowHidePanel::ShowOrHidePanel(engine::GameObject* panel) {
    auto* group = panel ? panel->GetComponent<engine::CanvasGroup>() : nullptr;
    if (!group) {
        engine::Debug::LogWarning("ShowHidePanel: the panel to show or hide has no canvas group");
        return;
    }
    // Alpha is the open or closed state: anything other than exactly 0 counts as open, so a
    // half-faded panel is closed.
    if (group->alpha() != 0) {
        // Sent before the group changes, so a listener that reads the panel here still sees it
        // open.
        Notify(onPanelClosed);
        group->SetInteractable(false);
        group->SetAlpha(0);
        group->SetBlocksRaycasts(false);
    } else {
        Notify(onPanelOpened);
        group->SetInteractable(true);
        group->SetAlpha(1);
        group->SetBlocksRaycasts(true);
    }
}

void ShowHidePanel::MoveFromBottomToCenter(engine::RectTransform* rect) {
    if (!rect) return;
    StopSlide(rect);
    Notify(onPanelOpened);
    // A panel 800 high starts at y -400 and slides up to 0.
    rect->SetAnchoredPosition(engine::Vector2(0, -rect->rect().height / 2));
    // Blocking raycasts keeps taps from reaching what lies behind, while the panel's own controls
    // stay off until the slide completes.
    SetGroup(rect, 1, true, false);
    engine::Ref<engine::RectTransform> ref(rect);
    engine::Tweens::Sequence()
        .Append(engine::Tweens::AnchorPos(rect, engine::Vector2(rect->anchoredPosition().x, 0),
                                          kSlideUpSeconds)
                    .SetEase(engine::Ease::OutCubic))
        .OnComplete([ref] { SetGroup(ref.get(), 1, true, true); })
        .SetTarget(rect);
}

void ShowHidePanel::MoveFromCenterToBottom(engine::RectTransform* rect) {
    if (!rect) return;
    StopSlide(rect);
    SetGroup(rect, 1, true, false);
    engine::Ref<engine::RectTransform> ref(rect);
    // Keeps x and ends at the height where MoveFromBottomToCenter starts. No closing notice is
    // sent on this way out.
    const engine::Vector2 end(rect->anchoredPosition().x, -rect->rect().height / 2);
    engine::Tweens::Sequence()
        .Append(
            engine::Tweens::AnchorPos(rect, end, kSlideOutSeconds).SetEase(engine::Ease::InSine))
        .OnComplete([ref] { SetGroup(ref.get(), 0, false, false); })
        .SetTarget(rect);
}

void ShowHidePanel::MoveFromLeftToCenter(engine::RectTransform* rect) {
    if (!rect) return;
    StopSlide(rect);
    Notify(onPanelOpened);
    // A panel 600 wide starts at x -300. Its y is set to 0 too, so an earlier vertical slide
    // leaves no offset.
    rect->SetAnchoredPosition(engine::Vector2(-rect->rect().width / 2, 0));
    SetGroup(rect, 1, true, false);
    engine::Ref<engine::RectTransform> ref(rect);
    engine::Tweens::Sequence()
        .Append(engine::Tweens::AnchorPos(rect, engine::Vector2(0, 0), kSlideInFromLeftSeconds)
                    .SetEase(engine::Ease::OutCubic))
        .OnComplete([ref] { SetGroup(ref.get(), 1, true, true); })
        .SetTarget(rect);
}

void ShowHidePanel::MoveFromCenterToLeft(engine::RectTransform* rect) {
    if (!rect) return;
    StopSlide(rect);
    SetGroup(rect, 1, true, false);
    engine::Ref<engine::RectTransform> ref(rect);
    // Held by the callback itself, so the channel that was set when the slide began gets the
    // notice, even if the field is changed meanwhile.
    engine::Ref<GameEvent> closed = onPanelClosed;
    // Leaves by the full width, twice the distance of the slide in: a panel 600 wide ends at x
    // -600.
    const engine::Vector2 end(-rect->rect().width, rect->anchoredPosition().y);
    engine::Tweens::Sequence()
        .Append(
            engine::Tweens::AnchorPos(rect, end, kSlideOutSeconds).SetEase(engine::Ease::InSine))
        .OnComplete([ref, closed] {
            // The panel is hidden before the notice goes out, so listeners find it already closed.
            SetGroup(ref.get(), 0, false, false);
            Notify(closed);
        })
        .SetTarget(rect);
}

void ShowHidePanel::Register(engine::TypeRegistry& r) {
    r.Add<ShowHidePanel>("ShowHidePanel")
        .Field("levelPanel", &ShowHidePanel::levelPanel)
        .Field("levelUIManager", &ShowHidePanel::levelUIManager)
        .Field("levelButtonParent", &ShowHidePanel::levelButtonParent)
        .Field("viewPort", &ShowHidePanel::viewPort)
        .Method("ShowOrHidePanel", &ShowHidePanel::ShowOrHidePanel)
        .Method("MoveFromBottomToCenter", &ShowHidePanel::MoveFromBottomToCenter)
        .Method("MoveFromCenterToBottom", &ShowHidePanel::MoveFromCenterToBottom)
        .Method("MoveFromLeftToCenter", &ShowHidePanel::MoveFromLeftToCenter)
        .Method("MoveFromCenterToLeft", &ShowHidePanel::MoveFromCenterToLeft);
}
