/*
 * Sends a copy of the lamp to the end point in 0.8 seconds, fades its image over 0.5 more, then
 * raises NextLv and destroys the copy. The lamp itself is switched on and placed at the start
 * point, where this code leaves it. Each stage is started by the callback of the one before.
 */
#include "toolkit/AnimLamp.h"

#include "base/TweenControl.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Image.h"

void AnimLamp::CreateAnim() {
    if (!lampObj || !posStart || !posEnd) {
        engine::Debug::LogWarning("AnimLamp " + name() + ": no lamp or no start or end point");
        return;
    }
    engine::Ref<engine::GameObject> copy(engine::Instantiate(lampObj.get(), transform()));
    lampObj->SetActive(true);
    lampObj->transform()->SetLocalScale(engine::Vector3::one);
    lampObj->transform()->SetPosition(posStart->position());
    if (!copy) return;
    // The callbacks hold Refs and test them again, because the script or the copy may be gone by
    // the time a tween ends.
    engine::Ref<AnimLamp> self(this);
    TweenControl::GetInstance()->Move(
        copy->transform(), posEnd->position(), 0.8f,
        [self, copy] {
            if (!copy) return;
            auto* image = copy->GetComponent<engine::Image>();
            auto finish = [self, copy] {
                if (self) self->NextLv.Invoke();
                if (copy) engine::Destroy(copy.get());
            };
            // Without an image there is nothing to wait for, so the last step runs at once and
            // NextLv is still raised.
            if (!image) {
                engine::Debug::LogWarning("AnimLamp: the lamp copy has no image to fade");
                finish();
                return;
            }
            TweenControl::GetInstance()->FadeAnfa(image, 0, 0.5f, finish, engine::Ease::Linear);
        },
        EaseType::Linear);
}

void AnimLamp::Register(engine::TypeRegistry& r) {
    r.Add<AnimLamp>("AnimLamp")
        .Field("posStart", &AnimLamp::posStart)
        .Field("posEnd", &AnimLamp::posEnd)
        .Field("lampObj", &AnimLamp::lampObj)
        .Field("NextLv", &AnimLamp::NextLv)
        .Method("CreateAnim", &AnimLamp::CreateAnim);
}
