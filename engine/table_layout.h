// Where the piles of a table lie and how they look: the place and fan of
// every pile, the screen position of each of its cards, the area a click on
// it hits, and the piles as the table dump lists them. Pure geometry over a
// Table: drawing, hit tests, drop zones and slides all ask here, so what is
// drawn is always what is hit.
#pragma once

#include <string>
#include <vector>

#include "engine/card.h"
#include "engine/table.h"

namespace quillon {

// The rectangle a card covers with its top-left corner at `at`.
constexpr Rect CardRect(Point at) { return {at.x, at.y, at.x + kCardWidth, at.y + kCardHeight}; }

enum class PileLook : std::uint8_t {
    Fan,        // every card, each `fan` further on, squeezed to stay on the table
    Stack,      // a deck: one card more for every five, each 2 px left of and 1 px above the one below
    TopOnly,    // the top card alone
    RecentFan,  // the cards of the last stock turn fanned by `fan`, the rest stacked under the first
    Hidden,     // not drawn (cards taken off the table)
};

struct PileShape {
    std::string name;  // as the dump lists it
    Point place;
    Point fan;
    PileLook look = PileLook::Fan;
    bool placeholder = true;  // an empty pile shows the empty-pile picture
    // A Fan is squeezed so that no card reaches below this y (a long column
    // stays clear of the status bar).
    int fanBottom = kTableHeight;
};

// One card of a pile as the table dump shows it.
struct PileCard {
    Card card;
    bool faceUp = true;
    bool selected = false;
};

struct PileView {
    std::string name;
    std::vector<PileCard> cards;  // bottom to top
};

class TableLayout {
public:
    // Adds a pile to `table` and its look here; returns its index.
    int Add(Table& table, PileRole role, PileShape shape);
    const PileShape& Shape(int pile) const { return shapes_[static_cast<std::size_t>(pile)]; }
    int Count() const { return static_cast<int>(shapes_.size()); }

    // Where card `index` of the pile lies (an index past the top: where it
    // would lie, the pile fanned on).
    Point CardPlace(const Table& table, int pile, int index) const;
    // Where a card put on the pile would lie.
    Point NextCardPlace(const Table& table, int pile) const;
    // What the pile covers as drawn: every layer of a stack, else its top
    // card, or its place when empty.
    Rect Area(const Table& table, int pile) const;

    // The piles in order for the dump; nothing is selected.
    std::vector<PileView> Describe(const Table& table) const;

private:
    std::vector<PileShape> shapes_;
};

}  // namespace quillon
