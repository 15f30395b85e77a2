/*
 * Queues messages and shows them one at a time. ShowMessage appends and tries to start; Show
 * displays a toast and schedules Hide, which schedules CompleteHiding, which starts the next one.
 * The isShowing flag keeps two toasts from overlapping.
 */
#include "ui/Toast.h"

#include "base/CUtils.h"
#include "engine/anim/Animator.h"
#include "engine/app/GameEvents.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Text.h"

void Toast::Awake() {
    instance = this;
    SetEnabled(false);
    CUtils::toast.Set(this, this);
}

void Toast::OnDestroy() { CUtils::toast.Clear(this); }

void Toast::ShowMessage(std::string msg, float time) {
    queue.emplace_back(std::move(msg), time);
    ShowOldestToast();
}

void Toast::ShowOldestToast() {
    if (queue.empty() || isShowing) return;
    // Copied because pop_front destroys the element, which would leave a reference dangling.
    const AToast next = queue.front();
    queue.pop_front();
    Show(next);
}

void Toast::Show(const AToast& aToast) {
    SetMessage(aToast.msg);
    SetEnabled(true);
    if (auto* animator = GetComponent<engine::Animator>()) animator->SetBool("show", true);
    Invoke("Hide", aToast.time);
    isShowing = true;
    engine::GameEvents::Emit("toast", {{"text", aToast.msg}});
}

void Toast::SetMessage(const std::string& msg) {
    auto* text = messageTransform ? messageTransform->GetComponent<engine::Text>() : nullptr;
    if (!text) return;
    text->SetText(msg);
    // Measured after SetText so the width fits the new message: a preferred width of 200 gives
    // 230.
    if (backgroundTransform)
        backgroundTransform->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal,
                                                       text->preferredSize().x + 30);
}

void Toast::Hide() {
    if (auto* animator = GetComponent<engine::Animator>()) animator->SetBool("show", false);
    // isShowing stays true during this second, so a 3 s toast holds back the next for about 4 s.
    Invoke("CompleteHiding", 1);
}

void Toast::CompleteHiding() {
    SetEnabled(false);
    // Cleared first, or ShowOldestToast would return early and the queue would stall.
    isShowing = false;
    ShowOldestToast();
}

void Toast::SetEnabled(bool enabled) {
    engine::Transform* t = transform();
    for (int i = 0; i < t->childCount(); ++i) t->GetChild(i)->gameObject()->SetActive(enabled);
}

void Toast::Register(engine::TypeRegistry& r) {
    r.Add<Toast>("Toast")
        .Field("backgroundTransform", &Toast::backgroundTransform)
        .Field("messageTransform", &Toast::messageTransform)
        .Method("Hide", &Toast::Hide)
        .Method("CompleteHiding", &Toast::CompleteHiding)
        .Method("ShowOldestToast", &Toast::ShowOldestToast);
}
