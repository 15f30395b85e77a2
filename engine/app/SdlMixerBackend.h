#pragma once
// Sound through SDL2_mixer: each voice is a mixer channel playing a clip's WAV file.

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace engine {

class SdlMixerBackend : public AudioBackend {
public:
    // Opens the audio device; `ok()` is false (and the game stays silent) when it cannot.
    SdlMixerBackend();
    ~SdlMixerBackend() override;
    bool ok() const { return _open; }

    VoiceId Play(const AudioClip& clip, float volume, float pitch, bool loop,
                 float startTime) override;
    void Stop(VoiceId voice) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetPitch(VoiceId, float) override {}  // the mixer has no pitch; clips play as recorded
    void SetMasterVolume(float volume) override;

private:
    Mix_Chunk* ChunkFor(const AudioClip& clip);
    int ChannelOf(VoiceId voice) const;

    bool _open = false;
    float _master = 1;
    VoiceId _next = 1;
    std::unordered_map<std::string, Mix_Chunk*> _chunks;  // by file
    std::unordered_map<VoiceId, int> _channels;
    std::unordered_map<VoiceId, float> _volumes;
};

}  // namespace engine
