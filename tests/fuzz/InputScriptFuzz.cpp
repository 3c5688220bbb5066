// The --input reader: any text is a script or one stated reason.
#include <cstdlib>
#include <string>

#include "app/InputScript.h"
#include "fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    hb::app::InputScript script;
    std::string error;
    if (!script.Parse(std::string(reinterpret_cast<const char*>(data), size), error) && error.empty()) std::abort();
    return 0;
}
