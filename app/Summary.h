#pragma once
#include <nlohmann/json.hpp>

namespace hb::app {

// What a player would see at the end of a run, as one JSON object; null for what the run does not have.
nlohmann::ordered_json BuildSummary();

}  // namespace hb::app
