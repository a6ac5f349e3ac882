/*
 * Encodes and decodes snapshot fields as little-endian 32-bit integers. A card is two of them
 * (suit, then rank, 8 bytes), and a card list is a count followed by its cards. The writer only
 * appends. The reader checks for room with Take before each read. Once any check fails the failure
 * sticks, so later reads yield zero or kNoCard and the caller judges the whole result at the end.
 */
#include "engine/snapshot.h"

#include <algorithm>

namespace quillon {

void SnapshotWriter::WriteInt32(std::int32_t value) {
    // The unsigned copy makes the shifts well defined for negatives: -1 becomes four 0xFF bytes.
    const auto bits = static_cast<std::uint32_t>(value);
    const std::uint8_t little[4] = {static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8),
                                    static_cast<std::uint8_t>(bits >> 16), static_cast<std::uint8_t>(bits >> 24)};
    bytes_.insert(bytes_.end(), little, little + 4);
}

void SnapshotWriter::WriteBytes(std::span<const std::uint8_t> bytes) {
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
}

void SnapshotWriter::WriteCard(Card card) {
    WriteInt32(card.suit);
    WriteInt32(card.rank);
}

void SnapshotWriter::WriteCards(std::span<const Card> cards) {
    for (const Card& card : cards) WriteCard(card);
}

void SnapshotWriter::WriteCardList(const std::vector<Card>& cards) {
    WriteInt32(static_cast<std::int32_t>(cards.size()));
    WriteCards(cards);
}

// Only checks for room; the caller advances offset_ after reading. The subtraction cannot wrap,
// because offset_ only grows by counts that Take has allowed.
bool SnapshotReader::Take(std::size_t count) {
    if (failed_ || bytes_.size() - offset_ < count) {
        failed_ = true;
        return false;
    }
    return true;
}

std::int32_t SnapshotReader::ReadInt32() {
    if (!Take(4)) return 0;
    std::uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) {
        // Byte i lands at bit 8*i, so the bytes 01 02 00 00 read as 0x0201 = 513.
        bits |= static_cast<std::uint32_t>(bytes_[offset_ + static_cast<std::size_t>(i)]) << (8 * i);
    }
    offset_ += 4;
    return static_cast<std::int32_t>(bits);
}

std::int32_t SnapshotReader::ReadInt32In(std::int32_t min, std::int32_t max) {
    const std::int32_t value = ReadInt32();
    Require(value >= min && value <= max);
    return failed_ ? 0 : value;
}

void SnapshotReader::ReadBytes(std::span<std::uint8_t> out) {
    if (!Take(out.size())) {
        std::fill(out.begin(), out.end(), std::uint8_t{0});
        return;
    }
    std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(offset_), out.size(), out.begin());
    offset_ += out.size();
}

Card SnapshotReader::ReadCard() {
    Card card;
    card.suit = ReadInt32();
    card.rank = ReadInt32();
    // Both fields are consumed even when the card is rejected, and a rejected card comes back as
    // kNoCard.
    Require(IsStorableCard(card));
    return failed_ ? kNoCard : card;
}

void SnapshotReader::ReadCards(std::span<Card> out) {
    for (Card& card : out) card = ReadCard();
}

void SnapshotReader::ReadCardList(std::vector<Card>& out, int capacity) {
    out.clear();
    // A count outside [0, capacity] fails here. Each card takes 8 bytes, so a count of 3 needs 24
    // bytes left.
    const std::int32_t count = ReadInt32In(0, capacity);
    // The size check comes before the allocation, so a damaged count cannot
    // make a large one.
    if (!Ok() || bytes_.size() - offset_ < static_cast<std::size_t>(count) * 8u) {
        failed_ = true;
        return;
    }
    out.resize(static_cast<std::size_t>(count));
    ReadCards(out);
}

}  // namespace quillon
