#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <functional>
#include <span>
#include <mutex>
#include <thread>
#include <vector>

#include "xml/text_scan.h"
#include "xml/text_encoding.h"

namespace {

// The scan checks its text a piece at a time; pieces are some kilobytes long, so sequences
// are placed across every offset around the first few piece boundaries there could be.
constexpr std::size_t kFarthestBoundary = std::size_t{64} << 10;

std::vector<std::uint32_t> EveryOpenBracket(const std::string& text) {
    std::vector<std::uint32_t> positions;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '<') positions.push_back(static_cast<std::uint32_t>(i));
    }
    return positions;
}

TEST(TextScan, TellsUtf8AsTheWholeTextCheckDoesWhereverASequenceFalls) {
    const std::string sequences[] = {
        "\xD0\x96",              // two bytes
        "\xE2\x80\x94",          // three
        "\xF0\x9F\x98\x80",      // four
        "\xD0",                  // a lead byte its continuation is missing from
        "\xE2\x80",              // a sequence cut short
        "\x80\x80\x80\x80",      // continuation bytes only, as many as no sequence has
        "\x80\x80\x80\x80\x80",  // and more
        "\xF0\x9F\x98\x80\x80",  // one continuation byte too many
        "\xED\xA0\x80",          // a surrogate
    };
    for (const std::string& sequence : sequences) {
        const bool expected = IsValidUtf8(sequence);
        for (std::size_t boundary = 1024; boundary <= kFarthestBoundary; boundary *= 2) {
            for (std::size_t before = 1; before <= 6; ++before) {
                std::string text(boundary - before, 'a');
                text += sequence;
                text += "<b>tail</b>";
                ASSERT_EQ(CTextScan(text).IsUtf8(), expected)
                    << "sequence of " << sequence.size() << " bytes starting " << before << " before " << boundary;
            }
        }
    }
}

TEST(TextScan, AnIllFormedByteAfterManyWellFormedPiecesIsFound) {
    std::string text;
    while (text.size() < 3 * kFarthestBoundary) text += "<P n=\"Ростов Великий\"> Кремль </P>";
    EXPECT_TRUE(CTextScan(text).IsUtf8());
    text.back() = '\xFF';
    EXPECT_FALSE(CTextScan(text).IsUtf8());
}

// The tags the scan hands to its observer, by position; the pieces may come in any order
// and on several threads at once.
std::vector<CTextScan::Tag> ObservedTags(const std::string& text, const CTextScan::PartRunner& runner = {},
                                         bool* utf8 = nullptr) {
    std::mutex mutex;
    std::vector<CTextScan::Tag> observed;
    const CTextScan scan(
        text,
        [&](std::span<const CTextScan::Tag> tags) {
            const std::lock_guard lock(mutex);
            observed.insert(observed.end(), tags.begin(), tags.end());
        },
        runner);
    if (utf8 != nullptr) *utf8 = scan.IsUtf8();
    std::sort(observed.begin(), observed.end(), [](const auto& a, const auto& b) { return a.position < b.position; });
    return observed;
}

TEST(TextScan, ListsEveryOpenBracketWithTheTwoBytesAfterIt) {
    std::string text;
    for (std::size_t i = 0; text.size() < kFarthestBoundary + 100; ++i) {
        text += i % 7 == 0 ? "<" : "\xD0\x96x";  // brackets on both sides of every boundary
    }
    text += "<";  // the last byte: nothing follows it
    const std::vector<CTextScan::Tag> tags = ObservedTags(text);
    const std::vector<std::uint32_t> expected = EveryOpenBracket(text);
    ASSERT_EQ(tags.size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k) {
        const CTextScan::Tag& tag = tags[k];
        ASSERT_EQ(tag.position, expected[k]);
        const std::size_t at = tag.position;
        EXPECT_EQ(tag.next[0], at + 1 < text.size() ? text[at + 1] : '\0');
        EXPECT_EQ(tag.next[1], at + 2 < text.size() ? text[at + 2] : '\0');
    }
}

// Runs the parts last to first on this thread, or each on a thread of its own.
void RunBackwards(std::size_t count, const std::function<void(std::size_t)>& task) {
    for (std::size_t i = count; i-- > 0;) task(i);
}

void RunOnThreads(std::size_t count, const std::function<void(std::size_t)>& task) {
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < count; ++i) threads.emplace_back(task, i);
    for (std::thread& thread : threads) thread.join();
}

TEST(TextScan, ScannedInPartsAtOnceItTellsWhatOnePassTells) {
    std::string intact;
    while (intact.size() < (std::size_t{3} << 20)) intact += "<PLACE n=\"Ж\"> Жуковка </PLACE>\xE2\x80\x94";
    const std::string texts[] = {
        intact,
        intact.substr(0, intact.size() - 1),  // ends in a sequence cut short
        std::string(intact).replace(intact.size() / 2, 5, "\x80\x80\x80\x80\x80"),
        std::string(intact).replace(intact.size() / 3, 1, "\xFF"),
    };
    const CTextScan::PartRunner runners[] = {RunBackwards, RunOnThreads};
    for (const std::string& text : texts) {
        bool wholeUtf8 = false;
        const std::vector<CTextScan::Tag> whole = ObservedTags(text, {}, &wholeUtf8);
        ASSERT_EQ(whole.size(), EveryOpenBracket(text).size());
        for (const CTextScan::PartRunner& runner : runners) {
            bool partsUtf8 = !wholeUtf8;
            const std::vector<CTextScan::Tag> parts = ObservedTags(text, runner, &partsUtf8);
            EXPECT_EQ(partsUtf8, wholeUtf8) << "text of " << text.size() << " bytes";
            ASSERT_EQ(parts.size(), whole.size());
            for (std::size_t k = 0; k < whole.size(); ++k) {
                ASSERT_EQ(parts[k].position, whole[k].position);
                ASSERT_EQ(parts[k].next[0], whole[k].next[0]);
                ASSERT_EQ(parts[k].next[1], whole[k].next[1]);
            }
        }
    }
}

}  // namespace
