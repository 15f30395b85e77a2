/*
 * Plays clips through SDL_mixer, giving each playing voice an id that maps to a mixer channel.
 * Loaded chunks are cached by file and shared between voices, and they live until the backend is
 * destroyed. A voice's own volume is kept apart from the master volume, and the two are multiplied
 * whenever a channel's level is set. When the device does not open, Play returns 0 and nothing is
 * loaded.
 */
#include "engine/app/SdlMixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/assets/AudioClip.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// Out-of-range volumes are clamped first: 0.5 gives 64 of 128, and 2.0 gives 128.
int MixVolume(float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME); }

// While it lives, what the sound stack writes to standard error goes to a scratch file: a
// machine without a sound device gets a screenful from the driver libraries otherwise, straight
// to the descriptor, past SDL's log. Release(true) hands the text on, Release(false) drops it.
class QuietStderr {
public:
    QuietStderr() : _scratch(std::tmpfile()) {
        // Text still buffered must reach the real standard error before the descriptor is swapped.
        std::fflush(stderr);
        if (_scratch) _saved = dup(STDERR_FILENO);
        // When the swap fails the copy is closed and marked -1, so Release does not try to restore
        // it.
        if (_saved >= 0 && dup2(fileno(_scratch), STDERR_FILENO) < 0) {
            close(_saved);
            _saved = -1;
        }
        _priority = SDL_LogGetPriority(SDL_LOG_CATEGORY_AUDIO);
        SDL_LogSetPriority(SDL_LOG_CATEGORY_AUDIO, SDL_LOG_PRIORITY_CRITICAL);
    }
    ~QuietStderr() { Release(true); }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

    void Release(bool pass) {
        if (_released) return;
        // Makes a second call do nothing, so the destructor is harmless after an explicit Release.
        _released = true;
        SDL_LogSetPriority(SDL_LOG_CATEGORY_AUDIO, _priority);
        if (_saved >= 0) {
            std::fflush(stderr);
            // Restored before the text is replayed, or the replay would go back into the scratch
            // file.
            dup2(_saved, STDERR_FILENO);
            close(_saved);
            if (pass) {
                // The redirected writes moved the file position to the end, so reading has to
                // start over.
                std::rewind(_scratch);
                char buf[4096];
                for (size_t n; (n = std::fread(buf, 1, sizeof buf, _scratch)) > 0;)
                    std::fwrite(buf, 1, n, stderr);
            }
        }
        if (_scratch) std::fclose(_scratch);
    }

private:
    std::FILE* _scratch;
    int _saved = -1;
    SDL_LogPriority _priority = SDL_LOG_PRIORITY_INFO;
    bool _released = false;
};

}  // namespace

SdlMixerBackend::SdlMixerBackend() {
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
        Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        // Copied before the subsystem is shut down, which could change SDL's error text.
        std::string why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        quiet.Release(false);
        Debug::LogWarning("[Audio] no sound device, playing silently: " + why);
        return;
    }
    quiet.Release(true);
    Mix_AllocateChannels(32);
    _open = true;
}

SdlMixerBackend::~SdlMixerBackend() {
    if (!_open) return;
    // Channels are halted before their chunks are freed, since a playing channel still reads its
    // chunk.
    Mix_HaltChannel(-1);
    for (auto& [file, chunk] : _chunks) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
}

Mix_Chunk* SdlMixerBackend::ChunkFor(const AudioClip& clip) {
    std::string file = clip.file.string();
    auto it = _chunks.find(file);
    if (it != _chunks.end()) return it->second;
    Mix_Chunk* chunk = file.empty() ? nullptr : Mix_LoadWAV(file.c_str());
    if (!chunk && !file.empty())
        Debug::LogWarning("[Audio] cannot load " + file + ": " + Mix_GetError());
    // A failed load is stored as null, so the same file is neither tried nor warned about again.
    _chunks[file] = chunk;
    return chunk;
}

int SdlMixerBackend::ChannelOf(VoiceId voice) const {
    auto it = _channels.find(voice);
    return it == _channels.end() ? -1 : it->second;
}

VoiceId SdlMixerBackend::Play(const AudioClip& clip, float volume, float, bool loop, float) {
    if (!_open) return 0;
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return 0;
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) return 0;
    // A channel reused by a new voice no longer belongs to the old one.
    std::erase_if(_channels, [channel](const auto& v) { return v.second == channel; });
    // Ids start at 1, which leaves 0 to mean that nothing was played.
    VoiceId id = _next++;
    _channels[id] = channel;
    _volumes[id] = volume;
    // A mixer channel keeps the level of its last sound, so it is set anew for each voice.
    Mix_Volume(channel, MixVolume(volume * _master));
    return id;
}

void SdlMixerBackend::Stop(VoiceId voice) {
    // A voice whose channel was taken over has no entry left, so stopping it cannot cut off the
    // newer sound.
    if (int c = ChannelOf(voice); c >= 0) Mix_HaltChannel(c);
    _channels.erase(voice);
    _volumes.erase(voice);
}

void SdlMixerBackend::Pause(VoiceId voice) {
    if (int c = ChannelOf(voice); c >= 0) Mix_Pause(c);
}

void SdlMixerBackend::Resume(VoiceId voice) {
    if (int c = ChannelOf(voice); c >= 0) Mix_Resume(c);
}

void SdlMixerBackend::SetVolume(VoiceId voice, float volume) {
    _volumes[voice] = volume;
    if (int c = ChannelOf(voice); c >= 0) Mix_Volume(c, MixVolume(volume * _master));
}

void SdlMixerBackend::SetMasterVolume(float volume) {
    _master = volume;
    // Works from each voice's own volume, so changes do not compound: a voice at 0.5 goes to 32
    // under a master of 0.5 and back to 64 at 1.
    for (auto& [voice, channel] : _channels)
        Mix_Volume(channel, MixVolume(_volumes[voice] * _master));
}

}  // namespace engine
