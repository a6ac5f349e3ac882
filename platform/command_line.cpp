/*
 * Turns argument lists into option structs for the game and for the driver. Parsing stops at the
 * first bad argument and returns a message followed by the matching usage text. Flags may repeat,
 * and a later value overwrites an earlier one.
 */
#include "platform/command_line.h"

#include <charconv>
#include <string_view>

namespace quillon::platform {
namespace {

// Accepts only text that is wholly a number within T's range. "12x", "", "+5", a value that
// overflows T and, for unsigned types, "-1" all give nullopt.
template <class T>
std::optional<T> ParseNumber(std::string_view text) {
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

std::optional<ProgramOptions> ParseProgramOptions(std::span<const char* const> args, std::string& error) {
    ProgramOptions options;
    for (std::string_view arg : args) {
        if (arg == "--windowed") {
            options.windowed = true;
        } else if (arg == "--no-intro") {
            options.intro = false;
        } else if (arg == "--help") {
            options.help = true;
        } else if (arg == "--version") {
            options.version = true;
        } else {
            error = "unknown argument '" + std::string(arg) + "'\n" + kProgramUsage;
            return std::nullopt;
        }
    }
    return options;
}

std::optional<DriverOptions> ParseDriverOptions(std::span<const char* const> args, std::string& error) {
    DriverOptions options;
    bool haveScript = false;
    const auto fail = [&](std::string why) {
        error = std::move(why) + "\n" + kDriverUsage;
        return std::nullopt;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        const bool takesValue = arg == "--seed" || arg == "--time" || arg == "--depth";
        // Checked before dispatch so that ++i below never runs past the end. The next argument is
        // always taken as the value, so "--seed --help" fails as a bad number.
        if (takesValue && i + 1 == args.size()) return fail(std::string(arg) + " needs a value");
        if (arg == "--help") {
            options.help = true;
        } else if (arg == "--version") {
            options.version = true;
        } else if (arg == "--seed") {
            options.seed = ParseNumber<std::uint32_t>(args[++i]);
            if (!options.seed) return fail("--seed needs a number 0..4294967295");
        } else if (arg == "--time") {
            options.time = ParseNumber<std::int64_t>(args[++i]);
            if (!options.time || *options.time < 0) return fail("--time needs calendar seconds (0 or more)");
        } else if (arg == "--depth") {
            const auto depth = ParseNumber<int>(args[++i]);
            if (!depth || (*depth != 16 && *depth != 24 && *depth != 32)) return fail("--depth takes 16, 24 or 32");
            options.depth = *depth;
        } else if (arg.starts_with("--") || haveScript) {
            return fail("unexpected argument '" + std::string(arg) + "'");
        } else {
            options.script = std::string(arg);
            haveScript = true;
        }
    }
    // --help or --version alone is enough; without either, a script is required.
    if (!haveScript && !options.help && !options.version) return fail("no script given");
    return options;
}

}  // namespace quillon::platform
