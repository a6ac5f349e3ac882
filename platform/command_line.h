// Command lines of the two executables:
//   quillon-solitaire [--windowed] [--no-intro] [--help] [--version]
//   solitaire-driver [--seed N] [--time T] [--depth 16|24|32] SCRIPT   (SCRIPT "-" = standard input)
//   solitaire-driver --help | --version
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace quillon::platform {

struct ProgramOptions {
    bool windowed = false;
    bool intro = true;
    bool help = false;     // print the usage text and exit
    bool version = false;  // print the version and exit
};

inline constexpr const char* kProgramUsage =
    "usage: quillon-solitaire [--windowed] [--no-intro]\n"
    "  --windowed   start in an 800 x 600 window (Alt+Enter toggles full screen)\n"
    "  --no-intro   go straight to the title screen\n"
    "  --help       show this text\n"
    "  --version    show the version\n";

inline constexpr const char* kDriverUsage =
    "usage: solitaire-driver [--seed N] [--time T] [--depth 16|24|32] SCRIPT\n"
    "  runs the game headless from SCRIPT (- reads standard input), one command a line\n"
    "  --seed N     deal with seed N (0..4294967295)\n"
    "  --time T     start the scripted clock at calendar second T\n"
    "  --depth D    draw at 16, 24 or 32 bits per pixel\n"
    "  --help       show this text\n"
    "  --version    show the version\n";

struct DriverOptions {
    std::optional<std::uint32_t> seed;
    std::optional<std::int64_t> time;  // calendar seconds the scripted clock starts at
    int depth = 0;                     // 0: the program's own choice
    std::string script;
    bool help = false;     // print the usage text and exit; no script needed
    bool version = false;  // print the version and exit; no script needed
};

// nullopt with a message naming the bad argument.
std::optional<ProgramOptions> ParseProgramOptions(std::span<const char* const> args, std::string& error);
std::optional<DriverOptions> ParseDriverOptions(std::span<const char* const> args, std::string& error);

}  // namespace quillon::platform
