/*
 * Walks a WAV file's chunk headers to get its channels, sample rate and length without reading the
 * samples.
 */
#include "engine/assets/AudioClip.h"

#include <cstdint>
#include <cstring>
#include <fstream>

namespace engine {

namespace {
uint32_t Le32(const unsigned char* p) {
    // Only the top byte needs the cast: shifted as a plain int, 0x80 or more would run into the
    // sign bit.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t Le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
}  // namespace

bool ReadWavInfo(const std::filesystem::path& file, WavInfo& out) {
    std::ifstream in(file, std::ios::binary);
    unsigned char head[12];
    if (!in.read(reinterpret_cast<char*>(head), 12)) return false;
    if (std::memcmp(head, "RIFF", 4) != 0 || std::memcmp(head + 8, "WAVE", 4) != 0) return false;
    uint32_t byteRate = 0;
    bool haveFormat = false;
    unsigned char chunk[8];
    // Chunks in any order; other chunks (lists, cues) are skipped by their size.
    while (in.read(reinterpret_cast<char*>(chunk), 8)) {
        uint32_t size = Le32(chunk + 4);
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            unsigned char fmt[16];
            if (size < 16 || !in.read(reinterpret_cast<char*>(fmt), 16)) return false;
            out.channels = Le16(fmt + 2);
            out.frequency = static_cast<int>(Le32(fmt + 4));
            byteRate = Le32(fmt + 8);
            haveFormat = true;
            // Chunks are padded to an even length that the size field leaves out: size 18 skips 2
            // more bytes here, and 17 also skips 2.
            in.seekg(size - 16 + (size & 1), std::ios::cur);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // The length needs the byte rate, so a data chunk met before fmt fails.
            if (!haveFormat || byteRate == 0) return false;
            // 352800 bytes at 176400 bytes a second give 2 seconds.
            out.length = static_cast<float>(static_cast<double>(size) / byteRate);
            return true;
        } else {
            in.seekg(size + (size & 1), std::ios::cur);
        }
    }
    return false;
}

}  // namespace engine
