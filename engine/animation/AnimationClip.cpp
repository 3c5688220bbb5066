/*
 * Samples keyframed tracks and loads the clips that hold them. WrapTime turns a state's elapsed
 * time into clip time, which SamplePosition and SampleRotation take; both use FindSpan to pick two
 * keys and a blend. FromJson fills a clip through the registered fields and then runs Validate,
 * which enforces the ascending key times the search in FindSpan depends on.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetRegistry.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/EnumNames.h"

namespace hb {

HB_ENUM(AnimatedProperty, "localRotation", "localPosition");
HB_STRUCT(AnimationTrack, [](auto& f) {
    f.Field("path", &AnimationTrack::path);
    f.Field("property", &AnimationTrack::property);
    f.Field("times", &AnimationTrack::times);
    f.Field("values", &AnimationTrack::values);
});
HB_ASSET(AnimationClip, "AnimationClip", [](auto& f) {
    f.Field("length", &AnimationClip::length);
    f.Field("loop", &AnimationClip::loop);
    f.Field("tracks", &AnimationClip::tracks);
});

namespace {

// Index of the key at or before t and the blend towards the next one.
struct KeySpan {
    std::size_t index = 0;
    float blend = 0.0f;
};

// With times {0, 1, 3} and t = 2 the first later key is index 2, so the result is index 1 with
// blend (2 - 1) / (3 - 1) = 0.5. Outside the keys the nearest end key is held with blend 0.
KeySpan FindSpan(const std::vector<float>& times, float t) {
    const std::size_t n = times.size();
    // The count is tested first because front() must not be called on an empty list.
    if (n <= 1 || t <= times.front()) return {0, 0.0f};
    if (t >= times.back()) return {n - 1, 0.0f};
    // upper_bound skips keys equal to t, so where two inner keys share a time the later one wins:
    // {0, 1, 1, 2} at t = 1 gives index 2.
    const auto it = std::upper_bound(times.begin(), times.end(), t);
    const std::size_t i = static_cast<std::size_t>(it - times.begin()) - 1;
    const float span = times[i + 1] - times[i];
    return {i, span > 0.0f ? (t - times[i]) / span : 0.0f};
}

}  // namespace

Vec3 AnimationTrack::SamplePosition(float t) const {
    // The index found in times is used on values, so lists of different length cannot be sampled.
    if (values.empty() || times.size() != values.size()) return Vec3(0.0f);
    const KeySpan s = FindSpan(times, t);
    // Blend 0 includes the last key, where index + 1 would lie past the end.
    if (s.blend == 0.0f) return values[s.index];
    return glm::mix(values[s.index], values[s.index + 1], s.blend);
}

Quat AnimationTrack::SampleRotation(float t) const {
    if (values.empty() || times.size() != values.size()) return QuatIdentity;
    const KeySpan s = FindSpan(times, t);
    const Quat a = EulerDegrees(values[s.index]);
    if (s.blend == 0.0f) return a;
    Quat b = EulerDegrees(values[s.index + 1]);
    // q and -q are the same rotation; flipping the sign makes the blend take the shorter arc.
    if (glm::dot(a, b) < 0.0f) b = -b;
    return glm::normalize(glm::slerp(a, b, s.blend));
}

// For a looping clip of length 2, elapsed 5 gives 1 and elapsed 2 gives 0.
float AnimationClip::WrapTime(float elapsed) const {
    if (length <= 0.0f) return 0.0f;
    if (!loop) return std::clamp(elapsed, 0.0f, length);
    const float t = std::fmod(elapsed, length);
    // fmod keeps the sign of elapsed, so with length 2 a time of -0.5 comes out as -0.5 and is
    // moved to 1.5.
    return t < 0.0f ? t + length : t;
}

void AnimationClip::Validate(FieldReader& reader) const {
    // Written as a negated comparison so that NaN is rejected too.
    if (!(length > 0.0f) || !std::isfinite(length)) {
        FieldReader::Scope s(reader, "length");
        reader.Error("a clip's length must be a positive number of seconds");
    }
    FieldReader::Scope tracksScope(reader, "tracks");
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        FieldReader::Scope trackScope(reader, i);
        const AnimationTrack& track = tracks[i];
        if (track.times.empty()) reader.Error("a track needs at least one key");
        if (track.times.size() != track.values.size())
            reader.Error("a track has " + std::to_string(track.times.size()) + " times but " +
                         std::to_string(track.values.size()) + " values");
        for (std::size_t k = 0; k < track.times.size(); ++k) {
            const bool finite = std::isfinite(track.times[k]);
            // Equal neighbouring times pass, which allows a jump between two values.
            const bool ascending = k == 0 || track.times[k] >= track.times[k - 1];
            if (!finite || !ascending) {
                FieldReader::Scope timesScope(reader, "times");
                FieldReader::Scope keyScope(reader, k);
                reader.Error("key times must be finite and ascending");
                break;
            }
        }
    }
}

std::unique_ptr<AnimationClip> AnimationClip::FromJson(std::string_view text, const std::string& file,
                                                       LoadErrors& errors) {
    // The list may already hold errors from other files, so success means that it has not grown,
    // not that it is empty.
    const std::size_t before = errors.size();
    FieldReader reader(file, errors);
    // With exceptions turned off, broken text yields a discarded value, which is tested next.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        reader.Error("not a JSON object");
        return nullptr;
    }
    if (doc.value("type", std::string()) != "AnimationClip") {
        FieldReader::Scope s(reader, "type");
        reader.Error("expected \"type\": \"AnimationClip\"");
        return nullptr;
    }
    auto clip = std::make_unique<AnimationClip>();
    {
        FieldReader::Scope s(reader, "fields");
        AssetRegistry::Get().ReadFields(static_cast<Asset&>(*clip), doc.value("fields", nlohmann::json::object()),
                                        reader);
        clip->Validate(reader);
    }
    if (errors.size() != before) return nullptr;
    return clip;
}

}  // namespace hb
