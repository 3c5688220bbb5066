/*
 * Turns component callbacks into text lines, so that the order of hooks across several objects can
 * be compared with one expected list. The caller owns the journal, which must outlive each
 * recorder because OnDestroy writes to it too.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace hb::test {

// Logs every hook it receives as "name:Hook", in one shared journal, to check orders.
class Recorder : public Component {
public:
    explicit Recorder(std::vector<std::string>* journal, std::string name = "")
        : journal_(journal), name_(std::move(name)) {}
    const char* TypeName() const override { return "Recorder"; }

    void OnCreate() override { Note("OnCreate"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnFirstFrame() override { Note("OnFirstFrame"); }
    void Update() override {
        if (recordUpdates) Note("Update");
    }
    void OnPhysicsStep() override {
        // Counted even while recordUpdates is off, so a test can check the number of steps without
        // filling the journal.
        ++physicsSteps;
        if (recordUpdates) Note("OnPhysicsStep");
    }
    void LateUpdate() override {
        if (recordUpdates) Note("LateUpdate");
    }
    void OnFocusChanged(bool f) override { Note(f ? "Focus" : "Unfocus"); }
    void OnPauseChanged(bool p) override { Note(p ? "Pause" : "Resume"); }
    void OnDestroy() override { Note("OnDestroy"); }

    // While false, Update, OnPhysicsStep and LateUpdate add no lines, which leaves just the
    // lifecycle, focus and pause hooks.
    bool recordUpdates = false;
    int physicsSteps = 0;

private:
    // An empty name falls back to the object's name at the time of the call: on an object "A",
    // OnEnable gives "A:OnEnable".
    void Note(const char* hook) { journal_->push_back((name_.empty() ? gameObject().name : name_) + ":" + hook); }
    std::vector<std::string>* journal_;
    std::string name_;
};

}  // namespace hb::test
