/*
 * Renders the clips that have a recipe, writes them as WAV files and prints a JSON line of
 * measurements for each, while tracking the quietest and loudest for the closing line. Broken data
 * ends the run before a folder is made; a failed write ends it at that clip and leaves the earlier
 * files in place.
 */
#include "app/SoundExport.h"

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/Game.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/DataFolder.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipSynth.h"
#include "engine/audio/WavFile.h"

namespace hb::app {

int WriteSounds(const Options& options) {
    AssetDatabase db;
    const auto dataDir = FindDataFolder(options.dataDir);
    if (!db.Load(dataDir)) {
        std::fprintf(stderr, "hangblade: the data in %s is broken:\n", dataDir.string().c_str());
        for (const LoadError& e : db.errors()) std::fprintf(stderr, "  %s\n", e.Message().c_str());
        return 2;
    }
    const std::filesystem::path out = options.writeSounds;
    std::error_code ec;
    // The error is not looked at here: a folder that cannot be made shows up when the first clip
    // is written.
    std::filesystem::create_directories(out, ec);
    const AudioClip* quietest = nullptr;
    const AudioClip* loudest = nullptr;
    float low = 0.0f, high = 0.0f;
    for (const AudioClip* clip : db.All<AudioClip>()) {
        if (!clip->recipe) continue;
        const std::vector<float> samples = ClipSynth::Render(*clip->recipe);
        const ClipSynth::Stats s = ClipSynth::Measure(samples);
        // Only the last part of the asset id names the file, so an id "a/b/hit" becomes hit.wav.
        const std::string name = std::filesystem::path(clip->assetId).filename().string();
        std::string error;
        if (!WavFile::Write(out / (name + ".wav"), samples, ClipSynth::SampleRate, error)) {
            std::fprintf(stderr, "hangblade: --write-sounds: %s\n", error.c_str());
            return 2;
        }
        std::printf("{\"clip\":\"%s\",\"peak\":%.4f,\"rms\":%.4f,\"loudnessDb\":%.1f,\"seconds\":%.4f,\"clipped\":%d}\n",
                    clip->assetId.c_str(), s.peak, s.rms, s.loudness, s.seconds, s.clipped);
        // The null tests let the first clip set both ends, so the starting zeros are never
        // compared with real loudness. Clips at -20 and then -14 dB leave low at -20 and high at
        // -14, a spread of 6.0.
        if (!quietest || s.loudness < low) quietest = clip, low = s.loudness;
        if (!loudest || s.loudness > high) loudest = clip, high = s.loudness;
    }
    // The mix in one line: how far the loudest clip stands over the quietest.
    if (quietest)
        std::printf("{\"loudnessSpreadDb\":%.1f,\"quietest\":\"%s\",\"loudest\":\"%s\"}\n", high - low,
                    quietest->assetId.c_str(), loudest->assetId.c_str());
    std::fflush(stdout);
    return 0;
}

}  // namespace hb::app
