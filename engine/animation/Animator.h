#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"

namespace hb {

class AnimationClip;
class GameObject;

// One state of an animator: the clip it plays and how. A state is entered by the trigger of its
// own name (from any state); a non-looping clip may hand over to `next` when it ends.
struct AnimatorState {
    std::string name;
    const AnimationClip* clip = nullptr;
    float speed = 1.0f;
    std::string next;
    float fadeIn = -1.0f;  // seconds of cross-fade into this state; negative: the animator's crossFade
};

// Plays keyframed clips on its object and the objects below it. SetTrigger switches states with a
// short cross-fade from the pose held at that moment. Runs after Update (late stage), on scaled
// time times `speed`; a disabled animator holds its pose and keeps pending triggers.
class Animator final : public Component {
public:
    std::vector<AnimatorState> states;
    std::string defaultState;  // the first state when empty
    float speed = 1.0f;
    float crossFade = 0.1f;    // seconds

    const char* TypeName() const override { return "Animator"; }

    // Enters the state of that name at the next evaluation. An unknown name is logged once.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    // Enters a state at once, without a fade.
    void Play(const std::string& stateName);

    const std::string& currentState() const;
    float stateTime() const { return stateTime_; }
    // Moves time on by this frame's scaled delta and poses the objects; once per frame however
    // often it is called (the ragdoll asks for the pose before reading it).
    void Evaluate();
    // Poses the objects for the current state and time without advancing.
    void ApplyPose();

    void LateUpdate() override;

protected:
    void OnFirstFrame() override;

private:
    struct Binding {
        Ref<GameObject> object;
        bool resolved = false;
    };
    struct FadeSource {
        Ref<GameObject> object;
        Vec3 position{0.0f};
        Quat rotation{QuatIdentity};
    };

    int FindState(const std::string& name) const;
    void Enter(int state, bool fade);
    GameObject* Resolve(Binding& binding, const std::string& path);
    void SnapshotPose();
    const FadeSource* FindFadeSource(const GameObject* object) const;

    int current_ = -1;
    float stateTime_ = 0.0f;
    float fadeTime_ = 0.0f;
    float fadeDuration_ = 0.0f;
    std::vector<std::string> pendingTriggers_;
    std::vector<std::string> warned_;
    std::vector<std::vector<Binding>> bindings_;  // per state, per track
    std::vector<FadeSource> fadeFrom_;
    uint64_t evaluatedFrame_ = UINT64_MAX;
    bool started_ = false;
};

}  // namespace hb
