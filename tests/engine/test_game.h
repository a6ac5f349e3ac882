// A small patience used only by the engine tests: four fanned columns built
// down in alternating colours (any card on an empty column), one foundation
// per suit built up from the Ace, and the shoe as the stock (a click deals
// one card onto each column). It goes through the base class's real drags,
// drops, double-clicks and undos.
#pragma once

#include <array>
#include <vector>

#include "engine/solitaire_game.h"

namespace quillon::test {

class TestGame : public SolitaireGame {
public:
    static constexpr int kColumns = 4;
    static constexpr Point kStock{20, 40};
    static constexpr int kColumnTop = 160;
    static constexpr int kFoundationTop = 40;
    static constexpr Point kFan{0, 20};

    static constexpr Point ColumnOrigin(int k) { return {120 + 90 * k, kColumnTop}; }
    static constexpr Point FoundationPlace(int suit) { return {300 + 70 * suit, kFoundationTop}; }

    TestGame(CardCanvas& canvas, GameServices& services, int gameId = 61)
        : SolitaireGame(canvas, services, gameId) {}

    void NewGame(int again) override;
    void Redraw(bool present) override;
    void DropCards(const CardGroup& group, const DropZone& zone) override;
    void PickUp(const CardGroup& group) override;
    void ReturnCards() override;
    bool CanDrop(const CardGroup& group, const DropZone& zone) override;
    void CheckGameOver() override;
    void SaveUndo() override;
    std::string_view GetName() const override { return "Test Patience"; }
    void OnMouseDown(int x, int y) override;
    void Undo() override;
    bool IsWon() const override;
    void DescribePiles(std::vector<PileView>& piles) const override;

    // Screen point of card i of column k, as drawn and registered.
    Point ColumnCardAt(int k, int i) const;
    Point TopCardAt(int k) const {
        return ColumnCardAt(k, static_cast<int>(position_.columns[static_cast<std::size_t>(k)].size()) - 1);
    }
    // Lays out exactly these columns and foundations; every other card of the
    // pack goes back into the shoe in suit and rank order.
    void Arrange(const std::array<std::vector<Card>, kColumns>& columns,
                 const std::array<std::vector<Card>, 4>& foundations);
    // The deal counts as blocked from now on.
    void ForceBlocked() { blocked_ = true; }
    int pickUps = 0;

private:
    struct Position {
        std::array<std::vector<Card>, kColumns> columns;
        std::array<std::vector<Card>, 4> foundations;
    };

    void RegisterCardGroups();
    int ColumnAt(const DropZone& zone) const;
    int FoundationAt(const DropZone& zone) const;
    void DealRound();

    Position position_;
    std::vector<Card> held_;
    int heldFrom_ = -1;
    bool blocked_ = false;
};

}  // namespace quillon::test
