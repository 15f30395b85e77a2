/*
 * Turns a press into a ring that grows and fades at the pressed point, reusing finished rings.
 * Update converts the press to a position and passes it to ScaleOut, which takes a ring from
 * TakeRipple, resets it and starts two tweens of equal length. When the scale tween completes,
 * ReturnRipple hides the ring and puts it in `circlePool` for a later press. A ring is therefore
 * either playing or hidden in the pool.
 */
#include "ui/MouseClickAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"

// `circlePool` is a registered field, so it may already hold entries; they are forgotten here, not
// destroyed.
void MouseClickAnimation::Awake() { circlePool.clear(); }

void MouseClickAnimation::ShowClickAnimation(bool canShow) { isAllowed = canShow; }

void MouseClickAnimation::Update() {
    // `isAllowed` stops new presses only: ripples already running play to their end, and a direct
    // call to ScaleOut ignores it.
    if (!isAllowed || !engine::Input::GetMouseButtonDown(0)) return;
    engine::Vector3 point = engine::Input::mousePosition();
    if (engine::Camera* cam = engine::Camera::main()) {
        point = cam->ScreenToWorldPoint(point);
    } else if (!_warnedNoCamera) {
        // Without a camera the ripple stands in screen pixels, as on an overlay canvas.
        _warnedNoCamera = true;
        engine::Debug::LogWarning("MouseClickAnimation: no main camera, ripples use screen pixels");
    }
    ScaleOut(point);
}

// Takes the most recently returned ring and makes a copy only when the pool has no live one. The
// pool thus grows with the overlap: at a press every 0.3 s, the fourth, at 0.9 s, reuses the ring
// that finished at 0.75 s, so three rings are enough. Returns null when there is no ring to copy.
engine::Image* MouseClickAnimation::TakeRipple() {
    // A pooled ring destroyed from outside leaves an empty handle behind: skip those.
    while (!circlePool.empty()) {
        engine::Image* ripple = circlePool.back().get();
        circlePool.pop_back();
        if (ripple) {
            ripple->gameObject()->SetActive(true);
            return ripple;
        }
    }
    if (!circleToAnim) {
        engine::Debug::LogWarning("MouseClickAnimation on " + name() + ": no ring to copy");
        return nullptr;
    }
    engine::GameObject* copy = engine::Instantiate(circleToAnim->gameObject(), transform());
    copy->SetActive(true);
    return copy->GetComponent<engine::Image>();
}

void MouseClickAnimation::ReturnRipple(engine::Image* ripple) {
    ripple->gameObject()->SetActive(false);
    circlePool.emplace_back(ripple);
}

void MouseClickAnimation::ScaleOut(engine::Vector3 mousePosition) {
    engine::Image* ripple = TakeRipple();
    if (!ripple) return;
    engine::Transform* t = ripple->transform();
    // A reused ring comes back at scale 3.5 and alpha 0. Old tweens are ended and both values
    // reset, or it would stay invisible and have nothing left to grow.
    engine::Tweens::Kill(ripple->gameObject());
    t->SetPosition(engine::Vector3(mousePosition.x, mousePosition.y, 0));
    t->SetLocalScale(engine::Vector3(0, 0, 0));
    engine::Color c = ripple->color();
    c.a = 1;
    ripple->SetColor(c);
    engine::Tweens::Fade(ripple, 0.0f, kRippleSeconds);
    engine::Ref<MouseClickAnimation> self(this);
    engine::Ref<engine::Image> ring(ripple);
    engine::Tweens::Scale(t, kRippleScale, kRippleSeconds)
        .SetEase(engine::Ease::OutSine)
        .OnComplete([self, ring] {
            // The ring or this component may be destroyed within the 0.75 s. A lost ring needs
            // nothing; a ring that outlives the component has no pool to return to and is only
            // hidden.
            if (!ring) return;
            if (self) {
                self->ReturnRipple(ring.get());
            } else {
                ring->gameObject()->SetActive(false);
            }
        });
}

void MouseClickAnimation::Register(engine::TypeRegistry& r) {
    r.Add<MouseClickAnimation>("MouseClickAnimation")
        .Field("circleToAnim", &MouseClickAnimation::circleToAnim)
        .Field("circlePool", &MouseClickAnimation::circlePool)
        .Field("isAllowed", &MouseClickAnimation::isAllowed)
        .Method("ShowClickAnimation", &MouseClickAnimation::ShowClickAnimation);
}
