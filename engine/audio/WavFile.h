#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace hb {

// 16-bit mono PCM in a RIFF/WAVE container: what SDL_mixer loads from memory, and what a person
// opens in an audio editor to check a synthesised clip.
class WavFile {
public:
    static std::vector<uint8_t> Encode(const std::vector<float>& samples, int sampleRate);
    // False with the reason in `error`.
    static bool Write(const std::filesystem::path& path, const std::vector<float>& samples, int sampleRate,
                      std::string& error);
};

}  // namespace hb
