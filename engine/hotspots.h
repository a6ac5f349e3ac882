// The two registries through which a game publishes its layout: card groups
// (where a press picks cards up) and drop zones (where cards may be put).
// Both keep registration order, and every hit test takes the first match, so
// where records overlap the game registers the one that should win first.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "engine/card.h"

namespace quillon {

inline constexpr int kMaxGroupCards = 52;
// The pick-up area is two pixels narrower and one shorter than a card, so a
// press on the right or bottom edge of a card lying on another goes to the
// card beneath.
inline constexpr int kPickUpWidth = 50;
inline constexpr int kPickUpHeight = 81;

// Cards that a press at (x, y) picks up: cards[0] lies at (x, y), the rest lie
// on it in fan order. Unused entries hold the no-card value.
struct CardGroup {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::array<Card, kMaxGroupCards> cards{};
    std::int32_t count = 0;
    // The pile the cards lie on and the index of cards[0] in it; -1 for a
    // game that does not keep piles.
    std::int32_t pile = -1;
    std::int32_t index = -1;

    std::span<const Card> Cards() const { return {cards.data(), static_cast<std::size_t>(count)}; }
};

// Kind 1 is the foundation class, the target of double-click moves; games use
// 2 for tableau columns and 4 for other places.
inline constexpr int kFoundationZone = 1;
inline constexpr int kAnyZone = 0;

struct DropZone {
    // Anchor: by convention the screen position of the pile the zone stands for.
    std::int32_t x = 0;
    std::int32_t y = 0;
    Rect rect;
    std::int32_t kind = 0;
    std::int32_t pile = -1;  // the pile it stands for; -1 for a game without piles
};

class HotspotRegistry {
public:
    // Registers up to 52 cards (more are cut off); false for an empty group.
    bool AddCardGroup(int x, int y, std::span<const Card> cards, int pile = -1, int index = -1);
    // Removes the registered record that is this very record.
    void RemoveCardGroup(const CardGroup* group);
    void ClearCardGroups() { groups_.clear(); }

    void AddDropZone(int x, int y, const Rect& rect, int kind, int pile = -1);
    // Removes the first zone anchored at (x, y), if any.
    void RemoveDropZone(int x, int y);
    void ClearDropZones() { zones_.clear(); }

    // The pointers stay valid until the registry changes.
    const CardGroup* FindCardGroupAt(int px, int py) const;
    const DropZone* FindDropZoneAt(int px, int py) const;
    // First zone of the kind (any kind for 0) that the predicate accepts.
    const DropZone* FindAcceptingZone(
        int kind, const std::function<bool(const DropZone&)>& accepts) const;

    const std::vector<CardGroup>& Groups() const { return groups_; }
    const std::vector<DropZone>& Zones() const { return zones_; }

private:
    std::vector<CardGroup> groups_;
    std::vector<DropZone> zones_;
};

// How many of the first n cards have the rank (0 when n < 1).
int CountRank(std::span<const Card> cards, int rank, int n);

}  // namespace quillon
