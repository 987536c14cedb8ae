#include <gtest/gtest.h>

#include <iconv.h>

#include <string>

#include "xml/text_encoding.h"

namespace {

const std::string kFffd = "\xEF\xBF\xBD";

struct Utf8Case {
    std::string bytes;
    std::string sanitised;
};

TEST(TextEncoding, MalformedSequencesBecomeOneReplacementPerMaximalSubpart) {
    const Utf8Case cases[] = {
        {"", ""},
        {"plain ASCII, long enough to take the eight-byte path", "plain ASCII, long enough to take the eight-byte path"},
        {"Сергиев Посад 北京 😀", "Сергиев Посад 北京 😀"},
        {"\xEF\xBB\xBF<ROOT>", "\xEF\xBB\xBF<ROOT>"},     // a byte-order mark is a character like any other
        {std::string("a\0b", 3), std::string("a\0b", 3)},
        {"\x80", kFffd},                                   // lone trailing byte
        {"\xC0\xAF", kFffd + kFffd},                       // overlong lead bytes are never valid
        {"\xE0\x80\xAF", kFffd + kFffd + kFffd},           // overlong three-byte form
        {"\xED\xA0\x80", kFffd + kFffd + kFffd},           // a surrogate
        {"\xF4\x90\x80\x80", kFffd + kFffd + kFffd + kFffd},  // beyond U+10FFFF
        {"\xF5\x80", kFffd + kFffd},
        {"\xE2\x82", kFffd},                               // truncated at the end: one subpart
        {"\xE2\x82x", kFffd + "x"},                        // truncated before ASCII
        {"\xF0\x9F\x98", kFffd},
        {"ok\xC3\x28ok", "ok" + kFffd + "(ok"},
        {"\xFF\xFE abc", kFffd + kFffd + " abc"},
        {"ж\xD0", "ж" + kFffd},
    };
    for (const Utf8Case& c : cases) {
        EXPECT_EQ(SanitizeUtf8(c.bytes), c.sanitised) << c.bytes;
        EXPECT_EQ(IsValidUtf8(c.bytes), c.bytes == c.sanitised) << c.bytes;
        EXPECT_TRUE(IsValidUtf8(SanitizeUtf8(c.bytes)));
    }
}

// Long runs of Cyrillic and ASCII are checked sixteen bytes at a time; a fault at any
// place, also where a two-byte sequence straddles two blocks, must still be found.
TEST(TextEncoding, FaultsAreFoundAnywhereInLongCyrillicText) {
    const std::string valid = "Путь из Москвы в Ростов Великий, 2003: Переславль!";  // odd ASCII runs shift the pairs
    ASSERT_GT(valid.size(), 64u);
    ASSERT_TRUE(IsValidUtf8(valid));
    EXPECT_EQ(SanitizeUtf8(valid), valid);
    for (std::size_t at = 0; at < valid.size(); ++at) {
        const auto byte = static_cast<unsigned char>(valid[at]);
        const bool ascii = byte < 0x80;
        const bool continuation = (byte & 0xC0) == 0x80;
        // Never valid: a byte no sequence may hold, an orphan continuation byte, a lead byte
        // without its continuation, a continuation byte without its lead.
        const char replacements[] = {'\xFF', ascii ? '\x80' : 'A'};
        for (const char replacement : replacements) {
            std::string broken = valid;
            broken[at] = replacement;
            EXPECT_FALSE(IsValidUtf8(broken)) << "byte " << at << (continuation ? " (continuation)" : "");
            const std::string repaired = SanitizeUtf8(broken);
            EXPECT_TRUE(IsValidUtf8(repaired)) << at;
            EXPECT_NE(repaired.find("\xEF\xBF\xBD"), std::string::npos) << at;
            // Everything before the damaged sequence is kept as it was.
            const std::size_t sequenceStart = continuation ? at - 1 : at;
            EXPECT_EQ(repaired.substr(0, sequenceStart), valid.substr(0, sequenceStart)) << at;
        }
    }
}

TEST(TextEncoding, Windows1251MatchesTheSystemConverter) {
    iconv_t converter = iconv_open("UTF-8", "CP1251");
    ASSERT_NE(converter, reinterpret_cast<iconv_t>(-1));
    for (int byte = 1; byte < 256; ++byte) {
        if (byte == 0x98) continue;  // unassigned; checked below
        char in[1] = {static_cast<char>(byte)};
        char out[8] = {};
        char* inPointer = in;
        char* outPointer = out;
        std::size_t inLeft = 1, outLeft = sizeof out;
        ASSERT_NE(iconv(converter, &inPointer, &inLeft, &outPointer, &outLeft), static_cast<std::size_t>(-1)) << byte;
        EXPECT_EQ(Windows1251ToUtf8(std::string(1, in[0])), std::string(out, outPointer)) << byte;
    }
    iconv_close(converter);
    EXPECT_EQ(Windows1251ToUtf8("\x98"), "\xC2\x98");
    EXPECT_EQ(Windows1251ToUtf8("\xC3\xEE\xF0\xEE\xE4 \xB9" "5, \xA8\xEB\xEA\xE0"), "Город №5, Ёлка");
}

TEST(TextEncoding, RepairReadsWindows1251OnlyWhenTheBytesLookLikeIt) {
    struct Case {
        std::string bytes;
        std::string text;
        bool windows1251;
        std::size_t replaced;
    };
    const Case cases[] = {
        // Cyrillic in Windows-1251: every letter pair is ill-formed UTF-8.
        {"\xC3\xEE\xF0\xEE\xE4 \xC2\xEB\xE0\xE4\xE8\xEC\xE8\xF0", "Город Владимир", true, 0},
        // UTF-8 with one damaged letter among good ones is mended, not reread.
        {"\xD0\x93\xD0\xBE\xD1\x80\xD0 \xD0\xB4", "Гор\xEF\xBF\xBD д", false, 1},
        // 0x98 does not exist in Windows-1251.
        {"\xC3\xEE\x98\xEE", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD", false, 3},
        // As many ill-formed as well-formed sequences: UTF-8.
        {"\xD0\x93\xFF", "Г\xEF\xBF\xBD", false, 1},
    };
    for (const Case& c : cases) {
        const CRepairedText repaired = RepairUtf8(c.bytes);
        EXPECT_EQ(repaired.text, c.text) << c.bytes;
        EXPECT_EQ(repaired.windows1251, c.windows1251) << c.bytes;
        EXPECT_EQ(repaired.replaced, c.replaced) << c.bytes;
    }
}

}  // namespace
