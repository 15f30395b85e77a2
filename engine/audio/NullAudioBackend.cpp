#include "engine/audio/NullAudioBackend.h"

#include "engine/assets/AudioClip.h"

namespace engine {

VoiceId NullAudioBackend::Play(const AudioClip& clip, float volume, float pitch, bool loop,
                               float startTime) {
    VoiceId id = _next++;
    _live.insert(id);
    _calls.push_back({"Play", id, clip.name, volume, loop, startTime});
    (void)pitch;
    return id;
}

void NullAudioBackend::Stop(VoiceId voice) {
    _live.erase(voice);
    _calls.push_back({"Stop", voice, {}, 0, false, 0});
}

void NullAudioBackend::Pause(VoiceId voice) { _calls.push_back({"Pause", voice, {}, 0, false, 0}); }

void NullAudioBackend::Resume(VoiceId voice) {
    _calls.push_back({"Resume", voice, {}, 0, false, 0});
}

void NullAudioBackend::SetVolume(VoiceId voice, float volume) {
    _calls.push_back({"SetVolume", voice, {}, volume, false, 0});
}

void NullAudioBackend::SetPitch(VoiceId voice, float pitch) {
    _calls.push_back({"SetPitch", voice, {}, pitch, false, 0});
}

void NullAudioBackend::SetMasterVolume(float volume) {
    _master = volume;
    _calls.push_back({"Master", 0, {}, volume, false, 0});
}

std::vector<NullAudioBackend::Call> NullAudioBackend::CallsOf(std::string_view op) const {
    std::vector<Call> out;
    for (const Call& c : _calls)
        if (c.op == op) out.push_back(c);
    return out;
}

}  // namespace engine
