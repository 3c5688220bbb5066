#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "game/ui/NoThanksButtonFade.h"
#include "game/ui/SettingsPanel.h"

using namespace hb;
using namespace hb::game;

namespace {
// Reads `fields` into the component as a template would; the errors' messages, one a line.
std::string Read(Component& c, const nlohmann::json& fields, const Asset* asset) {
    LoadErrors errors;
    FieldReader reader("templates/ui/test.json", errors, "/components/0/fields");
    reader.SetAssetFinder([asset](std::string_view id) { return id == asset->assetId ? asset : nullptr; });
    ComponentRegistry::Get().ReadFields(c, fields, reader);
    std::string all;
    for (const LoadError& e : errors) all += e.Message() + "\n";
    return all;
}
}  // namespace

// Fields no behaviour reads still belong to the data format: a template that sets them loads.
TEST(UiDataFields, FieldsOnlyDataSetsAreDeclaredForTheLoader) {
    Material faded;
    faded.assetId = "materials/faded";
    GameObject o("o");
    auto* fade = o.AddComponent<NoThanksButtonFade>();
    auto* panel = o.AddComponent<SettingsPanel>();

    EXPECT_EQ(Read(*fade, {{"color", "@materials/faded"}}, &faded), "");
    EXPECT_EQ(fade->color, &faded);
    EXPECT_EQ(Read(*panel, {{"timer", 2.5}}, &faded), "");
    EXPECT_EQ(panel->timer, 2.5f);
}
