/*
 * Runs the pouring of the kettle and the spice pack as one shared chain of tweens. A trigger
 * contact latches the object's flag and calls PourOver, which moves, tips, pours and hides it,
 * then runs the caller's callback to raise the step counter. The kettle adds one condition: its
 * step counts only if it was tapped to boil before the contact.
 */
#include "levels/Level29/Pour.h"

#include <utility>

#include "base/TweenControl.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "toolkit/MoveTrigger.h"

namespace Level29 {

namespace {
// Moving, tipping and pouring follow one another, 0.3 + 0.3 + 1.0 seconds, so the step is counted
// about 1.6 seconds after the contact. The stream's fade runs inside the pouring second.
constexpr float kMoveSeconds = 0.3f;
constexpr float kTipSeconds = 0.3f;
constexpr float kStreamFadeSeconds = 0.2f;
constexpr float kPourSeconds = 1.0f;
const engine::Vector3 kTipped{0, 0, 40};

void SetAlpha(engine::Image* image, float alpha) {
    if (!image) return;
    engine::Color c = image->color();
    c.a = alpha;
    image->SetColor(c);
}
}  // namespace

void PourOver(engine::Script* owner, engine::Transform* finalPosition, engine::GameObject* stream,
              std::function<void()> poured) {
    // The drag goes first, otherwise the finger could keep pulling the object while the tween
    // moves it.
    if (auto* drag = owner->GetComponent<MoveTrigger>()) engine::Destroy(drag);
    TweenControl* tweens = TweenControl::GetInstance();
    engine::Ref<engine::Script> self(owner);
    engine::Ref<engine::GameObject> flow(stream);
    // The chain is built from its end: pour is captured by tip, and tip is handed to Move, so they
    // run as move, tip, pour.
    auto pour = [self, flow, poured = std::move(poured)] {
        if (!self) return;
        if (flow) {
            flow->SetActive(true);
            TweenControl::GetInstance()->FadeAnfa(flow->GetComponent<engine::Image>(), 1,
                                                  kStreamFadeSeconds);
        }
        TweenControl::GetInstance()->DelayCall(self->transform(), kPourSeconds,
                                               [self, flow, poured] {
                                                   if (!self) return;
                                                   if (flow) flow->SetActive(false);
                                                   // The owner is already inactive when the callback
                                                   // runs, so the callback must not depend on it being
                                                   // active.
                                                   self->gameObject()->SetActive(false);
                                                   if (poured) poured();
                                               });
    };
    auto tip = [self, pour = std::move(pour)] {
        if (self)
            TweenControl::GetInstance()->LocalRotate(self->transform(), kTipped, kTipSeconds, pour);
    };
    // Without a target the object moves to where it already is, which keeps the rest of the chain
    // and its timing.
    const engine::Vector3 to =
        finalPosition ? finalPosition->position() : owner->transform()->position();
    tweens->Move(owner->transform(), to, kMoveSeconds, std::move(tip));
}

void Kettle::Start() { SetAlpha(_waterIndicator.get(), 0); }

void Kettle::OnPointerClick(engine::PointerEventData&) {
    // After the contact a tap no longer boils the water, so a kettle poured cold stays cold.
    if (isTriggered || isBoiled) return;
    isBoiled = true;
    if (_waterIndicator) TweenControl::GetInstance()->FadeAnfa(_waterIndicator.get(), 0.8f, 0.5f);
}

void Kettle::OnTriggerEnter2D(engine::Collider2D*) {
    if (isTriggered) return;
    // Latched at once, as another contact during the pour would start a second chain and count the
    // step twice.
    isTriggered = true;
    engine::Ref<Kettle> self(this);
    PourOver(this, _finalPosition.get(), _fallingWater.get(), [self] {
        // Cold water pours just the same but adds nothing to the counter.
        if (self && self->isBoiled && self->_actionCount)
            self->_actionCount->CurrentFinishedAction += 1;
    });
}

void Kettle::Register(engine::TypeRegistry& r) {
    r.Add<Kettle>("Level29.Kettle")
        .Field("_waterIndicator", &Kettle::_waterIndicator)
        .Field("_fallingWater", &Kettle::_fallingWater)
        .Field("_finalPosition", &Kettle::_finalPosition)
        .Field("_actionCount", &Kettle::_actionCount)
        .Field("isBoiled", &Kettle::isBoiled)
        .Field("isTriggered", &Kettle::isTriggered);
}

void SpicePack::OnTriggerEnter2D(engine::Collider2D*) {
    if (_isTriggered) return;
    _isTriggered = true;
    engine::Ref<SpicePack> self(this);
    PourOver(this, _finalPosition.get(), _spiceObj.get(), [self] {
        if (self && self->_actionCount) self->_actionCount->CurrentFinishedAction += 1;
    });
}

void SpicePack::Register(engine::TypeRegistry& r) {
    r.Add<SpicePack>("Level29.SpicePack")
        .Field("_finalPosition", &SpicePack::_finalPosition)
        .Field("_spiceObj", &SpicePack::_spiceObj)
        .Field("_actionCount", &SpicePack::_actionCount)
        .Field("_isTriggered", &SpicePack::_isTriggered);
}

}  // namespace Level29
