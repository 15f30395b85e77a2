/*
 * Turns each backend call into a Call record and makes no sound. Play and Stop also keep the set
 * of live voices, while pausing leaves a voice in it.
 */
#include "engine/audio/NullAudioBackend.h"

#include "engine/assets/AudioClip.h"

#include <utility>

namespace engine {

VoiceId NullAudioBackend::Play(const AudioClip& clip, float volume, float pitch, bool loop,
                               float startTime) {
    // Ids count up from 1 and are not reused, which keeps 0 free to mean no voice.
    VoiceId id = _next++;
    _live.insert(id);
    Record({"Play", id, clip.name, volume, loop, startTime});
    (void)pitch;
    return id;
}

void NullAudioBackend::Stop(VoiceId voice) {
    _live.erase(voice);
    Record({"Stop", voice, {}, 0, false, 0});
}

void NullAudioBackend::Pause(VoiceId voice) { Record({"Pause", voice, {}, 0, false, 0}); }

void NullAudioBackend::Resume(VoiceId voice) { Record({"Resume", voice, {}, 0, false, 0}); }

void NullAudioBackend::SetVolume(VoiceId voice, float volume) {
    Record({"SetVolume", voice, {}, volume, false, 0});
}

void NullAudioBackend::SetPitch(VoiceId voice, float pitch) {
    Record({"SetPitch", voice, {}, pitch, false, 0});
}

void NullAudioBackend::SetMasterVolume(float volume) {
    _master = volume;
    Record({"Master", 0, {}, volume, false, 0});
}

// At 50000 records the oldest 25000 go in one step, so the cost of shifting the vector is not paid
// on each call.
void NullAudioBackend::Record(Call call) {
    // A headless run of hours plays sounds all along; what tests read is the recent past.
    if (_calls.size() >= kKeptCalls) _calls.erase(_calls.begin(), _calls.begin() + kKeptCalls / 2);
    _calls.push_back(std::move(call));
}

// Returns copies, so the result stays valid when the log is trimmed or cleared.
std::vector<NullAudioBackend::Call> NullAudioBackend::CallsOf(std::string_view op) const {
    std::vector<Call> out;
    for (const Call& c : _calls)
        if (c.op == op) out.push_back(c);
    return out;
}

}  // namespace engine
