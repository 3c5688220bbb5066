#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <vector>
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

// A look repaints blocks, props and the far scenery only: no colour of its palette comes near the
// enemies' red, and what warns (hazards) or tells who is who (hero, enemies, blocks, the gate)
// keeps its own colours in every look.
TEST(Readability, NoLookPaintsPropsInTheEnemiesRedOrRepaintsAWarning) {
    const auto enemy = Rgb(Read(Data / "materials/enemy.json")["color"]);
    std::set<std::string> kept;  // materials of what must look the same everywhere
    for (const char* t : {"props/barrel", "props/saw", "props/spikes", "props/laser", "props/finish_door", "props/multiplier_row",
                          "props/floating_key", "enemy", "enemy_brute", "enemy_guard", "boss", "player"})
        Walk(Read(Data / "templates" / (std::string(t) + ".json")), [&](const nlohmann::json& j) {
            if (j.is_object() && j.contains("material") && j["material"].is_string()) kept.insert(j["material"].get<std::string>());
        });
    ASSERT_TRUE(kept.count("@materials/hazard_yellow"));
    int looks = 0;
    for (const auto& entry : std::filesystem::directory_iterator(Data / "looks")) {
        SCOPED_TRACE(entry.path().filename().string());
        ++looks;
        const auto look = Read(entry.path());
        for (const auto& paint : look["palette"]) {
            const std::string id = paint["material"];
            EXPECT_FALSE(kept.count(id)) << id << " must keep its colour in every look";
            const auto rgb = Rgb(paint["color"]);
            double d = 0.0;
            for (int i = 0; i < 3; ++i) d += (rgb[i] - enemy[i]) * (rgb[i] - enemy[i]);
            EXPECT_GT(std::sqrt(d), 0.3) << id << " is too close to the enemies' red";
        }
    }
    EXPECT_EQ(looks, 4);
}

// The looks read apart at a glance: the sky and the floor, the two largest areas of the screen,
// differ between any two of them.
TEST(Readability, AnyTwoLooksDifferInSkyOrFloor) {
    struct Seen {
        std::string name;
        std::array<double, 3> top, bottom, floor;
    };
    std::vector<Seen> seen;
    for (const auto& entry : std::filesystem::directory_iterator(Data / "looks")) {
        const auto look = Read(entry.path());
        Seen s{entry.path().stem().string(), Rgb(look["skyTopColor"]), Rgb(look["skyBottomColor"]), {}};
        bool floor = false;
        for (const auto& paint : look["palette"])
            if (paint["material"] == "@materials/stone") s.floor = Rgb(paint["color"]), floor = true;
        EXPECT_TRUE(floor) << s.name << " leaves the floor as it is";
        seen.push_back(s);
    }
    auto distance = [](const std::array<double, 3>& a, const std::array<double, 3>& b) {
        return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
    };
    for (std::size_t i = 0; i < seen.size(); ++i)
        for (std::size_t j = i + 1; j < seen.size(); ++j) {
            const double d = distance(seen[i].top, seen[j].top) + distance(seen[i].bottom, seen[j].bottom) + distance(seen[i].floor, seen[j].floor);
            EXPECT_GT(d, 0.5) << seen[i].name << " and " << seen[j].name << " look alike";
        }
}

// The lobby's "LEVEL N" sits under the shop button, both hung from the top edge: on a narrow phone
// (562 x 1218) a two-digit level number ran under the button.
TEST(Readability, TheLobbysTitleHangsBelowTheShopButton) {
    // Top and bottom of a top-anchored rectangle, in reference units down from the top edge.
    auto span = [](const nlohmann::json& node) {
        for (const auto& c : node["components"])
            if (c.value("type", "") == "RectTransform") {
                const auto& f = c["fields"];
                EXPECT_EQ(f["anchorMin"][1].get<double>(), 1.0) << node["name"];
                const double y = f["anchoredPosition"][1], h = f["sizeDelta"][1];
                const double pivot = f.contains("pivot") ? f["pivot"][1].get<double>() : 0.5;
                return std::array<double, 2>{-y - (1.0 - pivot) * h, -y + pivot * h};
            }
        ADD_FAILURE() << node["name"] << " has no rectangle";
        return std::array<double, 2>{0.0, 0.0};
    };
    auto child = [](const nlohmann::json& root, const std::string& name) {
        for (const auto& c : root["children"])
            if (c.value("name", "") == name) return c;
        ADD_FAILURE() << "no " << name;
        return nlohmann::json::object();
    };
    const auto title = span(child(Read(Data / "templates/ui/lobby.json"), "LevelLabel"));
    const auto shop = span(child(Read(Data / "templates/ui/shop.json"), "ShopButton"));
    EXPECT_GE(title[0], shop[1] + 20.0) << "title top " << title[0] << ", button bottom " << shop[1];
}

// The hero is nearly white: in every look the floor, the ledges and the far ground he is seen
// against stay apart from him (the peak's snow was his own white, 0.05 away).
TEST(Readability, TheHeroStandsApartFromEveryLooksGround) {
    const auto hero = Rgb(Read(Data / "materials/hero.json")["color"]);
    for (const auto& entry : std::filesystem::directory_iterator(Data / "looks")) {
        SCOPED_TRACE(entry.path().filename().string());
        int seen = 0;
        const auto look = Read(entry.path());
        for (const auto& paint : look["palette"]) {
            const std::string id = paint["material"];
            if (id != "@materials/stone" && id != "@materials/ledge" && id != "@materials/far_ground") continue;
            ++seen;
            const auto rgb = Rgb(paint["color"]);
            double d = 0.0;
            for (int i = 0; i < 3; ++i) d += (rgb[i] - hero[i]) * (rgb[i] - hero[i]);
            EXPECT_GE(std::sqrt(d), 0.18) << id << " is too close to the hero's white";
        }
        EXPECT_EQ(seen, 3);
    }
}
