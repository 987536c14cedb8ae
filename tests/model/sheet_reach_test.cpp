/*
 * Checks the geometry that keeps boxes within reach on a sheet: shifting a box inside bounds,
 * scaling one down to fit a visible area, and finding the area that covers a sheet and its
 * objects. The first two work on plain rectangles, the last on sheets loaded from text.
 */
#include <gtest/gtest.h>

#include <climits>

#include "model/map_sheet.h"
#include "model/sheet_reach.h"
#include "tests/support/travel_text.h"

namespace {

TEST(SheetReach, ShiftInsideMovesABoxOnlyAsFarAsItMustAndAlignsOneThatDoesNotFit) {
    const CRect bounds{0, 0, 1000, 800};
    // A box ending at 1040 against a bound of 1000 moves by -40. One that is too large is aligned
    // at left and top instead, hence 100 and -50. In the last row the shift needed is one more
    // than an int can hold, so INT_MAX is expected.
    const struct {
        const char* what;
        CRect box;
        std::pair<std::int32_t, std::int32_t> shift;
    } cases[] = {
        {"inside", {100, 100, 160, 130}, {0, 0}},
        {"past the right and bottom edges", {980, 790, 1040, 820}, {-40, -20}},
        {"past the left and top edges", {-60, -55, 0, -25}, {60, 55}},
        {"edges stored the other way round", {1040, 820, 980, 790}, {-40, -20}},
        {"wider and higher than the bounds", {-100, 50, 1500, 900}, {100, -50}},
        {"from one end of int to the other", {INT_MIN, 0, INT_MAX, 10}, {INT_MAX, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ShiftInside(c.box, bounds), c.shift) << c.what;
    }
}

TEST(SheetReach, FittedIntoScalesDownKeepingTheAspectAndMovesInside) {
    // The smaller scale wins: 6000 x 4000 shrinks by 12, not 10, to 500 x 333, and then moves up
    // so that its top is 450 - 333 = 117.
    const CRect visible{100, 50, 600, 450};  // 500 x 400
    const struct {
        const char* what;
        CRect box;
        std::optional<CRect> fitted;
    } cases[] = {
        {"fits as it is", {120, 60, 420, 260}, std::nullopt},
        {"wide: the width decides", {300, 300, 6300, 4300}, CRect{100, 117, 600, 450}},
        {"tall: the height decides", {0, 0, 1000, 4000}, CRect{100, 50, 200, 450}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FittedInto(c.box, visible), c.fitted) << c.what;
    }
    EXPECT_EQ(FittedInto({0, 0, 6000, 4000}, CRect{10, 10, 10, 300}), std::nullopt) << "no room: nothing to fit";
}

TEST(SheetReach, TheReachIsTheSheetGrownOverEveryObject) {
    using namespace travel_text;
    EXPECT_EQ(SheetReach(Loaded(Map(1, Box({0, 0, 1100, 760}), "")).Sheet(0)), (CRect{0, 0, 1100, 760}));
    Loaded loaded(Map(1, Box({0, 0, 1100, 760}),
                      Place(1, Box({-60, -55, 0, -25})) + Place(2) +
                          Picture(Box({1300, 900, 1200, 800}))));  // edges the other way round
    const CMapSheet& sheet = loaded.Sheet(0);
    // Deleting leaves a null slot in the list, which SheetReach has to skip.
    loaded.doc.DeleteObjects(loaded.Entry(0), {sheet.GetPlaces()[1]});
    ASSERT_EQ(sheet.GetPlaces()[1], nullptr) << "an emptied slot";
    EXPECT_EQ(SheetReach(sheet), (CRect{-60, -55, 1300, 900}));
    EXPECT_EQ(SheetArea(sheet), (CRect{0, 0, 1100, 760}));
}

}  // namespace
