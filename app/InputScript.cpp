/*
 * Turns a text of JSON lines into two lists sorted by frame, one of pointer and bus events and one
 * of frame lengths, and plays them back by frame number. Load reads a file and hands it to Parse,
 * which fills the lists and stops at the first bad line. Feed and FrameSeconds look a frame up by
 * binary search, so they rely on the sorting at the end of Parse and are meant for a script whose
 * Parse returned true. Feed keeps no cursor: feeding a frame twice raises its events twice.
 */
#include "app/InputScript.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/input/Input.h"
#include "game/core/GameEvents.h"

namespace hb::app {
namespace {

using game::GameEvents;
// Each row of the table below sets exactly one of the two pointers; Parse and Feed tell the two
// sorts of event apart by which one is not null.
struct NamedEvent {
    const char* name;
    Event<>* event;           // an argument-free moment, or
    Event<float>* withValue;  // one that carries "value"
};
// The moments of a level, in the order a level reaches them.
const NamedEvent Raisable[] = {
    {"StartFlying", &GameEvents::StartFlying, nullptr},
    {"UpdateLiquid", nullptr, &GameEvents::UpdateLiquid},
    {"Deactivate", &GameEvents::Deactivate, nullptr},
    {"FinishFlight", &GameEvents::FinishFlight, nullptr},
    {"StopFlight", &GameEvents::StopFlight, nullptr},
    {"AnalyticsFix", &GameEvents::AnalyticsFix, nullptr},
    {"FinishAnimation", &GameEvents::FinishAnimation, nullptr},
    {"Win", &GameEvents::Win, nullptr},
    {"Fail", &GameEvents::Fail, nullptr},
    {"RefreshLevel", &GameEvents::RefreshLevel, nullptr},
    {"RestartSameLevel", &GameEvents::RestartSameLevel, nullptr},
};

// Compares the whole name, case included, and gives null for an unknown one. Parse refuses such
// names, so what it stores has a row in the table.
const NamedEvent* FindEvent(const std::string& name) {
    for (const NamedEvent& e : Raisable)
        if (name == e.name) return &e;
    return nullptr;
}

std::string EventNames() {
    std::string names;
    for (const NamedEvent& e : Raisable) names += (names.empty() ? "" : ", ") + std::string(e.name);
    return names;
}

// The kind is tested first because get<double> throws on a string or an object.
bool FiniteNumber(const nlohmann::json& v) { return v.is_number() && std::isfinite(v.get<double>()); }

}  // namespace

bool InputScript::Load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    if (!Parse(text.str(), error)) {
        // The message from Parse opens with the line number, so the whole reads like "run.jsonl:3:
        // not a JSON object".
        error = path + ":" + error;
        return false;
    }
    return true;
}

