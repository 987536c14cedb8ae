// The one tag search against std::string_view::find, with matches, near misses and cut-off
// tags placed at every offset around the sixteen-byte blocks and at the very end of the text.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "xml/tag_search.h"

namespace {

struct SearchCase {
    const char* tag;
    const char* decoy;  // shares the bytes the search filters on, and is no match
};

const SearchCase kCases[] = {
    {"<", "<"},
    {"<X", "<Y"},
    {"<MAP", "<MAX"},
    {"</MAP>", "</MAP "},
    {"<PLACE", "<PICTURE"},
    {"</PLACE>", "</PLACES>"},
    {"<DESCRIPTION>", "<DESCRIPTIONS>"},
    {"</DESCRIPTION>", "</DESCRIPTION "},
    {"<ABCDEFGHIJKLMNOPQ", "<ABCDEFGHIJKLMNOPR"},
};

class FindTagTable : public testing::TestWithParam<SearchCase> {};

TEST_P(FindTagTable, FindsWhatFindFindsWhereverTheTagFalls) {
    const std::string tag = GetParam().tag;
    const std::string decoy = GetParam().decoy;
    for (std::size_t length = 0; length <= 50; ++length) {
        for (std::size_t at = 0; at <= length; ++at) {
            // A decoy in front, then the tag at `at`, cut off where the text ends.
            std::string text(length, '<');
            for (std::size_t i = 0; i < length; i += 3) text[i] = 'x';
            const std::string placed = decoy + tag;
            const std::size_t begin = at >= decoy.size() ? at - decoy.size() : 0;
            text.replace(begin, std::min(placed.size(), length - begin), placed.substr(0, length - begin));
            for (std::size_t from = 0; from <= length + 1; ++from) {
                const std::string_view view(text);
                ASSERT_EQ(FindTag(view, tag, from), view.find(tag, from))
                    << "tag " << tag << " in \"" << text << "\" from " << from;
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
