/*
 * Exercises both command-line parsers: ParseDriverOptions for the script driver and
 * ParseProgramOptions for the game itself. Each takes a list of argument strings and an error
 * string, and returns an optional that is empty when it refuses the arguments. The tests check
 * parsed values, the defaults when a flag is absent, and that a refusal fills the error string:
 * with a usage message for the driver, and with the offending flag for the program.
 */
#include "platform/command_line.h"

#include <gtest/gtest.h>

#include <vector>

namespace quillon::platform {
namespace {

TEST(CommandLine, DriverOptions) {
    std::string error;
    // The last bare argument is the script, and "-" is kept as given rather than opened or
    // replaced.
    const std::vector<const char*> full = {"--seed", "42", "--time", "1700000000", "--depth", "16", "-"};
    const auto options = ParseDriverOptions(full, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->seed, 42u);
    EXPECT_EQ(options->time, 1'700'000'000);
    EXPECT_EQ(options->depth, 16);
    EXPECT_EQ(options->script, "-");

    const std::vector<const char*> plain = {"game.txt"};
    const auto defaults = ParseDriverOptions(plain, error);
    ASSERT_TRUE(defaults) << error;
    // Seed and time stay unset optionals when their flags are missing, while depth falls back to
    // 0.
    EXPECT_FALSE(defaults->seed);
    EXPECT_FALSE(defaults->time);
    EXPECT_EQ(defaults->depth, 0);

    // Either answers at once, so no script is needed.
    const std::vector<const char*> help = {"--help"};
    const auto helpOptions = ParseDriverOptions(help, error);
    ASSERT_TRUE(helpOptions) << error;
    EXPECT_TRUE(helpOptions->help);
    const std::vector<const char*> version = {"--version"};
    const auto versionOptions = ParseDriverOptions(version, error);
    ASSERT_TRUE(versionOptions) << error;
    EXPECT_TRUE(versionOptions->version);
}

TEST(CommandLine, BadDriverArgumentsAreNamed) {
    // Each entry must be refused: no script at all, a non-numeric or negative seed, a negative
    // time, a depth of 8 (16 is accepted above), a flag with no value after it, two scripts, and
    // an unknown flag.
    const std::vector<std::vector<const char*>> bad = {
        {},
        {"--seed", "x", "s"},
        {"--seed", "-1", "s"},
        {"--time", "-5", "s"},
        {"--depth", "8", "s"},
        {"s", "--depth"},
        {"a", "b"},
        {"--fast", "s"},
    };
    for (const auto& args : bad) {
        std::string error;
        EXPECT_FALSE(ParseDriverOptions(args, error)) << (args.empty() ? "(none)" : args[0]);
        // Every refusal, whatever its cause, must put a usage text into the error string.
        EXPECT_NE(error.find("usage"), std::string::npos);
    }
}

TEST(CommandLine, ProgramOptions) {
    std::string error;
    const std::vector<const char*> windowed = {"--windowed"};
    EXPECT_TRUE(ParseProgramOptions(windowed, error)->windowed);
    // An empty span gives the defaults: not windowed, and the intro on.
    EXPECT_FALSE(ParseProgramOptions(std::span<const char* const>(), error)->windowed);
    // Flags combine freely; --no-intro clears intro, and --help and --version only set their own
    // flags.
    const std::vector<const char*> all = {"--windowed", "--no-intro", "--help", "--version"};
    const std::optional<ProgramOptions> parsed = ParseProgramOptions(all, error);
    ASSERT_TRUE(parsed);
    EXPECT_FALSE(parsed->intro);
    EXPECT_TRUE(parsed->help);
    EXPECT_TRUE(parsed->version);
    EXPECT_TRUE(ParseProgramOptions(std::span<const char* const>(), error)->intro);
    const std::vector<const char*> bad = {"--fullscreen"};
    EXPECT_FALSE(ParseProgramOptions(bad, error));
    // An unknown flag is refused, and the error names it so the user sees which one.
    EXPECT_NE(error.find("--fullscreen"), std::string::npos);
}

}  // namespace
}  // namespace quillon::platform
