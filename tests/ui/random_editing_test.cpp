// Ten thousand random operations with map views attached: after every one the links hold
// and no view holds what is gone; saving, reopening and saving again changes nothing.
#include <gtest/gtest.h>

#include <random>

#include "map_test_support.h"
#include "tests/support/random_editing.h"
#include "view_window.h"

namespace {

using namespace ui_test;

// Ways stored on one sheet between places of another, two places of one number, and ways
// and sections that name places and ways that are not there.
constexpr const char* kTangledTravel =
    "<TRAVEL dateSeen=\"2003-07-05\" dateBegin=\"2003-07-05\" dateEnd=\"2003-07-19\"> "
    "<MAP mapId=\"1\" mapName=\"North\"><PLACE placeId=\"1\" X=\"10\" Y=\"10\" W=\"60\" H=\"30\"></PLACE>"
    "<PLACE placeId=\"2\" X=\"200\" Y=\"10\" W=\"60\" H=\"30\"></PLACE>"
    "<PLACE placeId=\"2\" X=\"400\" Y=\"10\" W=\"60\" H=\"30\"></PLACE>"
    "<WAY wayId=\"5\" beginPlaceId=\"3\" endPlaceId=\"1\"></WAY></MAP>"
    "<MAP mapId=\"2\" mapName=\"South\"><PLACE placeId=\"3\" X=\"10\" Y=\"300\" W=\"60\" H=\"30\"></PLACE>"
    "<WAY wayId=\"6\" beginPlaceId=\"1\" endPlaceId=\"3\"></WAY>"
    "<WAY wayId=\"7\" beginPlaceId=\"3\" endPlaceId=\"99\"></WAY></MAP>"
    "<ROUTE routeId=\"1\"><SECTION startId=\"1\" endId=\"3\" wayId=\"6\"></SECTION>"
    "<SECTION startId=\"3\" endId=\"1\" wayId=\"42\"></SECTION></ROUTE></TRAVEL>";

std::string SampleText() {
    CItinerixDoc sample(nullptr, nullptr);
    EXPECT_TRUE(sample.OnOpenDocument(std::string(ITX_EXAMPLES_DIR) + "/default.trv"));
    return sample.BuildFileText();
}

void PlayRandomly(const std::string& text, unsigned seed, int operations) {
    model_test::CScriptedPrompts prompts;
    CItinerixDoc doc(nullptr, &prompts);
    doc.ReadXml({}, text);
    doc.LinkAfterLoad();
    doc.SetEditMode(true);
    ASSERT_FALSE(doc.GetSheets().empty());
    CViewWindow<CItinerixView> first(doc, std::optional(doc.GetSheets().begin()), QSize(600, 400));
    CViewWindow<CItinerixView> last(doc, std::optional(std::prev(doc.GetSheets().end())), QSize(600, 400));

    std::mt19937 random(seed);
    random_editing::CRandomEditor editor(doc, prompts, [&random](std::uint32_t bound) {
        return bound == 0 ? 0u : static_cast<std::uint32_t>(random() % bound);
    });
    for (int i = 0; i < operations; ++i) {
        // Views select what they may, so that deletions have selections to drop.
        for (CItinerixView* view : {first.view, last.view}) {
            if (CMapSheet* sheet = view->GetSheet(); sheet && !sheet->m_places.empty() && sheet->m_places.back()) {
                view->m_selection = {sheet->m_places.back().get()};
            }
        }
        const std::string operation = editor.Step();
        const std::string broken = random_editing::BrokenHold(doc, {first.view, last.view});
        ASSERT_EQ(broken, "") << "after step " << i << " (" << operation << "), seed " << seed;
        ASSERT_EQ(editor.Failure(), "") << "after step " << i << ", seed " << seed;
    }
    std::string again;
    EXPECT_EQ(random_editing::SavedTwice(doc, again), again) << "seed " << seed;
}

TEST(RandomEditing, TheSampleTravel) { PlayRandomly(SampleText(), 1, 5000); }

TEST(RandomEditing, ATravelOfCrossSheetWaysDuplicateNumbersAndMissingReferences) {
    PlayRandomly(kTangledTravel, 2, 5000);
}

}  // namespace
