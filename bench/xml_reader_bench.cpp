// Reading n sibling elements one after the other must cost time linear in the text.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

#include "xml/tag_search.h"
#include "xml/xml_object.h"

namespace {

std::string Siblings(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += "\r\n\t\t\t<PLACE  pictUrl=\"\" W=\"60\" X=\"" + std::to_string(i) +
                "\" H=\"30\" Y=\"10\" placeName=\"Place\" placeId=\"" + std::to_string(i) +
                "\"> <DESCRIPTION>text</DESCRIPTION></PLACE>";
    }
    return text;
}

void BM_ReadSiblings(benchmark::State& state) {
    const std::string text = Siblings(static_cast<int>(state.range(0)));
    CAttributeMap attributes;
    std::string content;
    for (auto _ : state) {
        int count = 0;
        for (int pos = 0; (pos = CXmlObject::ReadElement(attributes, content, "PLACE", pos, text)) > 0;) {
            attributes.RemoveAll();
            ++count;
        }
        benchmark::DoNotOptimize(count);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
    state.SetComplexityN(state.range(0));
}

BENCHMARK(BM_ReadSiblings)->RangeMultiplier(10)->Range(1000, 100000)->Complexity(benchmark::oN);

// What the reader searches most often: an element's content with its description at the
// start and the end marker a sentence later, both found at the first try; against a plain
// find of the same markers (plain_find:1), the mark for the tag search's cost per call.
void BM_FindInShortContent(benchmark::State& state) {
    const bool plain = state.range(0) == 1;
    const std::string content =
        " <DESCRIPTION>Горицкий монастырь, Плещеево озеро и ботик Петра; музей утюга рядом.</DESCRIPTION>";
    constexpr std::string_view kBegin = "<DESCRIPTION>", kEnd = "</DESCRIPTION>";
    for (auto _ : state) {
        std::string_view text = content;
        benchmark::DoNotOptimize(text);
        const std::size_t begin = plain ? text.find(kBegin) : FindTag(text, kBegin, 0);
        const std::size_t from = begin + kBegin.size();
        const std::size_t end = plain ? text.find(kEnd, from) : FindTag(text, kEnd, from);
        benchmark::DoNotOptimize(end);
    }
}

BENCHMARK(BM_FindInShortContent)->ArgName("plain_find")->Arg(0)->Arg(1);

}  // namespace
