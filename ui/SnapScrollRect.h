#pragma once
// A paged scroll view: after a drag it glides to a whole page, a quick flick turns one page, and
// the current page can be shown larger than the others.

#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/input/PointerHandlers.h"
#include "engine/ui/ScrollRect.h"

namespace engine {
class TypeRegistry;
}

// How the pages are scaled: the current one at `scaleTo`, the others at `scaleNormal`.
struct ScaleItemDictionary {
    bool enabled = false;
    float scaleNormal = 1;
    float scaleTo = 1.2f;
    // Seconds a page takes to reach its scale.
    float time = 0.3f;
};

class SnapScrollRectDictionary : public engine::Script,
                                 public engine::IBeginDragHandler,
                                 public engine::IDragHandler,
                                 public engine::IEndDragHandler {
public:
    // A drag shorter than this (seconds) is a flick that turns one page.
    static constexpr float kFlickSeconds = 0.15f;
    // The pause after a flick before the page is chosen, so the view's glide shows the way.
    static constexpr float kFlickSettleSeconds = 0.1f;
    // Snapping stops this close to the page (in normalised position) and lands on it exactly.
    static constexpr float kSnapTolerance = 0.0005f;

    int screens = 1;
    // Normalised scroll position of each page, from 0 to 1.
    std::vector<float> points;
    float speed = 10;
    float stepSize = 0;
    engine::Ref<engine::ScrollRect> scroll;
    bool lerp = false;
    float target = 0;
    int index = 0;
    std::vector<engine::Ref<engine::GameObject>> indicators;
    ScaleItemDictionary scaleItem;
    std::function<void(int)> onPageChanged;
    float beginDragTimer = 0;
    // +1 towards the next page, -1 towards the previous one.
    int direction = 1;

    void Init();
    void InitPoints(int screenCount);
    void MoveToPage(int pageIndex);
    void SetPage(int pageIndex);
    void NextPage();
    void PreviousPage();
    void UpdateIndicator();
    void ScaleEffect(int pageIndex, bool immediate);

    // The page a flick lands on from position `p`, in `direction`.
    int FindFlickPage(float p) const;
    // The page whose position is nearest `p` (the lower one on a tie).
    int NearestPage(float p) const;

    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;

    static void Register(engine::TypeRegistry& r);

protected:
    void Awake() override;
    void Update() override;

private:
    // Pages are laid out from `screens` when nobody did it yet; false when there are none.
    bool EnsurePoints();
    int PageCount() const { return static_cast<int>(points.size()); }
    // Whether the view scrolls along x (else y); false when it scrolls neither way.
    bool PagingAxis(int& axis) const;
    float Position(int axis) const;
    void SetPosition(int axis, float value);
    // Points the view at the page; the shared part of MoveToPage and SetPage.
    int SelectPage(int pageIndex);
};
