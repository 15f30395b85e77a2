/*
 * Ties the alpha of a canvas group to the progress of an asynchronous scene load. ShowScene starts
 * the load and keeps its operation in `_load`; from then on Update and the operation's completion
 * callback both go through FollowProgress, which copies the progress to the alpha. Whichever of
 * the two first sees progress 1 drops `_load`, and the later call returns at once.
 */
#include "ui/EffectScene.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"

void EffectScene::Start() {
    canvasGroup = GetComponent<engine::CanvasGroup>();
    if (!canvasGroup) {
        engine::Debug::LogWarning("EffectScene on " + name() + ": no canvas group to fade");
        return;
    }
    canvasGroup->SetAlpha(0);
}

void EffectScene::ShowScene() {
    engine::World& world = engine::World::Current();
    // Build indices start at 0, so scene 4 needs at least five scenes: a count of 4 is refused
    // here.
    if (world.SceneCount() <= kTargetScene) {
        engine::Debug::LogError("EffectScene: there is no scene " + std::to_string(kTargetScene) +
                                " to load, the cover stays clear");
        return;
    }
    _load = world.LoadSceneAsync(kTargetScene);
    engine::Ref<EffectScene> self(this);
    _load->completed = [self] {
        if (self) self->FollowProgress();
    };
}

void EffectScene::Update() {
    if (_load) FollowProgress();
}

void EffectScene::FollowProgress() {
    if (!_load) return;
    const float progress = std::clamp(_load->progress, 0.0f, 1.0f);
    if (canvasGroup) canvasGroup->SetAlpha(progress);
    if (progress >= 1) {
        engine::Debug::Log("EffectScene: scene " + std::to_string(kTargetScene) +
                           " loaded, progress 1");
        _load.reset();
    }
}

void EffectScene::Register(engine::TypeRegistry& r) {
    r.Add<EffectScene>("EffectScene")
        .Field("canvasGroup", &EffectScene::canvasGroup)
        .Method("ShowScene", &EffectScene::ShowScene);
}
