#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

// What a player reads at a glance on a phone, checked on the shipped data: props and hazards never
// wear the enemies' red, hazards wear the warning yellow, result titles keep 5 % of the width
// clear on each side, and the screens' words are set in one family.
namespace {

const std::filesystem::path Data = HB_SOURCE_DATA_DIR;

nlohmann::json Read(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return nlohmann::json::parse(s.str());
}

// "#rrggbb(aa)" as three shares of 1.
std::array<double, 3> Rgb(const std::string& hex) {
    auto byte = [&](int at) { return std::stoi(hex.substr(static_cast<std::size_t>(at), 2), nullptr, 16) / 255.0; };
    return {byte(1), byte(3), byte(5)};
}

void Walk(const nlohmann::json& j, const std::function<void(const nlohmann::json&)>& visit) {
    visit(j);
    if (j.is_object() || j.is_array())
        for (const auto& v : j) Walk(v, visit);
}

}  // namespace

TEST(Readability, PropsNeverWearTheEnemiesRedAndHazardsWearWarningYellow) {
    const auto enemy = Rgb(Read(Data / "materials/enemy.json")["color"]);
    struct Case {
        const char* prop;
        bool hazard;  // must show the warning yellow somewhere
    } cases[] = {
        {"barrel", true}, {"brick_wall", false}, {"wooden_box", false}, {"bust", false}, {"glass_wall", false},
        {"floating_key", false}, {"saw", true}, {"spikes", true}, {"laser", true},
    };
    const auto yellow = Rgb(Read(Data / "materials/hazard_yellow.json")["color"]);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prop);
        bool warned = false;
        Walk(Read(Data / "templates/props" / (std::string(c.prop) + ".json")), [&](const nlohmann::json& j) {
            if (!j.is_object() || !j.contains("material") || !j["material"].is_string()) return;
            const std::string id = j["material"].get<std::string>().substr(1);
            if (id == "materials/laser") return;  // the beam itself glows red: it is the danger
            const auto rgb = Rgb(Read(Data / (id + ".json"))["color"]);
            double d = 0.0, dy = 0.0;
            for (int i = 0; i < 3; ++i) {
                d += (rgb[i] - enemy[i]) * (rgb[i] - enemy[i]);
                dy += (rgb[i] - yellow[i]) * (rgb[i] - yellow[i]);
            }
            EXPECT_GT(std::sqrt(d), 0.3) << id << " is too close to the enemies' red";
            warned = warned || std::sqrt(dy) < 0.05;
        });
        EXPECT_EQ(warned, c.hazard);
    }
}

TEST(Readability, ResultTitlesKeepTheirMarginsAndEveryWordIsInOneFamily) {
    constexpr double ReferenceWidth = 1125.0;
    for (const char* screen : {"win", "fail", "lobby", "ingame"}) {
        SCOPED_TRACE(screen);
        Walk(Read(Data / "templates/ui" / (std::string(screen) + ".json")), [&](const nlohmann::json& j) {
            if (!j.is_object() || !j.contains("components")) return;
            double width = -1.0;
            const nlohmann::json* text = nullptr;
            for (const auto& c : j["components"]) {
                if (c.value("type", "") == "RectTransform" && c.contains("fields") && c["fields"].contains("sizeDelta") &&
                    c["fields"].value("anchorMin", nlohmann::json::array({0.5, 0.5})) == c["fields"].value("anchorMax", nlohmann::json::array({0.5, 0.5})))
                    width = c["fields"]["sizeDelta"][0].get<double>();
                if (c.value("type", "") == "Text") text = &c;
            }
            if (!text) return;
            const auto& f = (*text)["fields"];
            const std::string words = f.value("text", "");
            if (f.value("fontSize", 0.0) >= 100.0 && width > 0.0) {
                EXPECT_LE(width, 0.9 * ReferenceWidth) << words;
            }
            // Labels made from templates/ui/label inherit its outlined title face.
            const std::string font = f.value("font", "@ui/fonts/bold_outline");
            EXPECT_TRUE(font == "@ui/fonts/bold" || font == "@ui/fonts/bold_outline") << words << " in " << font;
        });
    }
}
