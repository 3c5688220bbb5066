#pragma once
#include <string>
#include <vector>

namespace hb {

// One problem found in data: the file (relative to data/), the JSON pointer inside it and why.
struct LoadError {
    std::string file;
    std::string pointer;
    std::string reason;
    // "levels/level01.json: /components/0/fields/mass: expected a number, got a string"
    std::string Message() const;
};

using LoadErrors = std::vector<LoadError>;

// Every message, one a line.
std::string Describe(const LoadErrors& errors);

}  // namespace hb
