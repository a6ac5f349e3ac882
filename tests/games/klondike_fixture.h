// A Klondike-family game on recording fakes and a private settings store.
#pragma once

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "games/klondike.h"
#include "store_game_fixture.h"

namespace quillon::test {

// A column of cards, bottom first, whose lowest `faceDown` cards lie face down.
inline std::vector<TableCard> Col(const std::vector<Card>& cards, int faceDown = 0) {
    std::vector<TableCard> column = Up(cards);
    for (int i = 0; i < faceDown; ++i) column[static_cast<std::size_t>(i)].faceUp = false;
    return column;
}

// A Klondike table by its parts. Each foundation is given by its top card:
// the cards of its suit from the start rank up lie under it. The cards on
// none of the parts lie face down in the stock.
struct KlondikeTable {
    std::array<Card, KlondikeGame::kFoundations> foundations{};
    std::vector<Card> waste;  // bottom first
    std::array<std::vector<TableCard>, KlondikeGame::kColumns> columns;
    int lastTurn = 0;  // cards of the latest stock turn still fanned on the waste
};

class KlondikeFixture : public StoreGameFixture<KlondikeGame> {
protected:
    // Stores the Klondike options, then builds and deals game `id`.
    void Start(int id, const std::vector<std::pair<KlondikeOption, int>>& options = {}) {
        std::vector<std::pair<int, int>> values(options.begin(), options.end());
        StartWith(id, KlondikeRuleOptions(), values);
    }

    Table Arranged(const KlondikeTable& parts) const {
        std::vector<std::pair<int, std::vector<TableCard>>> piles;
        for (int f = 0; f < KlondikeGame::kFoundations; ++f) {
            piles.push_back({game->FoundationPile(f), Up(FoundationRun(parts.foundations[static_cast<std::size_t>(f)]))});
        }
        if (game->WastePile() >= 0) piles.push_back({game->WastePile(), Up(parts.waste)});
        for (int c = 0; c < KlondikeGame::kColumns; ++c) {
            piles.push_back({game->ColumnPile(c), parts.columns[static_cast<std::size_t>(c)]});
        }
        Table table = StoreGameFixture::Arranged(piles, game->StockPile());
        table.Counters().lastTurn = std::clamp(parts.lastTurn, 0, static_cast<int>(parts.waste.size()));
        return table;
    }
    void Arrange(const KlondikeTable& parts) { SetTable(Arranged(parts)); }

    // The cards of `top`'s suit from the start rank up to `top`.
    std::vector<Card> FoundationRun(Card top) const {
        std::vector<Card> run;
        if (top.IsNone()) return run;
        for (int rank = game->StartRank(); rank != top.rank; rank = (rank + 1) % 13) run.push_back({top.suit, rank});
        run.push_back(top);
        return run;
    }

    const Pile& Column(int column) const { return game->Cards().At(game->ColumnPile(column)); }
    const Pile& Waste() const { return game->Cards().At(game->WastePile()); }
    int StockLeft() const { return game->Cards().At(game->StockPile()).Count(); }
    int LastTurn() const { return game->Cards().Counters().lastTurn; }
    int FaceDown(int column) const {
        const auto& cards = Column(column).cards;
        return static_cast<int>(std::count_if(cards.begin(), cards.end(), [](const TableCard& tc) { return !tc.faceUp; }));
    }

    Point ColumnTop(int column) const { return TopOf(game->ColumnPile(column)); }
    Point ColumnCard(int column, int index) const {
        return game->Layout().CardPlace(game->Cards(), game->ColumnPile(column), index);
    }
    Point NextOnColumn(int column) const {
        return game->Layout().NextCardPlace(game->Cards(), game->ColumnPile(column));
    }
    Point WasteTop() const { return TopOf(game->WastePile()); }
};

}  // namespace quillon::test
