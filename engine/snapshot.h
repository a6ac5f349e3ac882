// The byte format of undo snapshots: little-endian, no header, no padding.
//
// A snapshot is always built whole in memory and written at once, and read
// whole and checked before anything is applied: a reader that runs past the
// end, meets a card outside the card matrix or a count outside its capacity is
// marked failed and keeps answering zeros, so the caller can read every field
// into temporaries and apply them only when `Complete()` is true.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/card.h"

namespace quillon {

class SnapshotWriter {
public:
    SnapshotWriter() { bytes_.reserve(8192); }

    void WriteInt32(std::int32_t value);
    void WriteBool(bool value) { WriteInt32(value ? 1 : 0); }
    void WriteBytes(std::span<const std::uint8_t> bytes);
    void WriteCard(Card card);
    void WriteCards(std::span<const Card> cards);
    // A count, then that many cards.
    void WriteCardList(const std::vector<Card>& cards);

    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
};

class SnapshotReader {
public:
    explicit SnapshotReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::int32_t ReadInt32();
    // A value that must lie in [min, max]; anything else fails the snapshot.
    std::int32_t ReadInt32In(std::int32_t min, std::int32_t max);
    bool ReadBool() { return ReadInt32In(0, 1) != 0; }
    void ReadBytes(std::span<std::uint8_t> out);
    Card ReadCard();
    void ReadCards(std::span<Card> out);
    // Replaces `out` with a counted list of at most `capacity` cards.
    void ReadCardList(std::vector<Card>& out, int capacity);

    // Lets a game reject values that only it can judge (a count above its
    // pile's capacity, say).
    void Require(bool condition) {
        if (!condition) failed_ = true;
    }
    bool Ok() const { return !failed_; }
    // Every byte was read and every check passed.
    bool Complete() const { return !failed_ && offset_ == bytes_.size(); }

private:
    bool Take(std::size_t count);

    std::span<const std::uint8_t> bytes_;
    std::size_t offset_ = 0;
    bool failed_ = false;
};

}  // namespace quillon
