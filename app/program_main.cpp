// quillon-solitaire: the game in a window of its own.
#include <iostream>
#include <string_view>
#include <vector>

#include "app/main_window.h"
#include "audio/audio_system.h"
#include "app/startup.h"
#include "app/window_display.h"
#include "gfx/gfx.h"
#include "platform/command_line.h"
#include "platform/display.h"
#include "platform/folders.h"
#include "platform/message_box.h"
#include "platform/sdl_source.h"
#include "platform/single_instance.h"
#include "platform/store.h"

namespace {

using namespace quillon;
using namespace quillon::platform;

// --help and --version answer at once (nullopt, exit code set).
std::optional<ProgramOptions> ParseArguments(int argc, char** argv, int& exitCode) {
    std::string error;
    // Skips argv[0], the program name.
    const std::vector<const char*> args(argv + 1, argv + argc);
    std::optional<ProgramOptions> options = ParseProgramOptions(args, error);
    if (!options) {
        std::cerr << error;
        // Exit code 2 marks arguments that could not be parsed; the parser's text has already gone
        // to stderr.
        exitCode = 2;
        return std::nullopt;
    }
    if (options->help || options->version) {
        // --help prints the usage text and --version prints the version line; either way the
        // program exits with 0 and never opens a window.
        std::cout << (options->help ? kProgramUsage : "Quillon Solitaire " QUILLON_VERSION "\n");
        exitCode = 0;
        return std::nullopt;
    }
    return options;
}

int Run(const ProgramOptions& options) {
    // Before the instance lock: a copy running unseen would turn every later
    // start away.
    if (std::string reason; !HasScreen(reason)) {
        std::cerr << "quillon-solitaire: " << reason << '\n';
        return 1;
    }
    // FindRuntimeBase writes to std::cerr itself; a missing base ends the run with exit code 0.
    const auto base = app::FindRuntimeBase(std::cerr);
    if (!base) return 0;
    InstanceLock::Result instance = InstanceLock::Acquire(*base);
    // A second start leaves with 0. When the lock could not be checked, the error is printed and
    // the run goes on without a lock.
    if (instance.outcome == InstanceLock::Outcome::AlreadyRunning) return 0;
    if (instance.outcome == InstanceLock::Outcome::Unavailable) std::cerr << instance.error << '\n';

    const auto dataFolder = app::LoadDataFolder(std::cerr);
    if (!dataFolder) return 0;

    std::string error;
    // The window mode comes from the options, and the icon is read from the data folder.
    std::unique_ptr<Display> display = Display::Open(
        {options.windowed, app::kProgramTitle, DataFile(*dataFolder, "icon_large.bmp")}, error);
    if (!display) {
        ShowStartupError(app::kProgramTitle, error, std::cerr);
        return 1;
    }
    SdlEventSource source(*display);
    RealClock clock;
    // The queue draws events from the display's SDL source and takes time from the real clock.
    MessageQueue queue(source, clock);
    // The raise handler posts WM_APP_RAISE, so the raise reaches the window through the normal
    // message loop.
    if (instance.lock) instance.lock->SetRaiseHandler([&queue] { queue.PostMessage({WM_APP_RAISE, 0, 0}); });

    std::optional<UndoFolder> undo = app::CreateUndoFolder(*base, std::cerr);
    if (!undo) return 0;
    const std::unique_ptr<Store> store = Store::Open(Store::DefaultPath(), std::cerr);

    // Without a sound card this says so once and the game runs silent.
    const std::unique_ptr<audio::AudioSystem> sound = audio::AudioSystem::Start(*dataFolder, std::cerr);

    app::WindowDisplay gfxDisplay(*display);
    // Set before the window is built. Every return after this point clears it again.
    GfxSetDisplay(&gfxDisplay);
    std::unique_ptr<app::MainWindow> window = app::MainWindow::Create(
        {queue, clock, *dataFolder, undo->Path(), display.get(), kSupportedDepths, options.intro, {}, nullptr, {},
         store.get(), {}, sound.get()},
        error);
    if (!window) {
        // No text: the player cancelled the player dialog, which ends the program quietly.
        if (!error.empty()) ShowStartupError(app::kProgramTitle, error, std::cerr);
        GfxSetDisplay(nullptr);
        return 0;
    }
    Msg msg;
    // GetMessage returning false ends the loop. The exit code is the wParam of that last message.
    while (queue.GetMessage(msg)) {
        // Accelerator keys are kept from the window.
        if (!IsAcceleratorKey(msg)) window->HandleMessage(msg);
    }
    // The window is destroyed while the graphics display it may use is still set.
    window.reset();
    GfxSetDisplay(nullptr);
    return static_cast<int>(msg.wParam);
}

}  // namespace

int main(int argc, char** argv) {
    int exitCode = 0;
    const std::optional<ProgramOptions> options = ParseArguments(argc, argv, exitCode);
    // Run starts only when parsing produced options; otherwise the exit code set by ParseArguments
    // is returned.
    return options ? Run(*options) : exitCode;
}
