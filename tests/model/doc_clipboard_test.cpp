#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

#include "model/itinerix_doc.h"
#include "model/map_fragment.h"
#include "scripted_prompts.h"
#include "tests/support/travel_text.h"

namespace {

using model_test::CRecordingView;

// Places A and B joined by a way and a picture of 40 by 20 on the first of two sheets of
// a source document opened from a folder that holds the picture's image, copied; a target
// document with one sheet, opened from a file.
class PasteTest : public ::testing::Test {
protected:
    PasteTest() {
        using namespace travel_text;
        QImage image(40, 20, QImage::Format_RGB32);
        image.fill(Qt::blue);
        imagePath = folder.filePath("view.png").toStdString();
        EXPECT_TRUE(image.save(QString::fromStdString(imagePath)));
        // The way's label box where joining the two places puts it.
        ReadTravel(source, Map(1, Place(1, Attribute("placeName", "A") + Box({100, 100, 160, 130})) +
                                      Place(2, Attribute("placeName", "B") + Box({300, 200, 360, 230})) +
                                      Way(1, 1, 2, Box({230, 165, 290, 195})) +
                                      Picture(Box({400, 50, 440, 70}) + Attribute("fileUrl", "view.png"))) +
                               Map(2, ""));
        source.LoadImages(folder.path().toStdString());
        second = std::next(source.GetSheets().begin());
        const CMapSheet& sheet = *source.GetSheets().front();
        a = sheet.GetPlaces()[0];
        b = sheet.GetPlaces()[1];
        EXPECT_EQ(sheet.GetPictures()[0]->GetFileUrl(), imagePath);
        EXPECT_TRUE(sheet.GetPictures()[0]->GetImage().HasImage());
        fragment = WriteFragment(sheet, {a, b, sheet.GetPictures()[0]});

        // A target as opened from a file whose largest numbers are place 7 and way 4.
        target.ReadXml({}, "<TRAVEL><MAP mapId=\"1\"><PLACE placeId=\"7\" X=\"900\" Y=\"700\" W=\"60\" H=\"30\">"
                           "</PLACE><WAY wayId=\"4\"></WAY></MAP></TRAVEL>");
        target.LinkAfterLoad();
    }

