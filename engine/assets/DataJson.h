#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace hb {

// Parses one data file's text. Every error the JSON library can raise (syntax, a number beyond
// double range, ...) comes back as `pointer` (where the parse stopped) and `reason` ("JSON syntax
// error at line 3, column 14: ...", "number overflow parsing '1e999'"); nothing is thrown.
bool ParseDataJson(const std::string& text, nlohmann::json& out, std::string& pointer, std::string& reason);

}  // namespace hb
