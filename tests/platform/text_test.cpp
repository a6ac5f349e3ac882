/*
 * Tests the Latin-1 and UTF-8 conversions: a full round trip, rejection of input Latin-1 cannot
 * hold, and decoding that drops malformed bytes.
 */
#include "platform/text.h"

#include <gtest/gtest.h>

namespace quillon::platform {
namespace {

TEST(Text, Latin1RoundTripsThroughUtf8) {
    std::string all;
    // Covers bytes 1 through 255.
    for (int c = 1; c < 256; ++c) all.push_back(static_cast<char>(c));
    EXPECT_EQ(Utf8ToLatin1(Latin1ToUtf8(all)), all);
    EXPECT_EQ(Latin1ToUtf8("Zo\xEB"), "Zo\xC3\xAB");
}

TEST(Text, RejectsWhatLatin1CannotHold) {
    for (const char* bad : {"\xE2\x82\xAC", "\xC3", "\xC3(", "\xC0\xA9", "\xFF", "a\x80"}) {
        // A failed conversion gives a result that tests false.
        EXPECT_FALSE(Utf8ToLatin1(bad)) << bad;
    }
}

TEST(Text, DecodingSkipsMalformedBytes) {
    EXPECT_EQ(DecodeUtf8("a\xFF\xC3\xA9\xE2\x82\xAC"), (std::vector<std::uint32_t>{'a', 0xE9, 0x20AC}));
    // A sequence cut short gives no code point at all.
    EXPECT_EQ(DecodeUtf8("\xE2\x82"), std::vector<std::uint32_t>{});
}

}  // namespace
}  // namespace quillon::platform
