/*
 * Keeps one global table of layer names and collision bits, filled from JSON or edited in place.
 * LoadJson builds a whole new table and puts it in place only once the full text has passed, while
 * the queries read whichever table is live. Each change raises a counter, by which a world can
 * tell that its filtering is out of date. Nothing here locks, so loads, edits and queries must not
 * overlap across threads.
 */
#include "engine/physics/PhysicsLayers.h"

#include <nlohmann/json.hpp>

#include "engine/assets/DataFileReaders.h"
#include "engine/core/Statics.h"

namespace hb {
namespace {
struct Table {
    std::array<std::string, PhysicsLayers::Count> names{};
    std::array<uint32_t, PhysicsLayers::Count> rows{};
};

Table Fresh() {
    Table t;
    t.names[0] = "Default";
    t.rows.fill(PhysicsLayers::AllLayers);
    return t;
}

Table table = Fresh();
// A new world's layersVersion starts at 0, so the two differ from the outset.
uint64_t version = 1;
const Statics::Registration reset{[] {
    table = Fresh();
    // Counts on instead of returning to 1, so a number seen earlier cannot come to stand for
    // another table.
    ++version;
}};
// The asset database hands data/physics.json to the parser below.
const DataFileReaders::Registration physicsFile{"physics", &PhysicsLayers::LoadJson};

// Writes both halves to keep the matrix symmetric: a = 2, b = 5 touches bit 5 of row 2 and bit 2
// of row 5. Callers check the range first.
void Set(Table& t, int a, int b, bool on) {
    const uint32_t ba = 1u << a, bb = 1u << b;
    if (on) {
        t.rows[a] |= bb;
        t.rows[b] |= ba;
    } else {
        t.rows[a] &= ~bb;
        t.rows[b] &= ~ba;
    }
}

// A layer given by number or by a name already declared in `t`.
int LayerOf(const nlohmann::json& v, const Table& t, std::string& error, const std::string& where) {
    if (v.is_number_integer()) {
        const int l = v.get<int>();
        if (PhysicsLayers::IsValid(l)) return l;
        error = where + ": layer " + std::to_string(l) + " is outside 0..31";
        return -1;
    }
    if (v.is_string()) {
        const auto name = v.get<std::string>();
        for (int i = 0; i < PhysicsLayers::Count; ++i)
            if (!name.empty() && t.names[i] == name) return i;
        error = where + ": unknown layer name \"" + name + "\"";
        return -1;
    }
    error = where + ": a layer must be a number or a layer name";
    return -1;
}
}  // namespace

std::string PhysicsLayers::LoadJson(std::string_view text) {
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return "physics layers: not a JSON object";
    // Starting from defaults means nothing carries over from the previous load.
    Table t = Fresh();
    std::string error;
    // Names are read before the ignore pairs, which may refer to them.
    if (auto it = doc.find("layers"); it != doc.end()) {
        if (!it->is_object()) return "physics layers: /layers must be an object of \"number\": \"name\"";
        for (const auto& [key, value] : it->items()) {
            int l = -1;
            try {
                std::size_t used = 0;
                l = std::stoi(key, &used);
                // "3x" parses as 3 with used = 1 of 2 characters, so it is refused.
                if (used != key.size()) l = -1;
            } catch (...) {
                l = -1;
            }
            if (!IsValid(l)) return "physics layers: /layers/" + key + ": the key must be a layer number 0..31";
            if (!value.is_string()) return "physics layers: /layers/" + key + ": the name must be a string";
            t.names[l] = value.get<std::string>();
        }
    }
    if (auto it = doc.find("ignore"); it != doc.end()) {
        if (!it->is_array()) return "physics layers: /ignore must be an array of [layer, layer] pairs";
        for (std::size_t i = 0; i < it->size(); ++i) {
            const auto& pair = (*it)[i];
            const std::string where = "physics layers: /ignore/" + std::to_string(i);
            if (!pair.is_array() || pair.size() != 2) return where + ": expected [layer, layer]";
            const int a = LayerOf(pair[0], t, error, where);
            if (a < 0) return error;
            const int b = LayerOf(pair[1], t, error, where);
            if (b < 0) return error;
            Set(t, a, b, false);
        }
    }
    table = std::move(t);
    ++version;
    return {};
}

bool PhysicsLayers::Collides(int a, int b) {
    if (!IsValid(a) || !IsValid(b)) return false;
    return (table.rows[a] >> b) & 1u;
}

void PhysicsLayers::SetCollides(int a, int b, bool collide) {
    if (!IsValid(a) || !IsValid(b)) return;
    Set(table, a, b, collide);
    ++version;
}

uint32_t PhysicsLayers::Mask(int layer) { return IsValid(layer) ? table.rows[layer] : 0u; }

int PhysicsLayers::NameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so an empty name would match the first of them.
    if (name.empty()) return -1;
    for (int i = 0; i < Count; ++i)
        if (table.names[i] == name) return i;
    return -1;
}

// The reference points into the live table, so a later load changes the text behind it.
const std::string& PhysicsLayers::LayerToName(int layer) {
    static const std::string none;
    return IsValid(layer) ? table.names[layer] : none;
}

uint32_t PhysicsLayers::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t m = 0;
    for (auto n : names)
        if (int l = NameToLayer(n); l >= 0) m |= Group(l);
    return m;
}

uint64_t PhysicsLayers::Version() { return version; }

}  // namespace hb
