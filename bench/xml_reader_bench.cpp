// Reading n sibling elements one after the other must cost time linear in the text.
#include <benchmark/benchmark.h>

#include <string>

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

}  // namespace
