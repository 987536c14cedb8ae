// Searches through the tag index against plain searches: for tags it keeps and tags it
// does not, from every position, in views of the indexed text that cut tags in two, with
// and without a cursor carried from each search to the next however far they jump.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

#include "tests/support/xml_reference.h"
#include "xml/tag_index.h"

namespace {

std::size_t PlainFind(std::string_view text, std::string_view tag, std::size_t from, std::string_view other) {
    const std::size_t found = text.find(tag, from);
    return other.empty() ? found : std::min(found, text.find(other, from));
}

TEST(TagIndex, FindsWhatAPlainSearchFinds) {
    const std::string text =
        "<MAX a='<MAP'></MAP ><MAPS></MAPS><MAP b='1'> <PLACE></PLACE></MAP><ROUTE>"
        "</ROUTE></M<ROOT></ROOT><MAP></MA";
    const CTagIndex index = xml_reference::IndexOf(text, "MAP");
    const std::pair<std::string_view, std::string_view> searches[] = {
        {"<MAP", ""}, {"</MAP>", ""}, {"<MAP", "</MAP>"}, {"</MAP>", "<MAP"},
        // Not kept by an index of MAP: searched over the bytes.
        {"<ROUTE", ""}, {"<PLACE", "</MAP>"}, {"<M", ""}, {"<MA", ""}, {"MAP", ""}, {"<", ""},
    };
    const std::string_view whole(text);
    CTagCursor cursor;
    for (std::size_t begin = 0; begin < whole.size(); begin += 5) {
        for (const std::size_t end : {whole.size(), whole.size() - 3, begin + (whole.size() - begin) / 2}) {
            const std::string_view within = whole.substr(begin, end - begin);
            for (const auto& [tag, other] : searches) {
                for (std::size_t from = 0; from <= within.size() + 1; ++from) {
                    const std::size_t plain = PlainFind(within, tag, from, other);
                    ASSERT_EQ(index.Find(within, tag, from, other), plain)
                        << tag << " " << other << " in [" << begin << ", " << end << ") from " << from;
                    ASSERT_EQ(index.Find(within, tag, from, other, &cursor), plain)
                        << tag << " " << other << " in [" << begin << ", " << end << ") from " << from << " by cursor";
                }
            }
        }
    }
}

TEST(TagIndex, AnotherTextIsSearchedOverItsBytes) {
    const std::string indexed = "<MAP></MAP>";
    const std::string other = "  <MAP>x</MAP>";
    const CTagIndex index = xml_reference::IndexOf(indexed, "MAP");
    EXPECT_EQ(index.Find(other, "</MAP>", 0), 8u);
    EXPECT_EQ(index.Find(other, "<MAP", 0, "</MAP>"), 2u);
}

}  // namespace
