// Cards and the small geometry records every game shares.
//
// A card is two 32-bit integers: suit 0..3 (suits 1 and 3 are red), 4 for the
// joker row, -1 for no card; rank 0 = Two .. 8 = Ten, 9 = Jack, 10 = Queen,
// 11 = King, 12 = Ace, 13 = Joker, -1 for no card. Empty slots of every pile
// hold the no-card value, which is also what a default Card is.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quillon {

inline constexpr int kCardWidth = 52;
inline constexpr int kCardHeight = 82;
inline constexpr int kTableWidth = 800;
inline constexpr int kTableHeight = 600;

inline constexpr int kRankTen = 8;
inline constexpr int kRankJack = 9;
inline constexpr int kRankKing = 11;
inline constexpr int kRankAce = 12;
inline constexpr int kRankJoker = 13;
inline constexpr int kJokerSuit = 4;

// Points: x to the right, y downwards, origin at the top left of the table.
struct Point {
    int x = 0;
    int y = 0;
    friend constexpr bool operator==(Point, Point) = default;
};

// A rectangle with right and bottom exclusive.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    constexpr int Width() const { return right - left; }
    constexpr int Height() const { return bottom - top; }
    constexpr bool Empty() const { return right <= left || bottom <= top; }
    constexpr bool Contains(int x, int y) const {
        return x >= left && x < right && y >= top && y < bottom;
    }
    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

// The smallest rectangle holding both; an empty rectangle adds nothing.
constexpr Rect Unite(const Rect& a, const Rect& b) {
    if (a.Empty()) return b;
    if (b.Empty()) return a;
    return {a.left < b.left ? a.left : b.left, a.top < b.top ? a.top : b.top, a.right > b.right ? a.right : b.right,
            a.bottom > b.bottom ? a.bottom : b.bottom};
}

// The part both cover (empty when they do not meet).
constexpr Rect Intersection(const Rect& a, const Rect& b) {
    return {a.left > b.left ? a.left : b.left, a.top > b.top ? a.top : b.top, a.right < b.right ? a.right : b.right,
            a.bottom < b.bottom ? a.bottom : b.bottom};
}

constexpr bool Overlaps(const Rect& a, const Rect& b) { return !Intersection(a, b).Empty(); }

// Face value with the Ace low (Ace 1 .. King 13); 0 for a joker or no card.
constexpr int PipValue(int rank) {
    if (rank >= 0 && rank <= kRankKing) return rank + 2;
    return rank == kRankAce ? 1 : 0;
}

// Face value with the Ace high (Two 2 .. Ace 14); 0 for a joker or no card.
constexpr int HighValue(int rank) { return rank >= 0 && rank <= kRankAce ? rank + 2 : 0; }

// Counting value: court cards count 10, the Ace 1; 0 for a joker or no card.
constexpr int CountValue(int rank) {
    if (rank >= 0 && rank <= kRankTen) return rank + 2;
    if (rank > kRankTen && rank <= kRankKing) return 10;
    return rank == kRankAce ? 1 : 0;
}

// "Two" .. "Ace"; empty for a joker or no card.
std::string_view RankName(int rank);

struct Card {
    std::int32_t suit = -1;
    std::int32_t rank = -1;

    constexpr bool IsNone() const { return suit == -1 && rank == -1; }
    // True for suits 1 and 3, and for the joker row.
    constexpr bool IsRed() const { return suit == 1 || suit == 3 || suit == kJokerSuit; }
    constexpr bool IsJoker() const { return rank == kRankJoker; }
    constexpr int PipValue() const { return quillon::PipValue(rank); }
    constexpr int HighValue() const { return quillon::HighValue(rank); }
    constexpr int CountValue() const { return quillon::CountValue(rank); }
    std::string_view RankName() const { return quillon::RankName(rank); }

    friend constexpr bool operator==(const Card&, const Card&) = default;
};

inline constexpr Card kNoCard{};

// True for the no-card value and for any cell of the 5 x 14 card matrix, that
// is every value a pile or the shoe may legitimately hold.
constexpr bool IsStorableCard(Card card) {
    return card.IsNone() || (card.suit >= 0 && card.suit <= kJokerSuit && card.rank >= 0 &&
                             card.rank <= kRankJoker);
}

// Short text of a card as the test driver prints it: rank "23456789TJQKA" or
// "X" for a joker, then the suit digit ("T3", "X4"); "--" for no card.
std::string CardCode(Card card);

}  // namespace quillon
