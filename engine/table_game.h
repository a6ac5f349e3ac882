// The base of every game played on a table of piles. It keeps the table
// (engine/table.h) and its layout, and does once what every such game needs:
// it deals from the stock, draws every pile, registers the pick-up groups and
// drop zones from the piles (each zone knows its pile), picks cards up, puts
// them back and drops them, takes one undo snapshot per player action with a
// check that no card is lost or copied, lists the piles for the dump, scores
// each move, plays its sound, and decides the end of the deal.
//
// A family supplies its rules over the table: its piles and their places, the
// deal, which cards may be picked up and where they may go, what a click on a
// pile does, the points of a move, the goal, and every legal move of a
// position. Its options are read once per deal, in StartDeal().
#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/solitaire_game.h"
#include "engine/table.h"
#include "engine/table_layout.h"

namespace quillon {

// Points every foundation-building game gives.
inline constexpr int kFoundationPoints = 10;
inline constexpr int kMovePoints = 5;
inline constexpr int kRecyclePenalty = 5;

class TableGame : public SolitaireGame {
public:
    TableGame(CardCanvas& canvas, GameServices& services, int gameId);

    void NewGame(int again) final;
    void Redraw(bool present) final;
    void DropCards(const CardGroup& group, const DropZone& zone) final;
    void AfterMove() final;
    void PickUp(const CardGroup& group) final;
    void ReturnCards() final;
    bool CanDrop(const CardGroup& group, const DropZone& zone) final;
    void CheckGameOver() final;
    void SaveUndo() final;
    void OnMouseDown(int x, int y) final;
    void Undo() final;
    bool IsWon() const final;
    void DescribePiles(std::vector<PileView>& piles) const final;
    // The table holds every card, so the shared part of a snapshot is empty.
    void SaveBaseState(SnapshotWriter&) const final {}
    void LoadBaseState(SnapshotReader&, BaseState&) const final {}

    const Table& Cards() const { return table_; }
    const TableLayout& Layout() const { return layout_; }
    // The first pile of the role; -1 when there is none.
    int FindPile(PileRole role) const;
    // The card picked out by the player, as a pile whose top card it is.
    std::optional<int> Selection() const { return selection_; }
    // The cards picked out together in a game that takes sets of cards, as
    // the piles whose top cards they are, in the order they were picked.
    const std::vector<int>& Picks() const { return picks_; }

    // Every legal move of `table` under this deal's rules.
    virtual void ListMoves(const Table& table, std::vector<Move>& moves) const = 0;
    // Whether the position still offers a move: by default, whether it has
    // a legal one.
    virtual bool HasMoveLeft(const Table& table) const;
    virtual bool GoalReached(const Table& table) const = 0;
    // Whether a finished deal counts as won: by default, when its goal is
    // reached. A game scored by its hands rather than cleared overrides it.
    virtual bool WonWhenFinished() const { return GoalReached(table_); }

    // Replaces the table with one of the same piles (for tests and
    // benchmarks that need a given position); false, and nothing changes,
    // when it has other piles or holds other cards than the deal's packs.
    bool SetCards(const Table& table);

protected:
    // ---- what a family supplies ----

    // Reads the options the deal is played with; the first step of a deal.
    virtual void StartDeal() {}
    // Adds the piles of this deal to `layout` and `table` (in the order the
    // dump lists them) and sets the base's layout values.
    virtual void LayOut(TableLayout& layout, Table& table) = 0;
    // Fills and shuffles the shoe (one pack by default) and lays any cards
    // that start on the table outside the deal; the shoe's cards then make
    // the stock.
    virtual void PrepareShoe(CardShoe& shoe, Table& table);
    // Deals from the stock with DealCard and PlayWithoutSnapshot.
    virtual void Deal() = 0;
    // Whether the cards from `index` to the top of `pile` may be picked up.
    virtual bool CanPickUp(const Table& table, int pile, int index) const = 0;
    // Whether `pile` has a drop zone now.
    virtual bool TakesDrops(const Table& table, int pile) const;
    // Whether `cards` (bottom first), coming from `from`, may be put on `to`.
    // The cards may already be lifted off `from`.
    virtual bool CanPlace(const Table& table, int from, std::span<const TableCard> cards, int to) const;
    // The move a click on a pile makes (a stock, or a pile whose top card
    // lies face down); none when the click does nothing.
    virtual std::optional<Move> ClickMove(const Table& table, int pile) const;
    // A click on a stock or a face-down top card: plays ClickMove.
    virtual void OnPileClick(int pile);
    // A press on a face-up card: starts a drag by default.
    virtual void OnCardPress(int x, int y);
    // Points for `move` on `table` as it lies before the move.
    virtual int Points(const Table& table, const Move& move) const;
    virtual std::string_view MoveSound(const Table& table, const Move& move) const;
    // Whether an empty stock shows that a click still turns the waste over.
    virtual bool CanRecycle(const Table& table) const;
    // After a completed drop or double-click move (an automatic flip, say).
    virtual void AfterPlayerMove() {}
    // Each time the end of the deal has been checked: after every move,
    // undo, pick-up and redraw. A family shows here what the piles alone do
    // not (a rank chosen during play, say).
    virtual void AfterGameOverCheck() {}
    // Cards a family keeps beside its piles (the card a joker stands for,
    // say): each undo snapshot holds them after the table, and Undo hands
    // them back. Always the same number of them; none by default.
    virtual std::vector<Card> ExtraCards() const { return {}; }
    virtual void RestoreExtraCards(std::span<const Card>) {}

    // ---- what the base offers a family ----

    // Deals the stock's top card onto `pile` with its slide and sound.
    void DealCard(int pile, bool faceUp, std::string_view sound);
    // One player action: a snapshot, then the move with its points, slide,
    // redraw and sound. Nothing while paused or finished.
    void Play(Move move);
    // A move that belongs to an action already recorded (an automatic flip,
    // a turn that is part of the deal): no snapshot of its own.
    void PlayWithoutSnapshot(Move move);
    void Select(std::optional<int> pile);
    // Picks out the top cards of `piles` together (and lets go of the others
    // picked): they are drawn and dumped as a selection is. Every deal, undo
    // and SetCards lets go of them.
    void SetPicks(std::vector<int> piles);
    // Draws again only the part of the table the piles cover (what they
    // covered before a change is given as `before`), then the score panel.
    void RedrawPiles(std::span<const int> piles, Rect before = {});
    // The part of the table a pile covers as drawn now; empty when nothing
    // of it is drawn.
    Rect PileExtent(int pile) const;
    // The pile whose stock or face-down top card lies under (x, y); -1 if none.
    int ClickedPileAt(int x, int y) const;

private:
    struct Held {
        int pile = -1;
        std::vector<TableCard> cards;
    };

    void MoveShoeToStock();
    PileView HeldView() const;
    void Perform(Move move, bool slide);
    // The piles a move changes.
    static std::vector<int> TouchedPiles(const Move& move);
    Rect ExtentOf(std::span<const int> piles) const;
    void RedrawArea(Rect area);
    void RegisterHotspots();
    void DrawPile(int pile);
    void DrawFace(Point at, int pile, int index);
    int ZoneKind(int pile) const;
    bool IsPicked(int pile) const;

    Table table_;
    TableLayout layout_;
    std::optional<Held> held_;
    std::optional<int> selection_;
    std::vector<int> picks_;
};

}  // namespace quillon
