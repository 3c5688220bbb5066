// The player record's reader: any text gives a record or a stated reason, and a record that
// reads writes a text that reads back to the same record without a problem.
#include <cstdlib>
#include <string>

#include "fuzz/FuzzTarget.h"
#include "game/progress/PlayerData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const hb::game::PlayerDataReadResult read = hb::game::FromJson(text);
    if (!read.data) {
        if (read.problems.empty()) std::abort();  // no record must say why
        return 0;
    }
    const std::string written = hb::game::ToJson(*read.data);
    const hb::game::PlayerDataReadResult again = hb::game::FromJson(written);
    if (!again.data || !again.problems.empty() || hb::game::ToJson(*again.data) != written) std::abort();
    return 0;
}
