#pragma once
// A silent backend that records what it was asked to do: the default, and what tests read.

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class NullAudioBackend : public AudioBackend {
public:
    struct Call {
        std::string op;  // "Play", "Stop", "Pause", "Resume", "SetVolume", "SetPitch", "Master"
        VoiceId voice = 0;
        std::string clip;
        float value = 0;  // volume or pitch
        bool loop = false;
        float startTime = 0;
    };

    VoiceId Play(const AudioClip& clip, float volume, float pitch, bool loop,
                 float startTime) override;
    void Stop(VoiceId voice) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetPitch(VoiceId voice, float pitch) override;
    void SetMasterVolume(float volume) override;

    // The most recent calls, oldest first: a long run keeps only the last kKeptCalls of them.
    static constexpr size_t kKeptCalls = 50000;
    const std::vector<Call>& calls() const { return _calls; }
    // The calls of one kind, in order.
    std::vector<Call> CallsOf(std::string_view op) const;
    void ClearCalls() { _calls.clear(); }
    // Voices started and not stopped (paused ones included).
    const std::set<VoiceId>& liveVoices() const { return _live; }
    float masterVolume() const { return _master; }

private:
    void Record(Call call);

    std::vector<Call> _calls;
    std::set<VoiceId> _live;
    VoiceId _next = 1;
    float _master = 1;
};

}  // namespace engine
