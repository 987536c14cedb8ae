// The one tag search against std::string_view::find, with matches, near misses and cut-off
// tags placed at every offset around the sixteen-byte blocks and at the very end of the text.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "xml/tag_search.h"

namespace {

struct SearchCase {
    const char* tag;
    const char* decoy;  // shares the bytes the search filters on, and is no match
    const char* other;  // searched for together with the tag, or empty
};

const SearchCase kCases[] = {
    {"<", "<", ""},
    {"<X", "<Y", ""},
    {"<MAP", "<MAX", ""},
    {"</MAP>", "</MAP ", ""},
    {"<PLACE", "<PICTURE", ""},
    {"</PLACE>", "</PLACES>", ""},
    {"<DESCRIPTION>", "<DESCRIPTIONS>", ""},
    {"</DESCRIPTION>", "</DESCRIPTION ", ""},
    {"<ABCDEFGHIJKLMNOPQ", "<ABCDEFGHIJKLMNOPR", ""},
    {"<X", "<Y", "</X>"},
    {"</X>", "</Y>", "<X"},
    {"<WAY", "<WAX", "</WAY>"},
    {"<DESCRIPTION>", "</DESCRIPTION ", "</DESCRIPTION>"},
    {"<", "</", "</X>"},
    {"<X", "<Y", "X>"},
};

// What a plain search gives for the tag, or for the first of the two tags.
std::size_t Expected(std::string_view text, const SearchCase& c, std::size_t from) {
    const std::size_t tag = text.find(c.tag, from);
    return *c.other == '\0' ? tag : std::min(tag, text.find(c.other, from));
}

// The text of `length` bytes with `placed` written at `at`, cut off where the text ends,
// between bytes of which some are "<".
std::string TextWith(std::size_t length, std::size_t at, std::string_view placed, std::string base = {}) {
    if (base.empty()) {
        base.assign(length, '<');
        for (std::size_t i = 0; i < length; i += 3) base[i] = 'x';
    }
    if (at < length) base.replace(at, std::min(placed.size(), length - at), placed.substr(0, length - at));
    return base;
}

class FindTagTable : public testing::TestWithParam<SearchCase> {};

TEST_P(FindTagTable, FindsWhatFindFindsWhereverTheTagsFall) {
    const SearchCase& c = GetParam();
    const std::string decoyAndTag = std::string(c.decoy) + c.tag;
    const std::size_t decoy = std::string_view(c.decoy).size();
    for (std::size_t length = 0; length <= 50; ++length) {
        for (std::size_t at = 0; at <= length; ++at) {
            // A decoy in front, then the tag at `at`, and the other tag anywhere after the
            // decoy, before the tag or after it.
            const std::string once = TextWith(length, at >= decoy ? at - decoy : 0, decoyAndTag);
            for (std::size_t otherAt = *c.other == '\0' ? length : 0; otherAt <= length; otherAt += 3) {
                const std::string text = TextWith(length, otherAt, c.other, once);
                for (std::size_t from = 0; from <= length + 1; ++from) {
                    ASSERT_EQ(FindTag(text, c.tag, from, c.other), Expected(text, c, from))
                        << "tag " << c.tag << " or \"" << c.other << "\" in \"" << text << "\" from " << from;
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Tags, FindTagTable, testing::ValuesIn(kCases), [](const auto& info) {
    return "case" + std::to_string(info.index);
});

// A view ends where its text ends for the search, whatever lies behind it in memory.
TEST(FindTag, StopsAtTheEndOfAViewIntoALargerText) {
    const std::string text = std::string(40, ' ') + "</MAP>" + std::string(40, ' ');
    for (std::size_t end = 0; end <= text.size(); ++end) {
        const std::string_view view(text.data(), end);
        ASSERT_EQ(FindTag(view, "</MAP>", 0), view.find("</MAP>")) << "view of " << end << " bytes";
    }
}

}  // namespace
