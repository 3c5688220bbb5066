#include "engine/assets/LoadError.h"

namespace hb {

// An empty pointer means the whole document and is shown as "/".
std::string LoadError::Message() const {
    return file + ": " + (pointer.empty() ? std::string("/") : pointer) + ": " + reason;
}

}  // namespace hb
