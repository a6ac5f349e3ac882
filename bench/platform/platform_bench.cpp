// The settings getters run on every 100 ms tick (the score uses rule
// options), a rule dialog or a high-score table writes several values in one
// transaction, and the queue hands out every input and timer message.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <iostream>
#include <sstream>

#include "platform/display.h"
#include "platform/message_queue.h"
#include "platform/script.h"
#include "platform/store.h"

namespace quillon::platform {
namespace {

class BenchStore {
public:
    BenchStore() {
        std::string pattern = (std::filesystem::temp_directory_path() / "quillon-bench-XXXXXX").string();
        dir_ = mkdtemp(pattern.data());
        store_ = Store::Open(dir_ / "registry.sqlite", std::cerr);
    }
    ~BenchStore() {
        store_.reset();
        std::filesystem::remove_all(dir_);
    }
    Store& operator*() { return *store_; }

private:
    std::filesystem::path dir_;
    std::unique_ptr<Store> store_;
};

constexpr const char* kRules = "SOFTWARE\\Quillon Software\\Solitaire\\Klondike";

void QueryDword(benchmark::State& state) {
    BenchStore store;
    (*store).SetDword(kRules, "Draw", 3);
    for (auto _ : state) benchmark::DoNotOptimize((*store).QueryDword(kRules, "Draw"));
}
BENCHMARK(QueryDword);

void WriteScoreTable(benchmark::State& state) {
    BenchStore store;
    const std::string scores = std::string(kRules) + "\\Scores\\";
    for (auto _ : state) {
        Store::Transaction table(*store);
        for (int place = 1; place <= 10; ++place) {
            (*store).SetString(scores + std::to_string(place), "Name", "Player");
            (*store).SetDword(scores + std::to_string(place), "Score", static_cast<std::uint32_t>(place));
        }
        table.Commit();
    }
}
BENCHMARK(WriteScoreTable)->Unit(benchmark::kMillisecond);

void ScriptedClicks(benchmark::State& state) {
    std::string script;
    for (int i = 0; i < 1000; ++i) script += "click 100 200\n";
    for (auto _ : state) {
        std::istringstream in(script);
        ScriptedClock clock(0);
        std::ostringstream errors;
        ScriptSource source(in, clock, errors);
        MessageQueue queue(source, clock);
        Msg msg;
        std::size_t count = 0;
        while (queue.GetMessage(msg)) ++count;
        benchmark::DoNotOptimize(count);
    }
}
BENCHMARK(ScriptedClicks)->Unit(benchmark::kMicrosecond);

// Presenting a card-sized dirty rectangle and a whole page, then showing
// them, on the dummy video driver (the upload cost without a GPU).
void PresentAndShow(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    std::string error;
    DisplayOptions options;
    options.windowed = true;
    auto display = Display::Open(options, error);
    if (!display) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::vector<std::uint32_t> page(static_cast<std::size_t>(kPageWidth * kPageHeight), 0x00207020u);
    const bool wholePage = state.range(0) != 0;
    for (auto _ : state) {
        if (wholePage) {
            display->Present(page.data(), kPageWidth, 0, 0, kPageWidth, kPageHeight);
        } else {
            display->Present(page.data() + 100 * kPageWidth + 100, kPageWidth, 100, 100, 52, 82);
        }
        display->Show();
    }
}
BENCHMARK(PresentAndShow)->ArgName("wholePage")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quillon::platform
