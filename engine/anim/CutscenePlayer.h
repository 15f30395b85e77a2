#pragma once
// Plays a cut-scene (see CutsceneData.h) on the objects below its own: each track
// keeps its object on inside its clips and off outside them while the scene plays.

#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/CutsceneData.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/data/BoundEvent.h"
#include "engine/render/RuntimeState.h"

namespace engine {

class TypeRegistry;

enum class CutsceneWrap { None, Hold, Loop };
enum class CutscenePlayState { Stopped, Playing, Paused };

class CutscenePlayer : public Behaviour {
public:
    // The cut-scene as a JSON text asset; SetCutscene gives one directly.
    Ref<TextAsset> cutsceneAsset;
    bool playOnAwake = true;
    // At the end: None stops, Hold keeps the last moment, Loop starts over.
    CutsceneWrap wrapMode = CutsceneWrap::None;
    bool useUnscaledTime = false;
    // Runs when the scene stops, by Stop or by reaching its end.
    BoundEvent stopped;

    // Problems are logged and leave the cut-scene as it was.
    bool SetCutscene(const nlohmann::json& document);
    const CutsceneData* cutscene() const;

    // From the start, or on from where a pause left it.
    void Play();
    void Pause();
    // Puts objects in their after-scene state, rewinds and reports the stop.
    void Stop();
    CutscenePlayState state() const { return _run->state; }
    float time() const { return _run->time; }
    // Moves the playhead and shows that moment at once.
    void SetTime(float seconds);
    float duration() const;

    static void Register(TypeRegistry& r);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Runtime {
        CutscenePlayState state = CutscenePlayState::Stopped;
        float time = 0;
        const TextAsset* parsedFrom = nullptr;
        CutsceneData fromAsset;
        std::vector<Ref<GameObject>> targets;  // per track, found when the scene starts
        std::vector<bool> before;              // their active switches then
    };
    void BindTargets();
    void Evaluate();

    std::shared_ptr<CutsceneData> _owned;
    RuntimeState<Runtime> _run;
};

}  // namespace engine
