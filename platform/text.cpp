/*
 * Converts between Latin-1 and UTF-8 and decodes UTF-8 to code points. A shared decoder reads one
 * sequence at a time, checks its continuation bytes and rejects overlong forms. Utf8ToLatin1 fails
 * on the first bad sequence; DecodeUtf8 skips it.
 */
#include "platform/text.h"

namespace quillon::platform {
namespace {

// Length of the sequence a lead byte starts; 0 for a byte that cannot lead.
int SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 6) return 2;
    if ((lead >> 4) == 14) return 3;
    if ((lead >> 3) == 30) return 4;
    return 0;
}

// Decodes the sequence at text[at]; advances `at` past what was read.
// nullopt for a malformed sequence.
std::optional<std::uint32_t> NextCodePoint(std::string_view text, std::size_t& at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const int length = SequenceLength(lead);
    ++at;
    if (length == 0) return std::nullopt;
    // A lead byte of a multi-byte form keeps 7 - length payload bits: 0x7F >> 2 = 0x1F keeps five
    // bits of a two-byte lead.
    std::uint32_t code = length == 1 ? lead : lead & (0x7Fu >> length);
    for (int i = 1; i < length; ++i, ++at) {
        // On a bad continuation byte `at` is left on that byte, so DecodeUtf8 reads it again as a
        // possible lead.
        if (at >= text.size() || (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80) return std::nullopt;
        code = (code << 6) | (static_cast<unsigned char>(text[at]) & 0x3Fu);
    }
    constexpr std::uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kSmallest[length]) return std::nullopt;  // overlong form
    return code;
}

}  // namespace

std::string Latin1ToUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            out.push_back(c);
        } else {
            // Two bytes cover every byte up to 0xFF: 0xE9 gives 0xC3 0xA9.
            out.push_back(static_cast<char>(0xC0 | (byte >> 6)));
            out.push_back(static_cast<char>(0x80 | (byte & 0x3F)));
        }
    }
    return out;
}

std::optional<std::string> Utf8ToLatin1(std::string_view text) {
    std::string out;
    for (std::size_t at = 0; at < text.size();) {
        const auto code = NextCodePoint(text, at);
        if (!code || *code > 0xFF) return std::nullopt;
        out.push_back(static_cast<char>(*code));
    }
    return out;
}

std::vector<std::uint32_t> DecodeUtf8(std::string_view text) {
    std::vector<std::uint32_t> out;
    for (std::size_t at = 0; at < text.size();) {
        if (const auto code = NextCodePoint(text, at)) out.push_back(*code);
    }
    return out;
}

}  // namespace quillon::platform
