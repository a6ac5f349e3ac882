#include "engine/table_layout.h"

#include <algorithm>
#include <utility>

#include "engine/fan.h"

namespace quillon {
namespace {

// The top layer of a stack of `count` cards laid from `place`.
Point StackTop(Point place, int count) {
    const int lift = std::max(StackLayers(count) - 1, 0);
    return {place.x - 2 * lift, place.y - lift};
}

}  // namespace

int TableLayout::Add(Table& table, PileRole role, PileSpec spec) {
    specs_.push_back(std::move(spec));
    return table.AddPile(role);
}

Point TableLayout::CardPlace(const Table& table, int pile, int index) const {
    const PileSpec& spec = Spec(pile);
    const int count = table.At(pile).Count();
    switch (spec.look) {
        case PileLook::Fan:
            return FanPosition(spec.place, spec.fan, std::max(count, index + 1), index, spec.fanBottom);
        case PileLook::Stack:
            return StackTop(spec.place, count);
        case PileLook::RecentFan: {
            const int fanned = std::clamp(table.Counters().lastTurn, 0, count);
            const int inFan = index - (count - fanned);
            if (inFan <= 0) return spec.place;
            return {spec.place.x + spec.fan.x * inFan, spec.place.y + spec.fan.y * inFan};
        }
        case PileLook::TopOnly:
        case PileLook::Hidden:
            break;
    }
    return spec.place;
}

Point TableLayout::NextCardPlace(const Table& table, int pile) const {
    return CardPlace(table, pile, table.At(pile).Count());
}

Rect TableLayout::Area(const Table& table, int pile) const {
    const PileSpec& spec = Spec(pile);
    const int count = table.At(pile).Count();
    if (count == 0) return CardRect(spec.place);
    const Rect top = CardRect(CardPlace(table, pile, count - 1));
    if (spec.look != PileLook::Stack) return top;
    return {top.left, top.top, spec.place.x + kCardWidth, spec.place.y + kCardHeight};
}

std::vector<PileView> TableLayout::Describe(const Table& table) const {
    std::vector<PileView> views;
    views.reserve(specs_.size());
    for (int pile = 0; pile < Count(); ++pile) {
        PileView& view = views.emplace_back(PileView{Spec(pile).name, {}});
        for (const TableCard& tc : table.At(pile).cards) view.cards.push_back({tc.card, tc.faceUp, false});
    }
    return views;
}

}  // namespace quillon
