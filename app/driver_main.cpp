// solitaire-driver: the program run headless from a script, for tests.
#include <deque>
#include <fstream>
#include <iostream>
#include <vector>

#include "app/main_window.h"
#include "app/startup.h"
#include "gfx/display.h"
#include "gfx/gfx.h"
#include "platform/command_line.h"
#include "platform/script.h"
#include "platform/store.h"

namespace {

using namespace quillon;
using namespace quillon::platform;

// Carries out the script's program commands. While a dialog runs its own
// loop only what cannot pull the game or the window from under it runs at
// once: dump, screenshot, player (which answers an open player dialog) and
// quit (which ends the dialog's loop first). A start or command that finds
// the player dialog waiting closes it unanswered, so that a script naming no
// player plays on with the last player (or none), and runs once the dialog
// is gone. Anything else waits for no dialog: it is reported and skipped.
class ScriptRunner {
public:
    ScriptRunner(ScriptSource& source, MessageQueue& queue) : source_(source), queue_(queue) {}

    void Take(app::MainWindow& window, std::uintptr_t serial) {
        std::optional<ScriptCommand> command = source_.TakeAction(serial);
        if (!command) return;
        if (!window.Busy() && !running_) {
            RunNow(*command, window);
            return;
        }
        switch (command->op) {
            case ScriptOp::Dump:
            case ScriptOp::Screenshot: Run(*command, window); return;
            case ScriptOp::Quit: queue_.PostQuitMessage(0); return;
            case ScriptOp::Player:
                if (window.PlayerDialogOpen()) {
                    window.SetPlayer(command->text);
                    return;
                }
                break;
            default:
                if (window.PlayerDialogOpen()) {
                    held_.push_back(std::move(*command));
                    window.DismissPlayerDialog();
                    return;
                }
                break;
        }
        std::cerr << "script line " << command->line << ": not while a dialog or an end screen is open\n";
    }

    void RunHeld(app::MainWindow& window) {
        while (!held_.empty() && !window.Destroyed()) {
            const ScriptCommand command = std::move(held_.front());
            held_.pop_front();
            RunNow(command, window);
        }
    }

private:
    void RunNow(const ScriptCommand& command, app::MainWindow& window) {
        running_ = true;
        Run(command, window);
        running_ = false;
    }

    void Run(const ScriptCommand& command, app::MainWindow& window) {
        switch (command.op) {
            case ScriptOp::Player: window.SetPlayer(command.text); break;
            case ScriptOp::Start: window.StartGame(command.number); break;
            case ScriptOp::Command: window.RunCommand(command.number); break;
            case ScriptOp::Dump: std::cout << window.Dump() << std::flush; break;
            case ScriptOp::Screenshot:
                if (!window.Screenshot(command.text)) {
                    std::cerr << "script line " << command.line << ": cannot write " << command.text << '\n';
                }
                break;
            case ScriptOp::Quit: window.Destroy(); return;
            default: break;
        }
        window.Screen().FlushDirty();
    }

    ScriptSource& source_;
    MessageQueue& queue_;
    std::deque<ScriptCommand> held_;
    // A command is being carried out (it may have opened a dialog).
    bool running_ = false;
};

int Run(const DriverOptions& options, std::istream& script) {
    const auto dataFolder = app::LoadDataFolder(std::cerr);
    if (!dataFolder) return 0;
    const auto base = app::FindRuntimeBase(std::cerr);
    if (!base) return 0;
    std::optional<UndoFolder> undo = app::CreateUndoFolder(*base, std::cerr);
    if (!undo) return 0;
    const std::unique_ptr<Store> store = Store::Open(Store::DefaultPath(), std::cerr);

    ScriptedClock clock(options.time.value_or(RealClock().CalendarSeconds()));
    ScriptSource source(script, clock, std::cerr);
    MessageQueue queue(source, clock);
    const std::vector<int> depths = options.depth != 0 ? std::vector<int>{options.depth}
                                                       : std::vector<int>(std::begin(kSupportedDepths),
                                                                          std::end(kSupportedDepths));
    MemoryDisplay memory;
    GfxSetDisplay(&memory);
    ScriptRunner runner(source, queue);
    std::string error;
    std::unique_ptr<app::MainWindow> window = app::MainWindow::Create(
        {queue, clock, *dataFolder, undo->Path(), nullptr, depths, false, options.seed, nullptr, {}, store.get(),
         [&runner](app::MainWindow& w, std::uintptr_t serial) { runner.Take(w, serial); }},
        error);
    if (!window) {
        if (!error.empty()) std::cerr << error << '\n';
        GfxSetDisplay(nullptr);
        return 0;
    }
    runner.RunHeld(*window);
    Msg msg;
    while (queue.GetMessage(msg)) {
        if (!IsAcceleratorKey(msg)) window->HandleMessage(msg);
        runner.RunHeld(*window);
    }
    window.reset();
    GfxSetDisplay(nullptr);
    return static_cast<int>(msg.wParam);
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const std::optional<DriverOptions> options =
        ParseDriverOptions(std::span<const char* const>(argv + 1, static_cast<std::size_t>(argc - 1)), error);
    if (!options) {
        std::cerr << error;
        return 2;
    }
    if (options->help || options->version) {
        std::cout << (options->help ? kDriverUsage : "solitaire-driver (Quillon Solitaire) " QUILLON_VERSION "\n");
        return 0;
    }
    if (options->script == "-") return Run(*options, std::cin);
    std::ifstream script(options->script);
    if (!script) {
        std::cerr << "cannot read the script " << options->script << '\n';
        return 2;
    }
    return Run(*options, script);
}
