// A game of the catalogue dealt on recording fakes and a private settings
// store, for the benchmarks of the games' rules.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "app/rule_settings.h"
#include "engine/table_game.h"
#include "fakes.h"
#include "games/game_factory.h"

namespace quillon {

class DealtGame {
public:
    // Members are built in declaration order, so the folder, log, store, settings, fakes and
    // canvas all exist before CreateGame is handed them; moving made_ above any of them would pass
    // it unbuilt objects. The folder name joins the process id and the game id, so two games in
    // one run never share a store file. NewGame(0) deals before any benchmark looks at the table.
    explicit DealtGame(int id)
        : folder_(std::filesystem::temp_directory_path() /
                  ("quillon-games-bench-" + std::to_string(::getpid()) + "-" + std::to_string(id))),
          store_(platform::Store::Open(folder_ / "registry.sqlite", log_)),
          settings_(*store_),
          made_(CreateGame(id, canvas_, services_, settings_)) {
        made_->NewGame(0);
    }
    // The game goes first, then the store its settings read from, and only then is the folder
    // deleted, once nothing in it is still open.
    ~DealtGame() {
        made_->CancelDrag();
        made_.reset();
        store_.reset();
        std::filesystem::remove_all(folder_);
    }
    DealtGame(const DealtGame&) = delete;
    DealtGame& operator=(const DealtGame&) = delete;

    // The cast is not checked: only ids whose game is a TableGame may be used here.
    TableGame& Game() { return static_cast<TableGame&>(*made_); }
    void ClearCanvasLog() { canvas_.log.clear(); }

private:
    std::filesystem::path folder_;
    std::ostringstream log_;
    std::unique_ptr<platform::Store> store_;
    StoreRuleSettings settings_;
    test::FakeServices services_;
    test::RecordingCanvas canvas_;
    std::unique_ptr<SolitaireGame> made_;
};

}  // namespace quillon
