/*
 * Formats load errors as readable lines, showing an empty pointer as "/" so the place is never
 * blank.
 */
#include "engine/assets/LoadError.h"

namespace hb {

std::string LoadError::Message() const {
    return file + ": " + (pointer.empty() ? std::string("/") : pointer) + ": " + reason;
}

std::string Describe(const LoadErrors& errors) {
    std::string all;
    for (const LoadError& e : errors) all += e.Message() + "\n";
    return all;
}

}  // namespace hb
