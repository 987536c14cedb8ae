// Bytes read as a sequence of document operations with map views attached, on the sample
// travel or on a tangled one (cross-sheet ways, one number twice, missing references).
// After every step the links between the objects must hold and no view may hold what is
// gone; the find must list exactly the live objects that match; saving after a reopening
// must give the same bytes again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include <QApplication>

#include "tests/support/random_editing.h"

namespace {

constexpr const char* kTangledTravel =
    "<TRAVEL dateSeen=\"2003-07-05\"> <MAP mapId=\"1\"><PLACE placeId=\"1\" W=\"60\" H=\"30\"></PLACE>"
    "<PLACE placeId=\"2\" X=\"200\" W=\"60\" H=\"30\"></PLACE><PLACE placeId=\"2\" X=\"400\" W=\"60\" H=\"30\"></PLACE>"
    "<WAY wayId=\"5\" beginPlaceId=\"3\" endPlaceId=\"1\"></WAY></MAP><MAP mapId=\"2\"><PLACE placeId=\"3\" Y=\"300\" "
    "W=\"60\" H=\"30\"></PLACE><WAY wayId=\"6\" beginPlaceId=\"1\" endPlaceId=\"3\"></WAY><WAY wayId=\"7\" "
    "beginPlaceId=\"3\" endPlaceId=\"99\"></WAY></MAP><ROUTE routeId=\"1\"><SECTION startId=\"1\" endId=\"3\" "
    "wayId=\"6\"></SECTION><SECTION wayId=\"42\"></SECTION></ROUTE></TRAVEL>";

std::string g_sample;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QApplication(*argc, *argv);  // for the whole run
    std::ifstream file(ITX_SAMPLE_TRAVEL, std::ios::binary);
    g_sample.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    std::size_t at = 1;
    // Two bytes a choice; the choices end with the input.
    const auto pick = [&](std::uint32_t bound) -> std::uint32_t {
        if (bound == 0 || at + 1 >= size) return 0;
        const std::uint32_t value = static_cast<std::uint32_t>(data[at]) << 8 | data[at + 1];
        at += 2;
        return value % bound;
    };
    model_test::CScriptedPrompts prompts;
    CItinerixDoc doc(nullptr, &prompts);
    doc.ReadXml({}, data[0] % 2 ? kTangledTravel : g_sample);
    doc.LinkAfterLoad();
    doc.SetEditMode(true);
    if (doc.GetSheets().empty()) return 0;
    CItinerixView first(doc.GetSheets().begin());
    first.SetDocument(&doc);
    first.OnInitialUpdate();
    CItinerixView last(std::prev(doc.GetSheets().end()));
    last.SetDocument(&doc);
    last.OnInitialUpdate();
    random_editing::CRandomEditor editor(doc, prompts, pick);
    while (at + 1 < size) {
        editor.Step();
        if (!random_editing::BrokenHold(doc, {&first, &last}).empty() || !random_editing::WrongAnswers(doc).empty() ||
            !editor.Failure().empty()) {
            abort();
        }
    }
    return 0;
}
