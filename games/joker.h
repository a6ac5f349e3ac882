// Joker Klondike and Joker Canfield: Klondike and Canfield played with one
// pack and a joker. The joker is wild on the foundations only. Laid on one,
// it stands for a card the player picks in the joker chooser from the cards
// the foundations could take next, and the foundation builds on from that
// card; when the real card arrives it takes the joker's place and the joker
// is placed again. The joker never goes to the tableau, and nothing is built
// on a joker lying there: it waits to go to a foundation.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "games/canfield.h"
#include "games/klondike.h"

namespace quillon {

const RuleOptionTable& JokerKlondikeRuleOptions();
const RuleOptionTable& JokerCanfieldRuleOptions();

// The joker's part of a game played with the table and rules of `Base`
// (KlondikeGame or CanfieldGame): the card it stands for, which goes into
// every undo snapshot, the foundation rules around it, and the chooser.
//
// The chooser opens, after the move that calls for it is complete and
// within that move's undo step, when the player lays the joker on a
// foundation, and when the joker lies on top of the waiting pile (the waste,
// or the reserve) after a move. Declining leaves the joker where it was (a
// joker the player had laid on a foundation goes back where it came from)
// and the chooser stays shut until the table changes. When every other card
// is home there is nothing to choose: the joker goes home too, standing for
// no card.
template <class Base>
class JokerGame : public Base {
public:
    using Base::Base;

    // A card the joker may stand for, and the foundation it would lie on.
    struct Candidate {
        Card card;
        int pile = -1;
    };

    // The card the joker stands for; the no-card value while it stands for none.
    Card StandIn() const { return standIn_; }
    // What the joker may stand for now: for each foundation in order the next
    // card of its suit (none for a complete one), and for each empty one the
    // start card of a suit no foundation has yet, suits taken in the order
    // Hearts, Diamonds, Spades, Clubs.
    std::vector<Candidate> Candidates(const Table& table) const;

    // A joker off the foundations counts as playable to one, unless it lies
    // under the top of the reserve.
    bool HasMoveLeft(const Table& table) const override;
    bool GoalReached(const Table& table) const override;
    bool PreDoubleClick(int x, int y) override;

protected:
    // The pile where a joker waits to be placed: the waste, or the reserve.
    virtual int WaitingPile() const = 0;
    virtual int StartRankOf(const Table& table) const = 0;

    void LayOut(TableLayout& layout, Table& table) override;
    void Deal() override;
    void OnCardPress(int x, int y) override;
    int Points(const Table& table, const Move& move) const override;
    void AfterPlayerMove() override;
    bool FoundationTakes(const Table& table, int pile, Card card) const override;
    std::vector<Card> ExtraCards() const override { return {standIn_}; }
    void RestoreExtraCards(std::span<const Card> cards) override;

private:
    // The foundation the joker lies on; -1 when it lies on none.
    int JokerFoundation(const Table& table) const;
    bool JokerPlayable(const Table& table) const;
    // A foundation whose top is a joker standing for no card; -1 when none.
    int FreeJokerFoundation(const Table& table) const;
    // The card a foundation builds on: its top, or what a joker there stands for.
    Card EffectiveTop(const Table& table, int pile) const;
    bool SuitInUse(const Table& table, int suit) const;
    // The cards where they lie, whatever the counters say (a card taken up
    // and put back on the waste fans it anew).
    static std::size_t PilesHash(const Table& table);

    std::optional<int> Offer(std::span<const Card> cards);
    bool PlaceJoker(int from);
    void ChooseStartRank();
    void SettleDroppedJoker(int foundation, int source);
    void ReleaseJoker();
    void OfferWaitingJoker();
    template <class Change>
    void Rewrite(Change change);
    void ShowStandIn();

    Card standIn_;
    // The piles' hash when the player last declined; the chooser waits for a change.
    std::optional<std::size_t> declinedAt_;
    // The pile of the card the player last took up.
    int pressedPile_ = -1;
};

class JokerKlondikeGame final : public JokerGame<KlondikeGame> {
public:
    JokerKlondikeGame(CardCanvas& canvas, GameServices& services, RuleSettings& settings, int gameId);
    std::string_view GetName() const override { return "Joker Klondike"; }

protected:
    int WaitingPile() const override { return WastePile(); }
    int StartRankOf(const Table& table) const override { return table.Counters().startRank; }
    void FillShoe(CardShoe& shoe, Table& table) override;
    // The start card from the deck is the first real card: a joker drawn
    // first lies on the first foundation and waits for its rank to be chosen,
    // and with the foundations filled in nothing is drawn.
    int StartRankFromDeck(CardShoe& shoe, Table& table) override;
};

class JokerCanfieldGame final : public JokerGame<CanfieldGame> {
public:
    JokerCanfieldGame(CardCanvas& canvas, GameServices& services, RuleSettings& settings, int gameId);
    std::string_view GetName() const override { return "Joker Canfield"; }

protected:
    int WaitingPile() const override { return kReservePile; }
    int StartRankOf(const Table& table) const override { return BaseRank(table); }
    void PrepareShoe(CardShoe& shoe, Table& table) override;
    // No card of the base rank and no joker goes to the tableau.
    bool CanPlace(const Table& table, int from, std::span<const TableCard> cards, int to) const override;
    bool BuildsOnColumn(const Table& table, Card moving, Card target) const override;
};

}  // namespace quillon
