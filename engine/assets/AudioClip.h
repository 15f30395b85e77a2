#pragma once
// A sound listed in assets/audio.json: its file and its length (read from the WAV header).

#include <filesystem>
#include <string>

#include "engine/data/Asset.h"

namespace engine {

class AudioClip : public Asset {
public:
    static constexpr AssetKind kKind = AssetKind::AudioClip;
    using Asset::Asset;
    AssetKind kind() const override { return kKind; }

    std::filesystem::path file;
    float length = 0;  // seconds; 0 when the file is missing or unreadable
    int channels = 0;
    int frequency = 0;
};

struct WavInfo {
    int channels = 0;
    int frequency = 0;
    float length = 0;
};

// Reads the header of a PCM WAV file; false when it is not one.
bool ReadWavInfo(const std::filesystem::path& file, WavInfo& out);

}  // namespace engine
