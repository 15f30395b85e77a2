/*
 * Switches scene objects on and off from a cut-scene's tracks, with one playhead and three states:
 * stopped, playing and paused. Play from a stop binds each track to an object, Update moves the
 * playhead and Evaluate writes the switches; Stop then applies each track's after-scene state and
 * fires the event. The data is the document given to SetCutscene or, without one, the text asset
 * parsed on demand. Tracks, targets and saved switches are matched by index, so BindTargets has to
 * run before Evaluate or Stop can reach an object.
 */
#include "engine/anim/CutscenePlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
void LogProblems(const std::string& where, const std::vector<std::string>& errors) {
    for (const std::string& e : errors) Debug::LogError("Animation", where + e);
}
}  // namespace

bool CutscenePlayer::SetCutscene(const nlohmann::json& document) {
    CutsceneData t;
    std::vector<std::string> errors;
    if (!CutsceneData::FromJson(document, t, errors)) {
        LogProblems("cut-scene on '" + DisplayName() + "' ", errors);
        return false;
    }
    _owned = std::make_shared<CutsceneData>(std::move(t));
    return true;
}

// A document from SetCutscene wins over the asset. The asset is parsed again only when the
// reference points to a different one, because the result is cached by the asset's address.
const CutsceneData* CutscenePlayer::cutscene() const {
    if (_owned) return _owned.get();
    const TextAsset* text = cutsceneAsset.get();
    if (!text) return nullptr;
    Runtime& run = const_cast<Runtime&>(*_run);
    if (run.parsedFrom != text) {
        // Noted before parsing, so a faulty asset logs its problems once and not on every call.
        // Text that is not JSON leaves an empty scene of duration 0, not null.
        run.parsedFrom = text;
        run.fromAsset = {};
        std::vector<std::string> errors;
        // The last argument turns exceptions off; bad text comes back as a discarded value
        // instead.
        nlohmann::json doc = nlohmann::json::parse(text->text, nullptr, false);
        if (doc.is_discarded())
            errors.push_back(": not JSON");
        else
            CutsceneData::FromJson(doc, run.fromAsset, errors);
        LogProblems("cut-scene '" + text->name + "' ", errors);
    }
    return &run.fromAsset;
}

float CutscenePlayer::duration() const {
    const CutsceneData* t = cutscene();
    return t ? t->duration : 0;
}

void CutscenePlayer::BindTargets() {
    const CutsceneData* t = cutscene();
    _run->targets.clear();
    _run->before.clear();
    if (!t) return;
    for (const CutsceneTrack& track : t->tracks) {
        GameObject* go = gameObject();
        if (!track.path.empty()) {
            Transform* found = transform()->Find(track.path);
            if (!found)
                Debug::LogWarning("Animation", "cut-scene track '" + track.path +
                                                   "' has no object under '" + DisplayName() + "'");
            go = found ? found->gameObject() : nullptr;
        }
        // Pushed even when nothing was found, so that index i means the same track in all three
        // lists.
        _run->targets.emplace_back(go);
        _run->before.push_back(go && go->activeSelf());
    }
}

void CutscenePlayer::Evaluate() {
    const CutsceneData* t = cutscene();
    if (!t) return;
    // SetCutscene can swap the data while targets are still bound to the former tracks, so both
    // counts limit the loop.
    for (size_t i = 0; i < t->tracks.size() && i < _run->targets.size(); ++i)
        if (GameObject* go = _run->targets[i].get()) {
            bool on = t->tracks[i].ActiveAt(_run->time);
            if (go->activeSelf() != on) go->SetActive(on);
        }
}

void CutscenePlayer::Play() {
    if (!cutscene()) {
        Debug::LogWarning("Animation",
                          "CutscenePlayer on '" + DisplayName() + "' has no cut-scene");
        return;
    }
    if (_run->state == CutscenePlayState::Playing) return;
    // Resuming from a pause skips this: the playhead stays, and the saved switches still hold the
    // values from before the scene.
    if (_run->state == CutscenePlayState::Stopped) {
        _run->time = 0;
        BindTargets();
    }
    _run->state = CutscenePlayState::Playing;
    // Shows the first moment without waiting for Update: a clip from 0 is on at once, one from 0.5
    // is switched off.
    Evaluate();
}

void CutscenePlayer::Pause() {
    if (_run->state == CutscenePlayState::Playing) _run->state = CutscenePlayState::Paused;
}

void CutscenePlayer::Stop() {
    if (_run->state == CutscenePlayState::Stopped) return;
    const CutsceneData* t = cutscene();
    for (size_t i = 0; t && i < t->tracks.size() && i < _run->targets.size(); ++i) {
        GameObject* go = _run->targets[i].get();
        if (!go) continue;
        switch (t->tracks[i].after) {
            case CutsceneAfter::Leave:
                break;
            case CutsceneAfter::Active:
                go->SetActive(true);
                break;
            case CutsceneAfter::Inactive:
                go->SetActive(false);
                break;
            case CutsceneAfter::Revert:
                go->SetActive(_run->before[i]);
                break;
        }
    }
    _run->state = CutscenePlayState::Stopped;
    // State and playhead are reset before the event, so a listener sees a stopped player and can
    // call Play again.
    _run->time = 0;
    stopped.Invoke();
}

void CutscenePlayer::SetTime(float seconds) {
    // With a duration of 4, 9 becomes 4 and -1 becomes 0.
    _run->time = std::clamp(seconds, 0.0f, duration());
    if (_run->state == CutscenePlayState::Stopped) return;
    Evaluate();
}

void CutscenePlayer::OnEnable() {
    if (playOnAwake) Play();
}

void CutscenePlayer::OnDisable() { Stop(); }

void CutscenePlayer::Update() {
    if (_run->state != CutscenePlayState::Playing) return;
    _run->time += useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    float end = duration();
    if (_run->time >= end) {
        switch (wrapMode) {
            case CutsceneWrap::None:
                _run->time = end;
                // A clip's end is exclusive, so one ending with the scene is switched off here.
                // That has to come before Stop, since "leave" keeps whatever this wrote.
                Evaluate();
                Stop();
                return;
            case CutsceneWrap::Hold:
                // The state stays Playing and the playhead is pinned here again each frame, so the
                // stopped event waits for a call to Stop.
                _run->time = end;
                break;
            case CutsceneWrap::Loop:
                // Keeps the overshoot so loops do not drift: 4.1 in a scene of 4 goes on from 0.1.
                // A duration of 0 is handled apart because fmod by zero gives NaN.
                _run->time = end > 0 ? std::fmod(_run->time, end) : 0;
                break;
        }
    }
    Evaluate();
}

void CutscenePlayer::Register(TypeRegistry& r) {
    r.Enum<CutsceneWrap>("CutsceneWrap", {{"None", 0}, {"Hold", 1}, {"Loop", 2}});
    r.Add<CutscenePlayer>("CutscenePlayer")
        .Method("Play", &CutscenePlayer::Play)
        .Method("Pause", &CutscenePlayer::Pause)
        .Method("Stop", &CutscenePlayer::Stop)
        .Field("cutscene", &CutscenePlayer::cutsceneAsset)
        .Field("playOnAwake", &CutscenePlayer::playOnAwake)
        .Field("wrapMode", &CutscenePlayer::wrapMode)
        .Field("useUnscaledTime", &CutscenePlayer::useUnscaledTime)
        .Field("stopped", &CutscenePlayer::stopped);
}

}  // namespace engine