bool InputScript::Parse(const std::string& text, std::string& error) {
    entries_.clear();
    frameSeconds_.clear();
    endFrame_ = 0;
    std::istringstream lines(text);
    std::string line;
    // Blank lines are counted too, since continue still runs the increment; the number in a
    // message is the one an editor shows.
    for (int number = 1; std::getline(lines, line); ++number) {
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        const std::string where = std::to_string(number) + ": ";
        // The false turns exceptions off: broken text gives a discarded value, which is reported
        // below with its line.
        nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_discarded() || !j.is_object()) {
            error = where + "not a JSON object";
            return false;
        }
        if (j.contains("hangbladeRecording")) continue;  // a recording's header
        if (j.contains("end")) {
            // 5400 passes; -1 and 5400.0 do not. A later "end" line replaces an earlier one.
            if (!j["end"].is_number_unsigned()) {
                error = where + "\"end\" must be a whole number of frames";
                return false;
            }
            endFrame_ = j["end"].get<uint64_t>();
            continue;
        }
        Entry e;
        // The sign is checked as int64_t before the value is taken as uint64_t, where -1 would
        // become a huge frame number.
        if (!j.contains("frame") || !j["frame"].is_number_integer() || j["frame"].get<int64_t>() < 0) {
            error = where + "\"frame\" must be a whole number of at least 0";
            return false;
        }
        e.frame = j["frame"].get<uint64_t>();
        // With a "kind" beside it, "dt" is ignored and the line is read as an event.
        if (j.contains("dt") && !j.contains("kind")) {
            if (!FiniteNumber(j["dt"]) || j["dt"].get<double>() < 0.0 || j["dt"].get<double>() > 1.0) {
                error = where + "\"dt\" must be a frame length in seconds, from 0 to 1";
                return false;
            }
            frameSeconds_.emplace_back(e.frame, j["dt"].get<double>());
            continue;
        }
        if (j.contains("kind") && j["kind"] == "event") {
            if (!j.contains("name") || !j["name"].is_string() || !FindEvent(j["name"].get<std::string>())) {
                error = where + "\"name\" of an event must be one of " + EventNames();
                return false;
            }
            e.event = j["name"].get<std::string>();
            if (FindEvent(e.event)->withValue) {
                if (!j.contains("value") || !FiniteNumber(j["value"])) {
                    error = where + "\"" + e.event + "\" needs a number \"value\"";
                    return false;
                }
                e.value = j["value"].get<float>();
            }
            entries_.push_back(e);
            continue;
        }
        if (!j.contains("kind") || !j["kind"].is_string() || !ParsePointerPhase(j["kind"].get<std::string>().c_str(), e.pointer.phase)) {
            error = where + "\"kind\" must be \"down\", \"drag\", \"up\" or \"event\"";
            return false;
        }
        if (!j.contains("x") || !j.contains("y") || !FiniteNumber(j["x"]) || !FiniteNumber(j["y"])) {
            error = where + "\"x\" and \"y\" must be numbers (pixels from the bottom left)";
            return false;
        }
        e.pointer.position = {j["x"].get<float>(), j["y"].get<float>()};
        if (j.contains("finger")) {
            if (!j["finger"].is_number_integer()) {
                error = where + "\"finger\" must be a whole number";
                return false;
            }
            e.pointer.fingerId = j["finger"].get<int64_t>();
        }
        entries_.push_back(e);
    }
    // Lines may come in any frame order. The sort has to be stable: a down and an up written for
    // the same frame must reach Feed in file order.
    std::stable_sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) { return a.frame < b.frame; });
    std::stable_sort(frameSeconds_.begin(), frameSeconds_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    return true;
}

double InputScript::FrameSeconds(uint64_t frame, double fallback) const {
    // lower_bound finds the first entry at or after the frame, hence the test for equality: with
    // lengths for frames 12 and 15, asking for 13 lands on 15 and gives the fallback. Of two
    // lengths for one frame the first in the file counts.
    auto it = std::lower_bound(frameSeconds_.begin(), frameSeconds_.end(), frame,
                               [](const std::pair<uint64_t, double>& e, uint64_t f) { return e.first < f; });
    return it != frameSeconds_.end() && it->first == frame ? it->second : fallback;
}

void InputScript::Feed(uint64_t frame, Vec2 scale) const {
    auto it = std::lower_bound(entries_.begin(), entries_.end(), frame,
                               [](const Entry& e, uint64_t f) { return e.frame < f; });
    for (; it != entries_.end() && it->frame == frame; ++it) {
        if (!it->event.empty()) {
            if (const NamedEvent* e = FindEvent(it->event)) {
                if (e->event) e->event->Raise();
                else e->withValue->Raise(it->value);
            }
            continue;
        }
        // Scaled on a copy, so the stored position stays in the script's own pixels.
        PointerEvent p = it->pointer;
        p.position *= scale;
        Input::Push(p);
    }
}

bool ParseScreenSize(const std::string& text, int& width, int& height) {
    const auto x = text.find('x');
    // Turns down "x600" and "800x", so stoi below gets no empty string.
    if (x == std::string::npos || x == 0 || x + 1 >= text.size()) return false;
    const std::string w = text.substr(0, x), h = text.substr(x + 1);
    auto digits = [](const std::string& s) {
        // Five digits at most keep stoi within an int, and digits alone rule out signs, spaces and
        // a second x.
        return s.size() <= 5 && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if (!digits(w) || !digits(h)) return false;
    width = std::stoi(w);
    height = std::stoi(h);
    // The sizes count only when this is true: "0x600" sets both and then fails here.
    return width > 0 && height > 0;
}

}  // namespace hb::app
