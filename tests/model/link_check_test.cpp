// The link checker that the fuzz targets and the history tests rely on.
#include <gtest/gtest.h>

#include <string>

#include "model/itinerix_doc.h"
// Neither a file nor the document's operations leave a way or a section that its owner
// does not list, so this test of the checker plants such faults through the model's door.
#include "model/model_access.h"
#include "tests/support/link_check.h"
#include "tests/support/travel_text.h"

namespace {

using travel_text::Loaded;
using travel_text::Map;
using travel_text::Places;
using travel_text::Route;
using travel_text::Section;
using travel_text::Way;

// The checker sees a listing lost among many ways at one place, as among few.
TEST(BrokenLink, FindsAWayOrSectionThatItsOwnerDoesNotList) {
    std::string ways;
    for (int id = 1; id <= 2000; ++id) ways += Way(id, 1, 2);
    std::string sections;
    for (int id = 1; id <= 200; ++id) sections += Section(id);
    Loaded loaded(Map(1, Places({1, 2}) + ways) + Route(1, sections));
    ASSERT_EQ(link_check::BrokenLink(loaded.doc), "");
    const CPlace& end = *loaded.Sheet(0).GetPlaces()[1];
    const CWay* way = end.GetWays()[1500];
    CModelAccess::Ways(end).erase(CModelAccess::Ways(end).begin() + 1500);
    EXPECT_EQ(link_check::BrokenLink(loaded.doc), "way " + std::to_string(way->GetId()) + " not listed by its end");
    CModelAccess::Ways(end).push_back(CModelAccess::Mutable(way));
    ASSERT_EQ(link_check::BrokenLink(loaded.doc), "");
    const CWay& along = *loaded.Sheet(0).GetWays()[150];
    ASSERT_EQ(along.GetSections().size(), 1u);
    CModelAccess::Sections(along).clear();
    EXPECT_EQ(link_check::BrokenLink(loaded.doc), "a section's way does not list it");
}

}  // namespace
