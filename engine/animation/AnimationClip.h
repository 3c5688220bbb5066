#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/LoadError.h"
#include "engine/core/MathTypes.h"

namespace hb {

class FieldReader;

// What a track moves on its object.
enum class AnimatedProperty { LocalRotation, LocalPosition };

// One property of one object over time. `path` names the object below the animator's own ("" is
// the animator's object, "Hips/Spine" a descendant). Values are local Euler degrees for rotations
// (applied z, x, y) and local metres for positions; between keys they are interpolated linearly
// (rotations along the shortest arc).
struct AnimationTrack {
    std::string path;
    AnimatedProperty property = AnimatedProperty::LocalRotation;
    std::vector<float> times;
    std::vector<Vec3> values;

    Vec3 SamplePosition(float t) const;
    Quat SampleRotation(float t) const;
};

// A keyframed motion: bone local rotations, object local positions and rotations. A looping clip
// wraps its time at `length`; a non-looping one holds its last pose.
class AnimationClip : public Asset {
public:
    float length = 1.0f;
    bool loop = true;
    std::vector<AnimationTrack> tracks;

    // Clip-local time for a state that has been playing for `elapsed` seconds.
    float WrapTime(float elapsed) const;
    bool Finished(float elapsed) const { return !loop && elapsed >= length; }

    // Checks the keys (equal counts, ascending times, a positive length); records errors.
    void Validate(FieldReader& reader) const;
    void OnLoaded(FieldReader& reader) { Validate(reader); }

    // Reads one clip file ({"type": "AnimationClip", "fields": {...}}); nullptr with errors when
    // the text is broken. `file` names it in messages.
    static std::unique_ptr<AnimationClip> FromJson(std::string_view text, const std::string& file,
                                                   LoadErrors& errors);
};

}  // namespace hb
