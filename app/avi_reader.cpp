/*
 * Parses an MJPEG AVI held wholly in memory. MjpegAvi::Parse hands the bytes to an AviParser,
 * which reads only through Tag, U32 and ChunkAt, so every read stays inside the buffer. The RIFF
 * chunk is walked for the header list, the movi list and the idx1 index. Frames become offset and
 * size pairs, and the buffer moves into the result last. Frame then returns views into that
 * buffer, valid while the MjpegAvi lives.
 */
#include "app/avi_reader.h"

#include <cstring>
#include <string_view>
#include <utility>

#include "platform/file_bytes.h"

namespace quillon::app {
namespace {

// 256 shifted left by 20 bits is 256 times 1,048,576 bytes.
constexpr std::size_t kMaxFileBytes = 256u << 20;
// Ten seconds, in microseconds.
constexpr std::uint32_t kMaxFrameMicroseconds = 10'000'000;

struct Chunk {
    std::string_view id;
    std::size_t data = 0;  // offset of the chunk's data
    std::size_t size = 0;
};

}  // namespace

// Reads chunks with every offset and size checked against the file's end.
class AviParser {
public:
    // Only a reference is held: the vector must stay where it is until Parse moves it out.
    explicit AviParser(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}

    // `bytes` is the vector this parser reads; it moves into the result at the end.
    std::optional<MjpegAvi> Parse(std::vector<std::uint8_t>&& bytes) {
        // The whole file must be one RIFF chunk whose first four data bytes name the AVI form.
        const auto riff = ChunkAt(0, bytes_.size());
        if (!riff || riff->id != "RIFF" || Tag(riff->data) != "AVI ") return std::nullopt;
        MjpegAvi avi;
        std::optional<Chunk> movi, index;
        bool haveHeader = false;
        // Subchunks start after the four-byte form tag and end where the RIFF chunk's stated size
        // ends, which may be before the file's end.
        const std::size_t end = riff->data + riff->size;
        ForEachChunk(riff->data + 4, end, [&](const Chunk& chunk) {
            // A later hdrl list overrides the earlier result, and a later movi or idx1 chunk
            // replaces an earlier one.
            if (IsList(chunk, "hdrl")) haveHeader = ReadHeader(chunk, avi);
            else if (IsList(chunk, "movi")) movi = chunk;
            else if (chunk.id == "idx1") index = chunk;
        });
        if (!haveHeader || !movi) return std::nullopt;
        // Index offsets count from movi->data, where the list's movi tag sits.
        avi.frames_ = index ? IndexedFrames(*index, movi->data) : WalkedFrames(*movi);
        if (avi.frames_.empty()) return std::nullopt;
        // Moved only now, after every read through bytes_; the frames are offsets, so they stay
        // valid in the moved vector.
        avi.bytes_ = std::move(bytes);
        return avi;
    }

private:
    std::string_view Tag(std::size_t at) const {
        // A read past the end gives an empty tag, which matches no id.
        if (at + 4 > bytes_.size()) return {};
        return {reinterpret_cast<const char*>(bytes_.data() + at), 4};
    }
    std::uint32_t U32(std::size_t at) const {
        if (at + 4 > bytes_.size()) return 0;
        // Little-endian; the top byte is widened first because shifting a byte promoted to int by
        // 24 could overflow.
        return bytes_[at] | bytes_[at + 1] << 8 | bytes_[at + 2] << 16 | std::uint32_t(bytes_[at + 3]) << 24;
    }
    // The chunk at `at` when its header and data end by `end`.
    std::optional<Chunk> ChunkAt(std::size_t at, std::size_t end) const {
        // Rejects a bound past the file and a header that would cross the bound.
        if (end > bytes_.size() || at + 8 > end) return std::nullopt;
        const std::size_t size = U32(at + 4);
        // Compared as end - at - 8 so the sum cannot overflow: with at 0 and end 100, up to 92
        // data bytes fit.
        if (size > end - at - 8) return std::nullopt;
        return Chunk{Tag(at), at + 8, size};
    }
    // Chunks follow each other, each padded to an even size.
    template <class Visit>
    void ForEachChunk(std::size_t at, std::size_t end, Visit visit) const {
        while (const std::optional<Chunk> chunk = ChunkAt(at, end)) {
            visit(*chunk);
            // Odd sizes skip one pad byte: a 5-byte chunk with data at 20 puts the next header at
            // 26. The loop stops at the first chunk that does not fit.
            at = chunk->data + chunk->size + (chunk->size & 1);
        }
    }
    bool IsList(const Chunk& chunk, std::string_view type) const {
        // A list needs at least four data bytes to hold its type tag.
        return chunk.id == "LIST" && chunk.size >= 4 && Tag(chunk.data) == type;
    }

