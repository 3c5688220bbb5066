/*
 * Reads floats, fixed-length number lists, enums, rotations and colours from JSON. ReadFloat does
 * the range check for the other float readers, and ReadNumbers runs it over an array whose length
 * must match exactly. A helper that fails records an error and returns false. The rotation and
 * colour readers fill local arrays and assign the field only after the whole value has passed, so
 * a refused value leaves it as it was.
 */
#include "engine/assets/FieldCodec.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace hb {
namespace detail {

bool ReadFloat(const nlohmann::json& v, FieldReader& r, float& out) {
    if (!v.is_number()) {
        r.Error(std::string("expected a number, got ") + FieldReader::KindName(v));
        return false;
    }
    const double d = v.get<double>();
    // The test is made on the double, before narrowing: 1e39 is a finite double but above the
    // float maximum of about 3.4e38. Tiny values are not refused and may round to 0.
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) {
        r.Error("number " + v.dump() + " is beyond the range of a float");
        return false;
    }
    out = static_cast<float>(d);
    return true;
}

// Elements are written to out as they pass, so a failure at the third leaves the first two
// changed; pass a temporary of at least n floats.
bool ReadNumbers(const nlohmann::json& v, FieldReader& r, float* out, int n, const char* what) {
    if (!v.is_array() || static_cast<int>(v.size()) != n) {
        r.Error(std::string("expected ") + what + ", got " + (v.is_array() ? v.dump() : FieldReader::KindName(v)));
        return false;
    }
    for (int i = 0; i < n; ++i) {
        if (!v[static_cast<std::size_t>(i)].is_number()) {
            r.Error(std::string("expected ") + what + " of numbers, got " + v.dump());
            return false;
        }
        // Opened after the kind check, so a non-number is reported against the whole list and an
        // out-of-range number at its own index.
        FieldReader::Scope scope(r, static_cast<std::size_t>(i));
        if (!ReadFloat(v[static_cast<std::size_t>(i)], r, out[i])) return false;
    }
    return true;
}

bool ReadEnum(const nlohmann::json& v, FieldReader& r, const std::type_info& type, int64_t& out) {
    const EnumNames::Names* names = EnumNames::Find(type);
    std::string message;
    if (v.is_string()) {
        const std::string& text = v.get_ref<const std::string&>();
        if (!names) {
            message = "enum ";
            message += type.name();
            message += " has no declared names; use a number";
            r.Error(message);
            return false;
        }
        for (const auto& e : names->entries)
            if (e.name == text) {
                out = e.value;
                return true;
            }
        message = "'";
        message += text;
        message += "' is not a ";
        message += names->enumName;
        message += " (one of ";
        for (std::size_t i = 0; i < names->entries.size(); ++i) {
            if (i) message += ", ";
            message += names->entries[i].name;
        }
        message += ")";
        r.Error(message);
        return false;
    }
    // A float such as 1.0 is refused here, though the integer codec accepts it.
    if (!v.is_number_integer()) {
        message = "expected an enum name or number, got ";
        message += FieldReader::KindName(v);
        r.Error(message);
        return false;
    }
    const int64_t n = v.get<int64_t>();
    // Without declared names a number passes unchecked. With only 1 and 4 declared, 2 is refused.
    if (names) {
        bool found = false;
        for (const auto& e : names->entries) found = found || e.value == n;
        if (!found) {
            message = std::to_string(n);
            message += " is not a value of ";
            message += names->enumName;
            r.Error(message);
            return false;
        }
    }
    out = n;
    return true;
}

}  // namespace detail

void FieldCodec<Quat>::Read(const nlohmann::json& v, FieldReader& r, Quat& out) {
    if (v.is_array()) {
        float e[3];
        if (detail::ReadNumbers(v, r, e, 3, "Euler degrees [x, y, z]")) out = EulerDegrees(e[0], e[1], e[2]);
        return;
    }
    if (v.is_object()) {
        float q[4];
        const char* keys[4] = {"x", "y", "z", "w"};
        for (int i = 0; i < 4; ++i) {
            auto it = v.find(keys[i]);
            if (it == v.end() || !it->is_number())
                return r.Error(std::string("a quaternion needs numbers \"x\", \"y\", \"z\" and \"w\", got ") + v.dump());
            FieldReader::Scope scope(r, keys[i]);
            if (!detail::ReadFloat(*it, r, q[i])) return;
        }
        if (v.size() != 4) return r.Error("a quaternion has only \"x\", \"y\", \"z\" and \"w\", got " + v.dump());
        // The constructor takes w first.
        Quat quat(q[3], q[0], q[1], q[2]);
        const float len = glm::length(quat);
        // The negated comparison makes NaN fail too. Components near 3e38 pass ReadFloat one by
        // one, yet their squares overflow to an infinite length.
        if (!(len > 1e-6f) || !std::isfinite(len)) return r.Error("a quaternion of zero or overflowing length");
        out = quat / len;
        return;
    }
    r.Error(std::string("expected Euler degrees [x, y, z] or a quaternion {\"x\",\"y\",\"z\",\"w\"}, got ") +
            FieldReader::KindName(v));
}

void FieldCodec<Color>::Read(const nlohmann::json& v, FieldReader& r, Color& out) {
    if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        // The digits are checked first because strtol would stop at a bad one and return a partial
        // number without complaint.
        const bool shapeOk = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                             s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
        if (!shapeOk) return r.Error("expected a colour \"#rrggbb\" or \"#rrggbbaa\", got \"" + s + "\"");
        // Takes two hex digits at an offset: in "#ff8000", channel(3) reads "80", which is 128 /
        // 255, about 0.502.
        auto channel = [&](std::size_t at) {
            return static_cast<float>(std::strtol(s.substr(at, 2).c_str(), nullptr, 16)) / 255.0f;
        };
        out = Color{channel(1), channel(3), channel(5), s.size() == 9 ? channel(7) : 1.0f};
        return;
    }
    float c[4] = {1, 1, 1, 1};
    if (v.is_array() && v.size() == 3) {
        if (detail::ReadNumbers(v, r, c, 3, "[r, g, b]")) out = Color{c[0], c[1], c[2], 1.0f};
        return;
    }
    // Anything but a string or a three-element list ends here, so this error covers wrong kinds
    // too. List channels are not limited to 0..1.
    if (detail::ReadNumbers(v, r, c, 4, "a colour [r, g, b, a] or \"#rrggbb\"")) out = Color{c[0], c[1], c[2], c[3]};
}

}  // namespace hb
