/*
 * Turns float samples into a complete WAV image in memory; Write puts the same bytes into a file.
 * The header comes first, so its sizes are computed from the sample count before any sample is
 * converted.
 */
#include "engine/audio/WavFile.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace hb {
namespace {
// Low byte first, as RIFF requires, whatever the host's byte order: 0x1234 becomes 34 12.
void Put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v & 0xff));
    out.push_back(static_cast<uint8_t>((v >> 8) & 0xff));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, v & 0xffff);
    Put16(out, v >> 16);
}
void PutTag(std::vector<uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }
}  // namespace

std::vector<uint8_t> WavFile::Encode(const std::vector<float>& samples, int sampleRate) {
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // Counts what follows this field: the 44-byte header less its first 8, plus the data. 100
    // samples give 236 in a file of 244 bytes.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);  // PCM format chunk size
    Put16(out, 1);   // PCM
    Put16(out, 1);   // mono
    Put32(out, static_cast<uint32_t>(sampleRate));
    Put32(out, static_cast<uint32_t>(sampleRate) * 2);  // bytes per second
    Put16(out, 2);                                       // bytes per frame
    Put16(out, 16);                                      // bits per sample
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (float s : samples) {
        // Clamping first keeps the result within -32767 to 32767, so the narrowing below cannot
        // wrap: 1.5 becomes 32767, 0.5 becomes 16384.
        const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        Put16(out, static_cast<uint32_t>(static_cast<uint16_t>(static_cast<int16_t>(v))));
    }
    return out;
}

bool WavFile::Write(const std::filesystem::path& path, const std::vector<float>& samples, int sampleRate,
                    std::string& error) {
    const std::vector<uint8_t> bytes = Encode(samples, sampleRate);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Catches a failed open and a failed write alike.
    if (!out) {
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}

}  // namespace hb
