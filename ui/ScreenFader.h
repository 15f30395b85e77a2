#pragma once
// Fades the screen to black around a scene change, and shows the "Loading" cover while an ad is
// being prepared. It sits on an object with an animator and the full-screen fade image.

#include <functional>

#include "base/BackOffice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/ui/Text.h"

namespace engine {
class TypeRegistry;
}

class ScreenFader : public engine::Script, public SceneFaderListener, public LoadingCoverListener {
public:
    // Each fader that wakes takes it.
    static inline engine::Ref<ScreenFader> instance;
    // Seconds of one fade.
    static constexpr float DURATION = 0.37f;

    engine::Ref<engine::GameObject> loadingOverlay;
    engine::Ref<engine::Text> loadingText;

    void ShowLoading(bool autoHideLoading, bool hasTextLoading) override;
    void HideLoading() override;
    void AnimLoading();
    void FadeOut(std::function<void()> onComplete);
    void FadeIn(std::function<void()> onComplete);
    void GotoScene(int sceneIndex) override;
    void OnLevelFinishedLoading();

    bool IsFading() const { return _fader; }

    static void Register(engine::TypeRegistry& r);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void SetFadeImage(bool on, float alpha);

    bool _fader = false;
    int _countFrame = 0;
};
