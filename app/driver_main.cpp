// solitaire-driver: the program run headless from a script, for tests.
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

// Lines that would replace the game or run a command under it: refused while
// a dialog or an end screen is open.
bool ChangesTheGame(ScriptOp op) {
    return op == ScriptOp::Player || op == ScriptOp::Start || op == ScriptOp::Command;
}

void RunScriptAction(const ScriptCommand& action, app::MainWindow& window) {
    if (window.Busy() && ChangesTheGame(action.op)) {
        std::cerr << "script line " << action.line << ": not while a dialog or an end screen is open\n";
        return;
    }
    switch (action.op) {
        case ScriptOp::Player: window.SetPlayer(action.text); break;
        case ScriptOp::Start: window.StartGame(action.number); break;
        case ScriptOp::Command: window.RunCommand(action.number); break;
        case ScriptOp::Dump: std::cout << window.Dump() << std::flush; break;
        case ScriptOp::Screenshot:
            if (!window.Screenshot(action.text)) {
                std::cerr << "script line " << action.line << ": cannot write " << action.text << '\n';
            }
            break;
        case ScriptOp::Quit: window.Close(); return;
        default: break;
    }
    window.Screen().FlushDirty();
}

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
    std::string error;
    app::MainWindow* running = nullptr;
    auto scriptActions = [&](const Msg& msg) {
        if (auto action = source.TakeAction(msg.wParam); action && running != nullptr) {
            RunScriptAction(*action, *running);
        }
    };
    std::unique_ptr<app::MainWindow> window = app::MainWindow::Create(
        {queue, clock, *dataFolder, undo->Path(), nullptr, depths, false, options.seed, nullptr, {}, store.get(),
         scriptActions},
        error);
    if (!window) {
        std::cerr << error << '\n';
        GfxSetDisplay(nullptr);
        return 0;
    }
    running = window.get();
    Msg msg;
    while (queue.GetMessage(msg)) {
        if (!IsAcceleratorKey(msg)) window->HandleMessage(msg);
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
        std::cerr << error << '\n';
        return 2;
    }
    if (options->script == "-") return Run(*options, std::cin);
    std::ifstream script(options->script);
    if (!script) {
        std::cerr << "cannot read the script " << options->script << '\n';
        return 2;
    }
    return Run(*options, script);
}
