/*
 * Covers scene changes with a fade and shows a loading overlay, two jobs that run independently.
 * GotoScene fades out, then loads the scene; `_fader` stays true across the load, so the
 * scene-loaded hook knows to fade back in, and FadeIn clears it when done. The overlay is run by
 * named timers that ShowLoading starts and HideLoading cancels. Waking registers the fader in the
 * CUtils slots, and destruction clears them.
 */
#include "ui/ScreenFader.h"

#include "base/CUtils.h"
#include "base/Timer.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

void ScreenFader::Awake() {
    instance = this;
    if (loadingOverlay) loadingOverlay->SetActive(false);
    CUtils::sceneFader.Set(this, this);
    CUtils::loadingCover.Set(this, this);
    engine::Ref<ScreenFader> self(this);
    engine::World::Current().OnSceneLoaded(this, [self](engine::SceneInfo) {
        // A destroyed or disabled fader ignores the loaded scene.
        if (self && self->isActiveAndEnabled()) self->OnLevelFinishedLoading();
    });
}

// A later fader owns the slot by now; the slot keeps that one.
void ScreenFader::OnDestroy() {
    CUtils::sceneFader.Clear(this);
    CUtils::loadingCover.Clear(this);
}

void ScreenFader::OnLevelFinishedLoading() {
    // A scene loaded without a preceding FadeOut gets no fade-in.
    if (_fader) FadeIn(nullptr);
}

void ScreenFader::ShowLoading(bool autoHideLoading, bool hasTextLoading) {
    // A hide left from an earlier call would cut this one short: shown at 0 s and again at 2 s,
    // the overlay would close at 3 s instead of 5 s.
    CancelInvoke("HideLoading");
    if (loadingOverlay) loadingOverlay->SetActive(true);
    CancelInvoke("AnimLoading");
    if (hasTextLoading) {
        if (loadingText) loadingText->gameObject()->SetActive(true);
        _countFrame = 0;
        // The first text appears at once and the timer continues from there: one dot at 0 s, two
        // at 1 s, three at 2 s, then one again.
        AnimLoading();
        InvokeRepeating("AnimLoading", 1, 1);
    } else if (loadingText) {
        loadingText->gameObject()->SetActive(false);
    }
    if (autoHideLoading) Invoke("HideLoading", 3);
}

void ScreenFader::HideLoading() {
    CancelInvoke("HideLoading");
    CancelInvoke("AnimLoading");
    if (loadingOverlay) loadingOverlay->SetActive(false);
}

void ScreenFader::AnimLoading() {
    if (loadingText)
        loadingText->SetText(_countFrame == 0   ? "Loading."
                             : _countFrame == 1 ? "Loading.."
                                                : "Loading...");
    _countFrame = _countFrame >= 2 ? 0 : _countFrame + 1;
}

void ScreenFader::FadeOut(std::function<void()> onComplete) {
    // Set before the fade starts and left set afterwards; only the end of a FadeIn clears it.
    _fader = true;
    if (auto* animator = GetComponent<engine::Animator>()) animator->SetTrigger("fade_out");
    SetFadeImage(true, 1);
    if (!isActiveAndEnabled()) {
        // An idle fader cannot time the fade; the step behind it must still happen.
        if (onComplete) onComplete();
        return;
    }
    Timer::Schedule(this, DURATION, [onComplete] {
        if (onComplete) onComplete();
    });
}

void ScreenFader::FadeIn(std::function<void()> onComplete) {
    if (auto* animator = GetComponent<engine::Animator>()) animator->SetTrigger("fade_in");
    SetFadeImage(true, 0);
    engine::Ref<ScreenFader> self(this);
    // Shared by the timed and the immediate path. `onComplete` runs even if the fader has been
    // destroyed meanwhile, and the test matters because calling an empty std::function throws.
    auto done = [self, onComplete] {
        if (self) {
            self->_fader = false;
            self->SetFadeImage(false, 0);
        }
        if (onComplete) onComplete();
    };
    if (!isActiveAndEnabled()) return done();
    Timer::Schedule(this, DURATION, done);
}

void ScreenFader::GotoScene(int sceneIndex) {
    // The load waits for the fade-out to end, so the old scene is covered before it is replaced.
    FadeOut([sceneIndex] { CUtils::LoadScene(sceneIndex, false, false); });
}

void ScreenFader::SetFadeImage(bool on, float alpha) {
    auto* image = GetComponent<engine::Image>();
    if (!image) return;
    image->SetEnabled(on);
    // The animator draws the fade when there is one; without it the image's alpha is tweened.
    if (!on || GetComponent<engine::Animator>() || !isActiveAndEnabled()) return;
    engine::Tweens::Kill(image);
    // A fade to opaque starts from clear. A fade to 0 starts from the current alpha, so one that
    // interrupts a half-finished fade does not jump.
    if (alpha > 0) {
        engine::Color c = image->color();
        c.a = 0;
        image->SetColor(c);
    }
    engine::Tweens::Fade(image, alpha, DURATION);
}

void ScreenFader::Register(engine::TypeRegistry& r) {
    r.Add<ScreenFader>("ScreenFader")
        .Field("loadingOverlay", &ScreenFader::loadingOverlay)
        .Field("loadingText", &ScreenFader::loadingText)
        .Method("HideLoading", &ScreenFader::HideLoading)
        .Method("AnimLoading", &ScreenFader::AnimLoading)
        .Method("GotoScene", &ScreenFader::GotoScene);
}
