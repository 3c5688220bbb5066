/*
 * Runs a small state machine whose states each play a clip, and writes the sampled pose to the
 * transforms of the animated objects. SetTrigger only queues a name; Evaluate, once per frame,
 * either enters one queued state or advances time, then calls ApplyPose. Enter resets the state's
 * clock and, for a fade, has SnapshotPose record the current transforms, which ApplyPose blends
 * away from. Objects are looked up by path once per state and track and kept in bindings_.
 */
#include "engine/animation/Animator.h"

#include <algorithm>

#include "engine/animation/AnimationClip.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace hb {

HB_STRUCT(AnimatorState, [](auto& f) {
    f.Field("name", &AnimatorState::name);
    f.Field("clip", &AnimatorState::clip);
    f.Field("speed", &AnimatorState::speed);
    f.Field("next", &AnimatorState::next);
    f.Field("fadeIn", &AnimatorState::fadeIn);
});
HB_COMPONENT(Animator, "Animator", [](auto& f) {
    f.Field("states", &Animator::states);
    f.Field("defaultState", &Animator::defaultState);
    f.Field("speed", &Animator::speed);
    f.Field("crossFade", &Animator::crossFade);
});

void Animator::SetTrigger(const std::string& name) {
    if (FindState(name) < 0) {
        if (std::find(warned_.begin(), warned_.end(), name) == warned_.end()) {
            warned_.push_back(name);
            Log::Warning("Animator on " + gameObject().name + " has no state for trigger " + name);
        }
        return;
    }
    // A name already waiting is not queued twice, so repeated calls before the next evaluation
    // enter the state once.
    if (std::find(pendingTriggers_.begin(), pendingTriggers_.end(), name) == pendingTriggers_.end())
        pendingTriggers_.push_back(name);
}

void Animator::ResetTrigger(const std::string& name) {
    std::erase(pendingTriggers_, name);
}

void Animator::Play(const std::string& stateName) {
    const int s = FindState(stateName);
    if (s < 0) {
        SetTrigger(stateName);  // logs the unknown name
        return;
    }
    // Keeps OnFirstFrame from replacing this state with the default one.
    started_ = true;
    Enter(s, false);
    ApplyPose();
}

const std::string& Animator::currentState() const {
    // The function returns a reference, so the empty result needs an object that outlives the
    // call.
    static const std::string none;
    return current_ >= 0 && current_ < static_cast<int>(states.size()) ? states[current_].name : none;
}

int Animator::FindState(const std::string& name) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

void Animator::OnFirstFrame() {
    if (started_) return;
    started_ = true;
    int s = defaultState.empty() ? (states.empty() ? -1 : 0) : FindState(defaultState);
    if (s < 0 && !defaultState.empty()) Log::Warning("Animator on " + gameObject().name + ": no default state " + defaultState);
    if (s >= 0) Enter(s, false);
    ApplyPose();
    // Marking the frame as done stops a later Evaluate in the same frame from advancing time.
    evaluatedFrame_ = Time::frameCount;  // the first frame shows time 0
}

void Animator::Enter(int state, bool fade) {
    // FindState's -1 is ignored here, so callers may pass its result on unchecked.
    if (state < 0 || state >= static_cast<int>(states.size())) return;
    // A fadeIn of 0 is a real setting and means a hard cut; only a negative one falls back to
    // crossFade.
    const float duration = states[state].fadeIn >= 0.0f ? states[state].fadeIn : crossFade;
    if (fade && duration > 0.0f && current_ >= 0) {
        // Reads the transforms as they stand, so interrupting a running fade starts from the
        // half-blended pose without a jump.
        SnapshotPose();
        fadeDuration_ = duration;
        fadeTime_ = 0.0f;
    } else {
        fadeFrom_.clear();
        fadeDuration_ = 0.0f;
    }
    current_ = state;
    stateTime_ = 0.0f;
}

// Records the pose every state's tracks touch, so the fade starts from what is on screen.
void Animator::SnapshotPose() {
    // Has to be emptied first, because FindFadeSource below uses the list to detect objects
    // already recorded.
    fadeFrom_.clear();
    for (std::size_t s = 0; s < states.size(); ++s) {
        const AnimationClip* clip = states[s].clip;
        if (!clip) continue;
        bindings_.resize(states.size());
        bindings_[s].resize(clip->tracks.size());
        for (std::size_t t = 0; t < clip->tracks.size(); ++t) {
            GameObject* o = Resolve(bindings_[s][t], clip->tracks[t].path);
            // An object touched by several tracks or states gets one entry, which holds both its
            // position and its rotation.
            if (!o || FindFadeSource(o)) continue;
            fadeFrom_.push_back({Ref<GameObject>(o), o->transform().localPosition(), o->transform().localRotation()});
        }
    }
}