    QTemporaryDir folder;
    std::string imagePath;
    CItinerixDoc source{nullptr, nullptr};
    CItinerixDoc target{nullptr, nullptr};
    CItinerixDoc::SheetEntry second;
    const CPlace *a, *b;
    std::string fragment;
};

TEST_F(PasteTest, AnotherDocumentNumbersThePastedObjectsFromItsOwnCounters) {
    CRecordingView view(target);
    const auto pasted = target.PasteObjects(target.GetSheets().begin(), fragment, std::nullopt);
    const CMapSheet& sheet = *target.GetSheets().front();
    // Appended after what the sheet held.
    ASSERT_EQ(sheet.GetPlaces().size(), 3u);
    ASSERT_EQ(sheet.GetWays().size(), 2u);
    ASSERT_EQ(sheet.GetPictures().size(), 1u);
    const CPlace* pastedA = sheet.GetPlaces()[1];
    const CPlace* pastedB = sheet.GetPlaces()[2];
    EXPECT_EQ(pasted, (std::vector<const CMapObject*>{pastedA, pastedB, sheet.GetPictures()[0]}));
    EXPECT_EQ(pastedA->GetId(), 8);
    EXPECT_EQ(pastedB->GetId(), 9);
    EXPECT_EQ(sheet.GetWays()[1]->GetId(), 5);
    EXPECT_EQ(sheet.GetPictures()[0]->GetId(), 1);
    EXPECT_EQ(target.GetNextPlaceId(), 10);
    EXPECT_EQ(target.GetNextWayId(), 6);
    EXPECT_EQ(target.GetNextPictureId(), 2);
    // Nothing lay there, so nothing moved.
    EXPECT_EQ(pastedA->GetRect(), a->GetRect());
    EXPECT_EQ(pastedB->GetRect(), b->GetRect());
    const CWay& way = *sheet.GetWays()[1];
    EXPECT_EQ(way.GetBegin(), pastedA);
    EXPECT_EQ(way.GetEnd(), pastedB);
    EXPECT_EQ(pastedA->GetWays(), std::vector<const CWay*>{sheet.GetWays()[1]});
    EXPECT_EQ(pastedB->GetWays(), std::vector<const CWay*>{sheet.GetWays()[1]});
    EXPECT_EQ(way.GetRect(), source.GetSheets().front()->GetWays()[0]->GetRect());
    // The picture's image is found from the other document by its whole path.
    const CPicture& picture = *sheet.GetPictures()[0];
    EXPECT_EQ(picture.GetFileUrl(), imagePath);
    EXPECT_TRUE(picture.GetImage().HasImage());
    EXPECT_EQ(picture.GetImage().GetWidth(), 40);
    // One operation: one change told, the document marked; the source is untouched.
    EXPECT_EQ(view.hints.size(), 1u);
    EXPECT_TRUE(target.IsModified());
    EXPECT_EQ(source.GetNextPlaceId(), 3) << "the source's counters are its own";
}

TEST_F(PasteTest, PositionsKeepTheirDistancesAndMoveAsideOnlyOverTheirOriginals) {
    const auto sourceSheet = source.GetSheets().begin();
    const auto targetSheet = target.GetSheets().begin();
    const std::pair<std::int32_t, std::int32_t> menuPoint{20, 700};
    const std::int32_t places = source.GetNextPlaceId();
    const std::int32_t ways = source.GetNextWayId();
    const std::int32_t pictures = source.GetNextPictureId();
    // Where A lands; B and the picture keep their distance from it. Pastes run in order.
    const struct {
        const char* what;
        CItinerixDoc* doc;
        CItinerixDoc::SheetEntry sheet;
        std::optional<std::pair<std::int32_t, std::int32_t>> at;
        std::int32_t left, top;
    } cases[] = {
        {"over the originals", &source, sourceSheet, std::nullopt, 110, 110},
        {"over the originals and the first copy", &source, sourceSheet, std::nullopt, 120, 120},
        {"another sheet of the document", &source, second, std::nullopt, 100, 100},
        {"another document", &target, targetSheet, std::nullopt, 100, 100},
        // The fragment's top-left corner, A's left and the picture's top, goes to the point,
        // lifted by 80 so that the fragment (180 high) stays on the 800-high sheet.
        {"at the menu's point", &source, sourceSheet, menuPoint, 20, 670},
        {"at the menu's point again: the user chose it", &source, sourceSheet, menuPoint, 20, 670},
    };
    for (const auto& test : cases) {
        const auto pasted = test.doc->PasteObjects(test.sheet, fragment, test.at);
        ASSERT_EQ(pasted.size(), 3u) << test.what;
        const CRect& pastedA = pasted[0]->GetRect();
        EXPECT_EQ(pastedA, (CRect{test.left, test.top, test.left + 60, test.top + 30})) << test.what;
        const std::int32_t dx = test.left - 100, dy = test.top - 100;
        EXPECT_EQ(pasted[1]->GetRect(), (CRect{300 + dx, 200 + dy, 360 + dx, 230 + dy})) << test.what;
        EXPECT_EQ(pasted[2]->GetRect(), (CRect{400 + dx, 50 + dy, 440 + dx, 70 + dy})) << test.what;
        // The way's label box follows its places.
        const CWay* way = static_cast<const CPlace*>(pasted[0])->GetWays()[0];
        EXPECT_EQ(way->GetRect(), (CRect{230 + dx, 165 + dy, 290 + dx, 195 + dy})) << test.what;
    }
    EXPECT_EQ(source.GetNextPlaceId(), places + 2 * 5) << "counters used up by every paste";
    EXPECT_EQ(source.GetNextWayId(), ways + 5);
    EXPECT_EQ(source.GetNextPictureId(), pictures + 5);
}

TEST_F(PasteTest, RefusedTextChangesNothing) {
    CRecordingView view(target);
    for (const std::string& text : {std::string("just text"), fragment.substr(0, fragment.size() / 2)}) {
        EXPECT_TRUE(target.PasteObjects(target.GetSheets().begin(), text, std::nullopt).empty());
    }
    EXPECT_EQ(target.GetSheets().front()->GetPlaces().size(), 1u);
    EXPECT_EQ(target.GetNextPlaceId(), 8);
    EXPECT_EQ(target.GetNextWayId(), 5);
    EXPECT_EQ(target.GetNextPictureId(), 1);
    EXPECT_TRUE(view.hints.empty());
    EXPECT_FALSE(target.IsModified());
}

}  // namespace
