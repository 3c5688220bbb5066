/*
 * Runs the program with one argument at a time and checks its exit code and printed text. The help
 * text is searched line by line, so a phrase counts only on the line of its own option.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "support/RunProgram.h"

namespace {
// The help line of `option`: the line whose first word is the option, with its description.
std::string HelpLine(const std::string& help, const std::string& option) {
    std::istringstream in(help);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string first;
        words >> first;
        // The second test accepts a short form joined by a comma, as in "-h,--help". Looking only
        // at the first word keeps an option mentioned in another's description from matching.
        if (first == option || first.ends_with("," + option)) return line;
    }
    // An empty line holds none of the phrases, so an option missing from the help fails the check.
    return "";
}
}  // namespace

TEST(CommandLine, VersionAndHelpAnswerAndBadArgumentsExitWithTwo) {
    const auto version = hb::test::RunHangblade("--version");
    EXPECT_EQ(version.exitCode, 0);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(version.output.rfind("hangblade " HB_VERSION, 0), 0u) << version.output;

    // Every option is listed on a line of its own, with what it does.
    const auto help = hb::test::RunHangblade("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.output.rfind("Hangblade: steer the sword", 0), 0u) << help.output;
    // An option may appear twice: both phrases must then stand on the same help line, as for
    // --summary.
    const std::pair<const char*, const char*> options[] = {
        {"--help", "Print this help"},       {"--version", "version"},
        {"--headless", "without a window"},  {"--frames", "Number of frames"},
        {"--seed", "Seed"},                  {"--save-dir", "save store"},
        {"--data-dir", "game's data"},       {"--input", "Replay pointer events"},
        {"--screen", "WxH"},                 {"--screenshot", "PNG"},
        {"--trace", "bus event"},            {"--summary", "visible state"},
        {"--autoplay", "bot"},               {"--level", "N-th level"},
        {"--summary", "after the bot's result"},
    };
    for (const auto& [option, says] : options)
        EXPECT_NE(HelpLine(help.output, option).find(says), std::string::npos) << option << "\n" << help.output;

    const auto bad = hb::test::RunHangblade("--no-such-option");
    EXPECT_EQ(bad.exitCode, 2) << bad.output;
    EXPECT_NE(bad.output.find("--no-such-option"), std::string::npos) << bad.output;
}