const Animator::FadeSource* Animator::FindFadeSource(const GameObject* object) const {
    for (const FadeSource& f : fadeFrom_)
        if (f.object.Get() == object) return &f;
    return nullptr;
}

GameObject* Animator::Resolve(Binding& binding, const std::string& path) {
    if (!binding.resolved) {
        // Set before the lookup result is known, so a missing object is searched for and logged
        // only once per binding.
        binding.resolved = true;
        GameObject* o = path.empty() ? &gameObject() : gameObject().FindChild(path);
        if (!o) Log::Warning("Animator on " + gameObject().name + ": no object " + path);
        binding.object = Ref<GameObject>(o);
    }
    return binding.object.Get();
}

void Animator::LateUpdate() { Evaluate(); }

void Animator::Evaluate() {
    if (evaluatedFrame_ == Time::frameCount) return;
    // The frame is used up even when the checks below return early.
    evaluatedFrame_ = Time::frameCount;
    if (!isActiveAndEnabled() || !started_) return;

    if (!pendingTriggers_.empty()) {
        // One trigger is taken per evaluation and time stands still for it: with "A" and "B"
        // queued, A is entered at time 0 this frame and B on the next.
        const std::string trigger = pendingTriggers_.front();
        pendingTriggers_.erase(pendingTriggers_.begin());
        Enter(FindState(trigger), true);
    } else {
        const float dt = Time::deltaTime * speed;
        if (current_ >= 0) {
            const AnimatorState& st = states[current_];
            // The state's own speed scales only its clip, not the fade. With deltaTime 0.02, speed
            // 2 and a state speed of 0.5, stateTime_ grows by 0.02 and fadeTime_ by 0.04.
            stateTime_ += dt * st.speed;
            if (st.clip && st.clip->Finished(stateTime_) && !st.next.empty()) {
                const int next = FindState(st.next);
                if (next >= 0) {
                    ApplyPose();  // the last key is shown before the next state fades in
                    Enter(next, true);
                }
            }
        }
        if (fadeDuration_ > 0.0f) fadeTime_ += dt;
    }
    ApplyPose();
}

void Animator::ApplyPose() {
    if (current_ < 0 || current_ >= static_cast<int>(states.size())) return;
    const AnimatorState& st = states[current_];
    if (!st.clip) return;
    const AnimationClip& clip = *st.clip;
    bindings_.resize(states.size());
    std::vector<Binding>& binds = bindings_[current_];
    binds.resize(clip.tracks.size());

    const float t = clip.WrapTime(stateTime_);
    const bool fading = fadeDuration_ > 0.0f && fadeTime_ < fadeDuration_;
    // The weight of the new state: 0.025 s into a 0.1 s fade it is 0.25, so three quarters of the
    // snapshot still show.
    const float w = fading ? std::clamp(fadeTime_ / fadeDuration_, 0.0f, 1.0f) : 1.0f;
    for (std::size_t i = 0; i < clip.tracks.size(); ++i) {
        const AnimationTrack& track = clip.tracks[i];
        GameObject* o = Resolve(binds[i], track.path);
        if (!o) continue;
        // An object without a snapshot entry takes the clip's pose at full weight.
        const FadeSource* from = fading ? FindFadeSource(o) : nullptr;
        Transform& tr = o->transform();
        if (track.property == AnimatedProperty::LocalRotation) {
            Quat q = track.SampleRotation(t);
            if (from) {
                Quat a = from->rotation;
                // Same sign flip as between keys, so the fade turns the short way.
                if (glm::dot(a, q) < 0.0f) a = -a;
                q = glm::normalize(glm::slerp(a, q, w));
            }
            tr.SetLocalRotation(q);
        } else {
            Vec3 p = track.SamplePosition(t);
            if (from) p = glm::mix(from->position, p, w);
            tr.SetLocalPosition(p);
        }
    }
    if (!fading) fadeFrom_.clear();
}

}  // namespace hb