    bool ReadHeader(const Chunk& hdrl, MjpegAvi& avi) const {
        const auto avih = ChunkAt(hdrl.data + 4, hdrl.data + hdrl.size);
        // avih must be the first chunk in hdrl and hold the 40 bytes read here: frame time at
        // offset 0, width at 32, height at 36.
        if (!avih || avih->id != "avih" || avih->size < 40) return false;
        const std::uint32_t frameTime = U32(avih->data);
        avi.width_ = static_cast<int>(U32(avih->data + 32));
        avi.height_ = static_cast<int>(U32(avih->data + 36));
        avi.frameTime_ = std::chrono::microseconds(frameTime);
        // The fields are stored even when the checks fail; the false result makes Parse discard
        // the whole file.
        return frameTime > 0 && frameTime <= kMaxFrameMicroseconds && avi.width_ > 0 && avi.height_ > 0;
    }

    // Index entries: id, flags, offset of the chunk header from the "movi"
    // tag, size. An entry whose chunk is not there as described ends the list.
    std::vector<MjpegAvi::FrameSpan> IndexedFrames(const Chunk& index, std::size_t moviTag) const {
        std::vector<MjpegAvi::FrameSpan> frames;
        for (std::size_t e = index.data; e + 16 <= index.data + index.size; e += 16) {
            // Entries for other streams are skipped, not treated as errors.
            if (Tag(e) != "00dc") continue;
            const std::size_t at = moviTag + U32(e + 8);
            const auto chunk = ChunkAt(at, bytes_.size());
            // The chunk must really be a 00dc of the indexed size; the first mismatch ends the
            // list, keeping the frames found so far.
            if (!chunk || chunk->id != "00dc" || chunk->size != U32(e + 12)) break;
            frames.push_back({chunk->data, chunk->size});
        }
        return frames;
    }

    std::vector<MjpegAvi::FrameSpan> WalkedFrames(const Chunk& movi) const {
        std::vector<MjpegAvi::FrameSpan> frames;
        const std::size_t end = movi.data + movi.size;
        ForEachChunk(movi.data + 4, end, [&](const Chunk& chunk) {
            // Other chunks in movi, nested lists included, are passed over whole.
            if (chunk.id == "00dc") frames.push_back({chunk.data, chunk.size});
        });
        return frames;
    }

    const std::vector<std::uint8_t>& bytes_;
};

std::optional<MjpegAvi> MjpegAvi::Parse(std::vector<std::uint8_t> bytes) {
    AviParser parser(bytes);
    return parser.Parse(std::move(bytes));
}

std::optional<MjpegAvi> MjpegAvi::Read(const std::filesystem::path& file) {
    std::optional<std::vector<std::uint8_t>> bytes = platform::ReadFileBytes(file, kMaxFileBytes);
    if (!bytes) return std::nullopt;
    return Parse(std::move(*bytes));
}

std::span<const std::uint8_t> MjpegAvi::Frame(std::size_t index) const {
    // An index past the end gives an empty span.
    if (index >= frames_.size()) return {};
    return {bytes_.data() + frames_[index].offset, frames_[index].size};
}

}  // namespace quillon::app
