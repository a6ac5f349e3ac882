/*
 * Keeps card groups and drop zones in two vectors and answers hit tests by scanning them in
 * registration order, returning a pointer into the vector for the first match. A group copies its
 * cards when it is registered, so later pile changes do not reach it.
 */
#include "engine/hotspots.h"

#include <algorithm>

namespace quillon {

bool HotspotRegistry::AddCardGroup(int x, int y, std::span<const Card> cards, int pile, int index) {
    if (cards.empty()) return false;
    CardGroup group;
    group.x = x;
    group.y = y;
    group.pile = pile;
    group.index = index;
    // The count is clamped before the copy, so copy_n never writes past the 52-entry array.
    group.count = static_cast<std::int32_t>(std::min<std::size_t>(cards.size(), kMaxGroupCards));
    std::copy_n(cards.begin(), group.count, group.cards.begin());
    groups_.push_back(group);
    return true;
}

void HotspotRegistry::RemoveCardGroup(const CardGroup* group) {
    // Records are matched by address, not by contents, so the pointer must point into this
    // registry's own vector.
    std::erase_if(groups_, [group](const CardGroup& g) { return &g == group; });
}

void HotspotRegistry::AddDropZone(int x, int y, const Rect& rect, int kind, int pile) {
    zones_.push_back(DropZone{x, y, rect, kind, pile});
}

void HotspotRegistry::RemoveDropZone(int x, int y) {
    auto it = std::find_if(zones_.begin(), zones_.end(),
                           [x, y](const DropZone& z) { return z.x == x && z.y == y; });
    if (it != zones_.end()) zones_.erase(it);
}

const CardGroup* HotspotRegistry::FindCardGroupAt(int px, int py) const {
    for (const CardGroup& g : groups_) {
        // The hit test uses the fixed pick-up size at cards[0]'s position, not the fanned extent
        // of the whole group.
        if (px >= g.x && px < g.x + kPickUpWidth && py >= g.y && py < g.y + kPickUpHeight) {
            return &g;
        }
    }
    return nullptr;
}

const DropZone* HotspotRegistry::FindDropZoneAt(int px, int py) const {
    for (const DropZone& z : zones_) {
        if (z.rect.Contains(px, py)) return &z;
    }
    return nullptr;
}

const DropZone* HotspotRegistry::FindAcceptingZone(
    int kind, const std::function<bool(const DropZone&)>& accepts) const {
    for (const DropZone& z : zones_) {
        if ((kind == kAnyZone || z.kind == kind) && accepts(z)) return &z;
    }
    return nullptr;
}

int CountRank(std::span<const Card> cards, int rank, int n) {
    // n is clamped to 0..size. Example: n = 10 on 4 cards counts all 4, and a negative n counts
    // none.
    const auto limit = static_cast<std::size_t>(std::clamp<int>(n, 0, static_cast<int>(cards.size())));
    return static_cast<int>(std::count_if(cards.begin(), cards.begin() + static_cast<std::ptrdiff_t>(limit),
                                          [rank](Card c) { return c.rank == rank; }));
}

}  // namespace quillon
