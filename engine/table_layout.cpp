/*
 * Keeps one PileShape per pile, appended by Add in the same call that creates the pile on the
 * Table, so a pile's index finds its shape. Card positions come from the shape's look and the
 * pile's current count. NextCardPlace and Area both build on CardPlace, and Describe walks the
 * piles in index order for the dump.
 */
#include "engine/table_layout.h"

#include <algorithm>
#include <utility>

#include "engine/fan.h"

namespace quillon {
namespace {

// The top layer of a stack of `count` cards laid from `place`.
Point StackTop(Point place, int count) {
    // Each layer past the first moves the top 2 px left and 1 px up; max keeps the lift from going
    // negative.
    const int lift = std::max(StackLayers(count) - 1, 0);
    return {place.x - 2 * lift, place.y - lift};
}

}  // namespace

int TableLayout::Add(Table& table, PileRole role, PileShape shape) {
    shapes_.push_back(std::move(shape));
    return table.AddPile(role);
}

Point TableLayout::CardPlace(const Table& table, int pile, int index) const {
    const PileShape& shape = Shape(pile);
    const int count = table.At(pile).Count();
    switch (shape.look) {
        case PileLook::Fan:
            // Fanning as if the pile held at least index + 1 cards lets a position past the top,
            // as NextCardPlace asks for, be squeezed like a real card.
            return FanPosition(shape.place, shape.fan, std::max(count, index + 1), index, shape.fanBottom);
        case PileLook::Stack:
            return StackTop(shape.place, count);
        case PileLook::RecentFan: {
            const int fanned = std::clamp(table.Counters().lastTurn, 0, count);
            // Cards below the last turn stay at place. For example, with count 10 and lastTurn 3,
            // index 7 gives inFan 0, index 8 is one fan step on, and index 10 is three.
            const int inFan = index - (count - fanned);
            if (inFan <= 0) return shape.place;
            return {shape.place.x + shape.fan.x * inFan, shape.place.y + shape.fan.y * inFan};
        }
        case PileLook::TopOnly:
        case PileLook::Hidden:
            break;
    }
    return shape.place;
}

Point TableLayout::NextCardPlace(const Table& table, int pile) const {
    return CardPlace(table, pile, table.At(pile).Count());
}

Rect TableLayout::Area(const Table& table, int pile) const {
    const PileShape& shape = Shape(pile);
    const int count = table.At(pile).Count();
    if (count == 0) return CardRect(shape.place);
    const Rect top = CardRect(CardPlace(table, pile, count - 1));
    if (shape.look != PileLook::Stack) return top;
    // A stack's top layer lies up and left of its base, so the area runs from the top card's
    // corner to the base card's far corner.
    return {top.left, top.top, shape.place.x + kCardWidth, shape.place.y + kCardHeight};
}

std::vector<PileView> TableLayout::Describe(const Table& table) const {
    std::vector<PileView> views;
    views.reserve(shapes_.size());
    for (int pile = 0; pile < Count(); ++pile) {
        PileView& view = views.emplace_back(PileView{Shape(pile).name, {}});
        for (const TableCard& tc : table.At(pile).cards) view.cards.push_back({tc.card, tc.faceUp, false});
    }
    return views;
}

}  // namespace quillon
