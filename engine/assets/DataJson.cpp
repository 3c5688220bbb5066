/*
 * Parses the text once without tracking and does further work only on failure. A syntax error
 * carries a byte offset, which becomes a line and column while the pointer stays empty. Other
 * errors carry no offset, so the same text is parsed again with a callback that keeps a stack of
 * open containers; the stack left when the parse stops becomes the pointer.
 */
#include "engine/assets/DataJson.h"

#include <vector>

namespace hb {
namespace {
using nlohmann::json;

// "line 3, column 14" from a byte offset.
std::string Position(const std::string& text, std::size_t byte) {
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i + 1 < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The library's message without its "[json.exception.x.n] ... : " prefix.
std::string Reason(const json::exception& e) {
    std::string what = e.what();
    if (auto bracket = what.find("] "); bracket != std::string::npos) what = what.substr(bracket + 2);
    // Only text beginning with "parse" is cut again; "number overflow parsing '1e999'" stays
    // whole.
    if (auto colon = what.rfind(": "); colon != std::string::npos && what.compare(0, 6, "syntax") != 0 &&
                                       what.compare(0, 5, "parse") == 0)
        what = what.substr(colon + 2);
    return what;
}

// Follows the parse event by event so the pointer of the value it stopped at is known.
class PointerTracker {
public:
    bool operator()(int /*depth*/, json::parse_event_t event, json& parsed) {
        switch (event) {
            case json::parse_event_t::object_start: frames_.push_back({false, 0, ""}); break;
            case json::parse_event_t::array_start: frames_.push_back({true, 0, ""}); break;
            case json::parse_event_t::key:
                if (!frames_.empty() && parsed.is_string()) frames_.back().key = parsed.get<std::string>();
                break;
            case json::parse_event_t::object_end:
            case json::parse_event_t::array_end:
                if (!frames_.empty()) frames_.pop_back();
                // A closed container was itself a value, so an enclosing array moves on to its
                // next index.
                Next();
                break;
            case json::parse_event_t::value: Next(); break;
        }
        return true;
    }

    std::string Pointer() const {
        std::string out;
        for (const Frame& f : frames_) {
            out += '/';
            if (f.array) {
                out += std::to_string(f.index);
                continue;
            }
            for (char c : f.key) {
                if (c == '~') out += "~0";
                else if (c == '/') out += "~1";
                else out += c;
            }
        }
        return out;
    }

private:
    struct Frame {
        bool array;
        std::size_t index;
        std::string key;
    };
    // The index names the element still to come: in {"a":[1,1e999]} the 1 moves it to 1, and the
    // overflow raises no value event, leaving /a/1.
    void Next() {
        if (!frames_.empty() && frames_.back().array) ++frames_.back().index;
    }
    std::vector<Frame> frames_;
};
}  // namespace

bool ParseDataJson(const std::string& text, json& out, std::string& pointer, std::string& reason) {
    try {
        out = json::parse(text);
        return true;
    } catch (const json::parse_error& e) {
        pointer.clear();
        std::string what = e.what();
        if (auto colon = what.rfind(": "); colon != std::string::npos) what = what.substr(colon + 2);
        reason = "JSON syntax error at " + Position(text, e.byte) + ": " + what;
    } catch (const json::exception& e) {
        // Not a syntax error (a number overflow, say): parse again, following where it stops.
        PointerTracker tracker;
        try {
            // The parser keeps its own copy of the callback; the reference wrapper makes the
            // frames land in this tracker, readable after the throw.
            const json partial = json::parse(text, std::ref(tracker));
            (void)partial;
        } catch (const json::exception&) {
        }
        pointer = tracker.Pointer();
        reason = Reason(e);
    }
    // A failed parse leaves null in out, not the caller's earlier value.
    out = json();
    return false;
}

}  // namespace hb
