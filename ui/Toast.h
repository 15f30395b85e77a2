#pragma once
// One-line messages the player must see, shown one after the other in a banner. The banner's
// animator has a bool "show".

#include <deque>
#include <string>

#include "base/BackOffice.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class TypeRegistry;
}

class Toast : public engine::Script, public ToastListener {
public:
    struct AToast {
        std::string msg;
        // Seconds on screen before hiding.
        float time;
        AToast(std::string msg, float time) : msg(std::move(msg)), time(time) {}
    };

    // Each banner that wakes takes it.
    static inline engine::Ref<Toast> instance;

    engine::Ref<engine::RectTransform> backgroundTransform;
    engine::Ref<engine::RectTransform> messageTransform;
    // While a toast is on screen or hiding.
    bool isShowing = false;
    std::deque<AToast> queue;

    void ShowMessage(std::string msg, float time);
    void ShowToast(const std::string& msg, float time) override { ShowMessage(msg, time); }
    void ShowOldestToast();
    void Show(const AToast& aToast);
    void SetMessage(const std::string& msg);
    void Hide();
    void CompleteHiding();
    // Shows or hides the banner's children; this hides the component's own enabled switch,
    // which stays reachable as Behaviour::SetEnabled.
    void SetEnabled(bool enabled);

    static void Register(engine::TypeRegistry& r);

protected:
    void Awake() override;
    void OnDestroy() override;
};
