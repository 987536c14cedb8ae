/*
 * Opens and saves travels through CItinerixDoc on real files in a temporary folder, then compares
 * bytes, objects and the exact text of messages. The usual path is bytes written to disk,
 * OnOpenDocument, a look at the objects, SetEditMode(true), OnSaveDocument and a second look at
 * the disk; without edit mode a save is refused. What an open lost is told by GetOpenWarning and
 * one prompt, while a refused open gives its reason through GetOpenError and prompts nothing; a
 * refused or failed save prompts. Tests that change the current folder or the process's file-size
 * limit put it back before they check anything, as a failed assertion leaves the test at once.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include <QImage>
#include <QSettings>
#include <QTemporaryDir>

#include "model/itinerix_doc.h"
#include "tests/support/saved_point.h"
#include "model/open_limit.h"
#include "model/safe_save.h"
#include "model_test_support.h"
#include "scripted_prompts.h"
#include "tests/support/fifo_guard.h"

namespace {

using model_test::CRecordingView;
using model_test::CScriptedPrompts;
using model_test::Said;
using model_test::ZoneGuard;

// The exact first bytes of a written travel, with "\r\n" line ends. The round-trip test compares
// the fixture with them first, so that a fixture whose line ends or header were altered is told
// apart from a fault in saving.
constexpr std::string_view kHeader =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
    "<?xml:stylesheet type='text/xsl' href='current.xsl' ?>\r\n"
    "<!-- TRAVEL DESCRIPTION XML FORMAT Itinerix travel file, written by Itinerix  -->\r\n"
    "<ROOT xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance'"
    " xsi:noNamespaceSchemaLocation='/usr/share/itinerix/travel.xsd'>";

// Binary mode keeps "\r\n", NUL and malformed bytes as they are on the disk, which the byte
// comparisons rest on. A file that cannot be opened gives an empty string and no error, so two
// unreadable files would compare equal; the round-trip test therefore asserts that the fixture is
// not empty.
std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Replaces whatever the file held. The length comes from the view and not from a terminating NUL,
// so bytes with NULs inside are written whole, and the stream closes on return, before a document
// opens the file.
void WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream file(path, std::ios::binary);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Tests read this file in place but save into their own folder; a save over it would change what
// the other tests compare with.
std::string FixturePath() { return std::string(ITX_MODEL_TEST_DATA) + "/every_element.trv"; }

// Counts direct entries without descending into folders, and a symbolic link counts as one of its
// own. A count of 1 after a save therefore proves that neither a temporary nor a backup stayed
// beside the travel.
std::size_t EntriesIn(const QTemporaryDir& dir) {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(dir.path().toStdString()),
                                                  std::filesystem::directory_iterator()));
}

// GoogleTest builds a new object of this class for each test, so files and recorded messages do
// not pass from one test to the next.
class DocFileTest : public ::testing::Test {
protected:
    // Builds the path and creates nothing, so it serves equally for files that are meant to be
    // missing.
    std::filesystem::path PathIn(const char* name) const { return std::filesystem::path(m_dir.path().toStdString()) / name; }

    // Opens bytes written to a file of the test folder.
    bool OpenText(CItinerixDoc& doc, std::string_view bytes) {
        // The name is fixed: a second call within a test overwrites the first file, and the
        // expected warnings can name "input.trv.bak" literally.
        const auto path = PathIn("input.trv");
        WriteBytes(path, bytes);
        return doc.OnOpenDocument(path.string());
    }

    // Deleted with its contents when the test's object is destroyed, so the folder must be
    // writable again by then.
    QTemporaryDir m_dir;
    // Documents get a pointer to it, and messages add up over all documents of a test that share
    // it. Loops that expect exactly one message per case make their own CScriptedPrompts instead.
    CScriptedPrompts m_prompts;
};

TEST_F(DocFileTest, FixtureWithEveryElementKindSavesBackByteForByte) {
    const std::string fixture = ReadBytes(FixturePath());
    ASSERT_FALSE(fixture.empty());
    ASSERT_EQ(fixture.substr(0, kHeader.size()), kHeader);
    // In the POSIX notation "MSK-3" is three hours ahead of UTC all year, while the second zone is
    // five behind and moves its clocks in March and November. Dates that passed through local time
    // could shift by a day or an hour in one of them, and the saved bytes would differ.
    for (const char* zone : {"MSK-3", "EST5EDT,M3.2.0,M11.1.0"}) {
        ZoneGuard guard(zone);
        CItinerixDoc doc(nullptr, &m_prompts);
        ASSERT_TRUE(doc.OnOpenDocument(FixturePath()));
        doc.SetEditMode(true);
        const auto saved = PathIn("saved.trv");
        ASSERT_TRUE(doc.OnSaveDocument(saved.string()));
        EXPECT_EQ(ReadBytes(saved), fixture) << zone;
    }
    // Covers both passes of the loop: neither opening an intact file nor saving it elsewhere has
    // anything to tell.
    EXPECT_TRUE(m_prompts.messages.empty());
}

TEST_F(DocFileTest, FixtureOpensIntoTheObjectsItDescribes) {
    ZoneGuard guard("MSK-3");
    CItinerixDoc doc(nullptr, &m_prompts);
    ASSERT_TRUE(doc.OnOpenDocument(FixturePath()));
    EXPECT_EQ(doc.GetAuthor().GetSecondName(), "Сидоров");
    EXPECT_EQ(doc.GetAuthor().GetServerId(), -5);
    // The line break inside the text comes out as "\r\n", and the quotes and the ampersand as
    // plain characters.
    EXPECT_EQ(doc.GetDescription(), "Малое кольцо: Лавра, озеро Неро\r\nи «Золотые ворота» & обратно");
    // The size is asserted, not just expected, because front() and back() on an empty container
    // are undefined.
    ASSERT_EQ(doc.GetSheets().size(), 2u);
    const CMapSheet& first = *doc.GetSheets().front();
    const CMapSheet& second = *doc.GetSheets().back();
    ASSERT_EQ(first.GetPlaces().size(), 2u);
    EXPECT_EQ(first.GetPlaces()[1]->GetName(), "Трактир \"Ямщик\" <у дороги>");
    // The picture has W="-64" in the file, so its right edge is 700 - 64 = 636, left of its left
    // edge. The rectangle is kept that way and not normalised, or saving would write another X and
    // width.
    EXPECT_EQ(first.GetPictures()[0]->GetRect(), (CRect{700, 100, 636, 148}));
    // The cross-sheet way joins the inn on sheet 1 to Rostov on sheet 2; both list it.
    const CWay& crossing = *second.GetWays()[0];
    // Pointers are compared, not names: the way must refer to the very place object that sheet 1
    // holds, though the way itself belongs to sheet 2.
    EXPECT_EQ(crossing.GetBegin(), first.GetPlaces()[1]);
    EXPECT_EQ(crossing.GetEnd(), second.GetPlaces()[0]);
    // The place's list follows the order of the sheets, the way of sheet 1 before that of sheet 2.
    EXPECT_EQ(first.GetPlaces()[1]->GetWays(), (std::vector<const CWay*>{first.GetWays()[0], second.GetWays()[0]}));
    // A way whose numbers match no place has no ends.
    EXPECT_EQ(first.GetWays()[1]->GetBegin(), nullptr);
    EXPECT_EQ(first.GetWays()[1]->GetEnd(), nullptr);
    ASSERT_EQ(doc.GetRoutes().size(), 2u);
    const CRoute& there = *doc.GetRoutes().front();
    EXPECT_EQ(there.GetColor(), 0xFF0000u);
    EXPECT_EQ(there.GetSections()[1]->GetWay(), second.GetWays()[0]);
    // A section without a way stays in its route with a null pointer, so code that walks the
    // sections has to test for it.
    EXPECT_EQ(doc.GetRoutes().back()->GetSections()[0]->GetWay(), nullptr);
    // The next ids are not derived from how many objects there are: the fixture has two routes yet
    // the next route id is 8, and two pictures while the next picture id is 1.
    EXPECT_EQ(doc.GetNextPlaceId(), 4);
    EXPECT_EQ(doc.GetNextWayId(), 4);
    EXPECT_EQ(doc.GetNextSheetId(), 3);
    EXPECT_EQ(doc.GetNextPictureId(), 1);
    EXPECT_EQ(doc.GetNextRouteId(), 8);
    // Building the objects must not count as an edit, or closing a travel just opened would look
    // like losing changes.
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(DocFileTest, OpeningTellsTheViewsOnce) {
    CItinerixDoc doc(nullptr, &m_prompts);
    // The view is attached before the open, since hints sent earlier would not be recorded.
    CRecordingView view(doc);
    ASSERT_TRUE(doc.OnOpenDocument(FixturePath()));
    // One hint for the whole open, not one per sheet, place or way; the code kNone singles out no
    // particular change.
    ASSERT_EQ(view.hints.size(), 1u);
    EXPECT_EQ(view.hints[0].code, CDocHint::kNone);
}

TEST_F(DocFileTest, PicturesLoadTheirImagesAfterOpeningAndAMissingOneIsSilent) {
    const auto image = PathIn("view.png");
    QImage pixels(32, 16, QImage::Format_RGB32);
    pixels.fill(Qt::blue);
    // A real image of 32 by 16 pixels goes to the disk, so that the width checked below can only
    // come from the loaded file.
    ASSERT_TRUE(pixels.save(QString::fromStdString(image.string())));
    CItinerixDoc doc(nullptr, &m_prompts);
    // The paths are absolute, so loading does not depend on the current folder. The three pictures
    // stand for an image that exists, a name with no file behind it and no name at all.
    ASSERT_TRUE(OpenText(doc, "<TRAVEL> <MAP mapId=\"1\"> <PICTURE fileUrl=\"" + image.string() +
                                  "\"></PICTURE><PICTURE fileUrl=\"" + PathIn("missing.png").string() +
                                  "\"></PICTURE><PICTURE></PICTURE></MAP></TRAVEL>"));
    const auto& pictures = doc.GetSheets().front()->GetPictures();
    ASSERT_EQ(pictures.size(), 3u);
    EXPECT_TRUE(pictures[0]->GetImage().HasImage());
    EXPECT_EQ(pictures[0]->GetImage().GetWidth(), 32);
    // A name that leads nowhere and a missing name end alike: the picture object exists and has no
    // image.
    EXPECT_FALSE(pictures[1]->GetImage().HasImage());
    EXPECT_FALSE(pictures[2]->GetImage().HasImage());
    // The one message tells of the attributes these elements lack; the missing image is silent.
    ASSERT_EQ(m_prompts.messages.size(), 1u);
    EXPECT_EQ(m_prompts.messages[0].code, MsgCode::OpenedWithLosses);
    EXPECT_EQ(m_prompts.messages[0].text, Said(doc.GetOpenWarning()));
}

TEST_F(DocFileTest, SampleTravelOpensBesideItsPictures) {
    // Image files named by a travel are looked up in the current folder.
    const auto previous = std::filesystem::current_path();
    // The current folder belongs to the whole process. It is changed before the open because both
    // "default.trv" and the image names inside it are relative.
    std::filesystem::current_path(ITX_EXAMPLES_DIR);
    CItinerixDoc doc(nullptr, &m_prompts);
    const bool opened = doc.OnOpenDocument("default.trv");
    // Put back before the result is asserted: a failed ASSERT_TRUE returns from the test, and
    // later tests in the process would then run in the examples folder.
    std::filesystem::current_path(previous);
    ASSERT_TRUE(opened);
    ASSERT_GE(doc.GetSheets().size(), 2u);
    std::size_t places = 0, crossing = 0, pictures = 0;
    for (const auto& sheet : doc.GetSheets()) {
        places += sheet->GetPlaces().size();
        for (const auto& picture : sheet->GetPictures()) {
            EXPECT_TRUE(picture->GetImage().HasImage()) << picture->GetFileUrl();
            ++pictures;
        }
        for (const auto& way : sheet->GetWays()) {
            ASSERT_NE(way->GetBegin(), nullptr);
            ASSERT_NE(way->GetEnd(), nullptr);
            // Tells by pointer whether a place belongs to the sheet being walked. A way is listed
            // by one sheet while an end of it may lie on another, and such a way is counted as
            // crossing.
            const auto onSheet = [&](const CPlace* place) {
                return std::any_of(sheet->GetPlaces().begin(), sheet->GetPlaces().end(),
                                   [place](const auto& own) { return own == place; });
            };
            if (!onSheet(way->GetBegin()) || !onSheet(way->GetEnd())) ++crossing;
        }
    }
    // Lower bounds, so the sample may gain places, ways and pictures without breaking the test;
    // the number of routes is checked exactly.
    EXPECT_GE(places, 10u);
    EXPECT_GE(crossing, 1u);
    EXPECT_GE(pictures, 2u);
    ASSERT_EQ(doc.GetRoutes().size(), 2u);
    for (const auto& route : doc.GetRoutes()) {
        ASSERT_FALSE(route->GetSections().empty());
        // Unlike the fixture, the sample must have a way behind each section, so a null here means
        // that the ids in the sample no longer match.
        for (const auto& section : route->GetSections()) EXPECT_NE(section->GetWay(), nullptr);
    }
    doc.SetEditMode(true);
    const auto saved = PathIn("default.trv");
    ASSERT_TRUE(doc.OnSaveDocument(saved.string()));
    // Holds only while the sample is in the exact form that saving writes; after a change of the
    // format it has to be saved anew.
    EXPECT_EQ(ReadBytes(saved), ReadBytes(std::string(ITX_EXAMPLES_DIR) + "/default.trv")) << "written by this program";
}

TEST_F(DocFileTest, FilesThatCannotBeReadDoNotOpenShowNothingAndSayWhy) {
    CItinerixDoc missing(nullptr, &m_prompts);
    EXPECT_FALSE(missing.OnOpenDocument(PathIn("no such file.trv").string()));
    // The reason is the system's own text for the error, taken from strerror here too, so the test
    // does not depend on the wording of the C library.
    EXPECT_EQ(Said(missing.GetOpenError()), std::strerror(ENOENT));
    CItinerixDoc empty(nullptr, &m_prompts);
    EXPECT_FALSE(OpenText(empty, ""));
    EXPECT_EQ(Said(empty.GetOpenError()), "The file is empty.");
    CItinerixDoc folder(nullptr, &m_prompts);
    // A folder can be opened for reading on Linux and fails only when it is read, so it needs a
    // reason of its own instead of passing for an empty file.
    EXPECT_FALSE(folder.OnOpenDocument(m_dir.path().toStdString()));
    EXPECT_EQ(Said(folder.GetOpenError()), std::strerror(EISDIR));
    // Refusals are left for the caller to report through GetOpenError; a prompt from the document
    // would tell the user twice.
    EXPECT_TRUE(m_prompts.messages.empty());
    // A later open that works leaves no reason behind.
    EXPECT_TRUE(OpenText(empty, "<TRAVEL></TRAVEL>"));
    EXPECT_EQ(empty.GetOpenError(), std::nullopt);
}

TEST_F(DocFileTest, AFifoOrADeviceIsRefusedAtOnceAsTravelAndAsPicture) {
    // Opening a FIFO for reading normally waits until somebody opens it for writing, and /dev/zero
    // never comes to an end. Both have to be refused by their kind, before any attempt to read
    // them.
    const std::string fifo = PathIn("pipe").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& path : {fifo, std::string("/dev/zero")}) {
        CItinerixDoc doc(nullptr, &m_prompts);
        // Starts as true, so that the check for false below proves that the call returned and
        // refused the path.
        bool opened = true;
        // The time bound makes a blocked open show up as a failed expectation.
        EXPECT_TRUE(test_support::FinishesWithin(std::chrono::seconds(10), fifo,
                                                 [&] { opened = doc.OnOpenDocument(path); }))
            << path;
        EXPECT_FALSE(opened) << path;
        EXPECT_EQ(Said(doc.GetOpenError()), "Not a regular file") << path;
    }

    CItinerixDoc doc(nullptr, &m_prompts);
    // Starts as false here, because this time the open has to succeed.
    bool opened = false;
    const std::string travel = "<TRAVEL> <MAP mapId=\"1\"> <PICTURE fileUrl=\"" + fifo +
                               "\"></PICTURE><PICTURE fileUrl=\"/dev/zero\"></PICTURE></MAP></TRAVEL>";
    EXPECT_TRUE(test_support::FinishesWithin(std::chrono::seconds(10), fifo, [&] { opened = OpenText(doc, travel); }));
    ASSERT_TRUE(opened);
    // The refusal is confined to the pictures: they stay in the sheet without an image while the
    // travel around them opens.
    for (const auto& picture : doc.GetSheets().front()->GetPictures()) EXPECT_FALSE(picture->GetImage().HasImage());
    ASSERT_EQ(m_prompts.messages.size(), 1u) << "only the warning of the attributes the elements lack";
    EXPECT_EQ(m_prompts.messages[0].code, MsgCode::OpenedWithLosses);
    EXPECT_EQ(m_prompts.messages[0].text, Said(doc.GetOpenWarning()));
}

// A copy of the fixture changed by `damage`, and the one warning opening it gives.
struct DamageCase {
    // Names the case in failure messages and plays no part in the check.
    const char* what;
    // Takes the whole fixture by value and returns the damaged text, so no case sees the damage of
    // another.
    std::function<std::string(std::string)> damage;
    // The complete text, compared both with GetOpenWarning and with the prompt; a changed word in
    // a clause breaks each case that uses it.
    std::string warning;
};

// A warning is built of clauses joined by "; ": elements lost, a missing end tag, elements read
// twice, elements read incompletely, what saving will drop, and the backup. The clause on dropping
// appears only where something was lost: a missing </ROOT> alone, or a damaged attribute, does
// without it.
TEST_F(DocFileTest, ADamagedFileOpensWithOneWarningOfWhatCouldNotBeRead) {
    // Ends each of the warnings below. It names the file that OpenText and the loop both write, so
    // the name has to change in all three places together.
    const std::string keeps = "the first save over it keeps the old file as \"input.trv.bak\"";
    const std::string incomplete =
        "an attribute or the description is missing or damaged, or a value is not a number or a date where one belongs; ";
    // Returns a function that holds copies of both texts, as it runs long after this call has
    // ended. If the text sought is not in the fixture, find gives npos and replace throws
    // std::out_of_range, so a case cannot pass with an undamaged file.
    const auto replaceFirst = [](std::string from, std::string to) {
        return [from, to](std::string text) { return text.replace(text.find(from), from.size(), to); };
    };
    // Totals are those of the damaged file: cut to 1500 bytes it tells of 2 places, where the
    // whole fixture has 3. One broken tag can cost a container's contents too: with the first
    // sheet's "<" gone, its 2 places, 2 ways and 2 pictures are lost along with it, and the
    // elements inside are counted separately from the sheet.
    const DamageCase cases[] = {
        {"cut inside the first sheet", [](std::string text) { return text.substr(0, 1500); },
         "2 of 2 places, 1 of 1 ways, 1 of 1 sheets, the travel's dates and description could not be read; "
         "the file ends without </TRAVEL>; saving over the file will drop them; " + keeps},
        {"a place's end tag broken", replaceFirst("</PLACE>", "</PLAC>"),
         "1 of 3 places could not be read; saving over the file will drop them; " + keeps},
        {"the second place's start tag broken",
         [](std::string text) { return text.replace(text.find("<PLACE ", text.find("<PLACE ") + 1), 7, "<PLAE "); },
         "1 of 3 places could not be read; saving over the file will drop them; " + keeps},
        {"a section's end tag broken", replaceFirst("</SECTION>", "</SECTON>"),
         "1 of 3 sections could not be read; saving over the file will drop them; " + keeps},
        {"the author's end tag lost", replaceFirst("</AUTHOR>", ""),
         "the author could not be read; saving over the file will drop them; " + keeps},
        {"only the closing ROOT tag lost", [](std::string text) { return text.substr(0, text.size() - 7); },
         "the file ends without </ROOT>; " + keeps},
        {"one byte of a Cyrillic letter lost", replaceFirst("Сидоров", "С\xD0доров"),
         "bytes that are not UTF-8 show as \"\xEF\xBF\xBD\" in 1 place; " + keeps},
        // A start tag that lost its "<" leaves its end tag to the next sibling's start tag,
        // which is then read twice: the counts of elements agree, but not the start tags read.
        {"the first place's \"<\" lost", replaceFirst("<PLACE ", "PLACE "),
         "1 of 3 places could not be read; 1 element (place \"Трактир \"Ямщик\" <у дороги>\") was read twice; "
         "1 element (place \"Трактир \"Ямщик\" <у дороги>\") was read incompletely: " + incomplete +
         "saving over the file will drop them; " + keeps},
        {"the first way's \"<\" lost", replaceFirst("<WAY ", "WAY "),
         "1 of 3 ways could not be read; 1 element (way \"без концов\") was read twice; "
         "1 element (way \"без концов\") was read incompletely: " + incomplete +
         "saving over the file will drop them; " + keeps},
        {"the first picture's \"<\" lost", replaceFirst("<PICTURE ", "PICTURE "),
         "1 of 2 pictures could not be read; 1 element (picture \"\") was read twice; "
         "1 element (picture \"\") was read incompletely: " + incomplete +
         "saving over the file will drop them; " + keeps},
        {"the first section's \"<\" lost", replaceFirst("<SECTION ", "SECTION "),
         "1 of 3 sections could not be read; 1 element (a section of route \"Туда\") was read twice; "
         "1 element (a section of route \"Туда\") was read incompletely: " + incomplete +
         "saving over the file will drop them; " + keeps},
        {"the first sheet's \"<\" lost", replaceFirst("<MAP ", "MAP "),
         "2 of 3 places, 2 of 3 ways, 2 of 2 pictures, 1 of 2 sheets could not be read; "
         "1 element (sheet \"Золотое кольцо\") was read twice; "
         "1 element (sheet \"Золотое кольцо\") was read incompletely: " + incomplete +
         "saving over the file will drop them; " + keeps},
        {"the first route's \"<\" lost", replaceFirst("<ROUTE ", "ROUTE "),
         "2 of 3 sections, 1 of 2 routes could not be read; 1 element (route \"\") was read twice; "
         "1 element (route \"\") was read incompletely: " + incomplete +
         "saving over the file will drop them; " + keeps},
        // What an element needs but lacks, or holds in no form this version writes.
        {"a place's attribute name misspelt", replaceFirst("serverPlaceId=\"501\"", "serverPlaceI=\"501\""),
         "1 element (place \"Сергиев Посад\") was read incompletely: " + incomplete + keeps},
        {"a place's closing quote lost", replaceFirst("X=\"100\" H=", "X=\"100 H="),
         "1 element (place \"Сергиев Посад\") was read incompletely: " + incomplete + keeps},
        {"letters after a way's number", replaceFirst("wayType=\"2\"", "wayType=\"2abc\""),
         "1 element (way \"Сергиев Посад-Трактир\") was read incompletely: " + incomplete + keeps},
        {"a picture's width beyond 32 bits", replaceFirst("W=\"-64\"", "W=\"99999999999\""),
         "1 element (picture \"Лавра\") was read incompletely: " + incomplete + keeps},
        {"a section's date before the calendar", replaceFirst("dateStart=\"2003-07-07\"", "dateStart=\"-5000-01-01\""),
         "1 element (a section of route \"Туда\") was read incompletely: " + incomplete + keeps},
        {"a sheet's date out of the calendar",
         replaceFirst("dateSeen=\"2003-07-08\" mapId", "dateSeen=\"2003-13-08\" mapId"),
         "1 element (sheet \"Золотое кольцо\") was read incompletely: " + incomplete + keeps},
        {"the author's name misspelt", replaceFirst("first_name=", "firs_name="),
         "1 element (the author) was read incompletely: " + incomplete + keeps},
        {"a route's colour not a number", replaceFirst("color=\"255\"", "color=\"red\""),
         "1 element (route \"\") was read incompletely: " + incomplete + keeps},
        {"the travel's description begun with no \"<\"", replaceFirst("\t\t<DESCRIPTION>Малое", "\t\tDESCRIPTION>Малое"),
         "1 element (the travel) was read incompletely: " + incomplete + keeps},
        {"a place's description ended without its \"/\"",
         replaceFirst("лавра</DESCRIPTION>", "лавра<DESCRIPTION>"),
         "1 element (place \"Сергиев Посад\") was read incompletely: " + incomplete + keeps},
        {"the blank before a picture's file lost", replaceFirst("\"Лавра\" fileUrl", "\"Лавра\"fileUrl"),
         "1 element (picture \"Лавра\") was read incompletely: " + incomplete + keeps},
        {"the second sheet's name misspelt, so that it takes the first one's",
         replaceFirst("mapName=\"Золотое кольцо\"", "mapNme=\"Золотое кольцо\""),
         "1 element (sheet \"Подмосковье\") was read incompletely: " + incomplete + keeps},
        {"two places read incompletely", [](std::string text) {
             // An empty value is no number. The second search runs on the text already changed, so
             // it does not matter that this replacement makes it one byte shorter.
             text.replace(text.find("placeType=\"2\""), 13, "placeType=\"\"");
             // "3.5" begins with a digit but is not a whole number, so it counts as damaged. Two
             // elements also bring out the plural wording, "2 elements" and "were read".
             return text.replace(text.find("z_order=\"3\""), 11, "z_order=\"3.5\"");
         },
         "2 elements (place \"Сергиев Посад\", place \"Трактир \"Ямщик\" <у дороги>\") were read incompletely: " +
             incomplete + keeps},
    };
    const std::string fixture = ReadBytes(FixturePath());
    for (const DamageCase& c : cases) {
        CScriptedPrompts prompts;
        CItinerixDoc doc(nullptr, &prompts);
        const auto path = PathIn("input.trv");
        // The case is written and opened by hand instead of by OpenText, yet under the same name,
        // because the warning quotes it.
        WriteBytes(path, c.damage(fixture));
        ASSERT_TRUE(doc.OnOpenDocument(path.string())) << c.what;
        EXPECT_EQ(Said(doc.GetOpenWarning()), c.warning) << c.what;
        // One message even where several kinds of damage are told; the clauses are put together
        // first and shown once.
        ASSERT_EQ(prompts.messages.size(), 1u) << c.what;
        EXPECT_EQ(prompts.messages[0].code, MsgCode::OpenedWithLosses) << c.what;
        EXPECT_EQ(prompts.messages[0].text, c.warning) << c.what;
        EXPECT_EQ(prompts.messages[0].icon, MsgIcon::Warning);
    }
    CItinerixDoc intact(nullptr, &m_prompts);
    ASSERT_TRUE(intact.OnOpenDocument(FixturePath()));
    EXPECT_EQ(intact.GetOpenWarning(), std::nullopt);
    // Attributes of another version are its own business, and a file of it still intact.
    CItinerixDoc later(nullptr, &m_prompts);
    // The function replaceFirst returns is called on the spot. The added attribute has a value
    // that is no number, but as the reader does not know its name, it must not judge the value.
    ASSERT_TRUE(OpenText(later, replaceFirst("<PLACE  ", "<PLACE  altitude=\"high\" ")(fixture)));
    EXPECT_EQ(later.GetOpenWarning(), std::nullopt);
    // Covers both documents above, which share these prompts.
    EXPECT_TRUE(m_prompts.messages.empty());
}

// Telling of damage changes nothing of what is read: the values stay those the reader
// has always made of them.
TEST_F(DocFileTest, ElementsReadIncompletelyKeepWhatTheReaderMadeOfThem) {
    std::string text = ReadBytes(FixturePath());
    text.replace(text.find("wayType=\"2\""), 12, "wayType=\"12abc\"");
    text.replace(text.find("dateStart=\"2003-07-07\""), 22, "dateStart=\"-5000-01-01\"");
    text.replace(text.find("first_name="), 11, "firs_name=");
    CItinerixDoc doc(nullptr, &m_prompts);
    ASSERT_TRUE(OpenText(doc, text));
    // A number is read up to the first character that does not fit, so "12abc" gives 12. The
    // warning about it is extra and does not turn the value into 0.
    EXPECT_EQ(doc.GetSheets().front()->GetWays()[0]->GetWayType(), 12);
    // Compared with ParseDate of the same text and not with a fixed date: what counts is that the
    // reader stores just what that function makes of it.
    EXPECT_EQ(doc.GetRoutes().front()->GetSections()[1]->GetDateStart(), ParseDate("-5000-01-01"));
    // Read before the missing first name, so it survives, while the third name comes after it and
    // stays empty.
    EXPECT_EQ(doc.GetAuthor().GetServerId(), -5);
    EXPECT_EQ(doc.GetAuthor().GetFirstName(), "") << "the author's reading stops at the first name it lacks";
    EXPECT_EQ(doc.GetAuthor().GetThirdName(), "");
}

TEST_F(DocFileTest, AFileInWindows1251IsReadAsSuchAndTheWarningSaysSo) {
    // One byte stands for one letter here: \xDF is "Я" and \xB8 is "ё". As UTF-8 these bytes are
    // malformed, since \xDF must be followed by a continuation byte and \xF0 is none.
    const std::string travel = "<TRAVEL> <MAP mapId=\"1\" mapName=\"\xDF\xF0\xEE\xF1\xEB\xE0\xE2\xEB\xFC\"> "
                               "<PLACE placeId=\"1\" placeName=\"\xD0\xEE\xF1\xF2\xEE\xE2 \xB8\"> </PLACE></MAP></TRAVEL>";
    CItinerixDoc doc(nullptr, &m_prompts);
    ASSERT_TRUE(OpenText(doc, travel));
    const CMapSheet& sheet = *doc.GetSheets().front();
    EXPECT_EQ(sheet.GetMapName(), "Ярославль");
    EXPECT_EQ(sheet.GetPlaces()[0]->GetName(), "Ростов ё");
    // Only the end is compared, because the warning begins with the attributes that these short
    // elements lack.
    EXPECT_TRUE(Said(doc.GetOpenWarning())
                    .ends_with("; the file is not UTF-8 and was read as Windows-1251; the first save over it keeps "
                               "the old file as \"input.trv.bak\""))
        << Said(doc.GetOpenWarning());
}

TEST_F(DocFileTest, OnlyTheFirstSaveOverADamagedFileKeepsTheOldOneAsBackup) {
    // Cut at 3000 bytes, the travel loses its closing tags, which is enough for an open with
    // losses.
    const std::string damaged = ReadBytes(FixturePath()).substr(0, 3000);
    const auto path = PathIn("input.trv");
    const auto backup = PathIn("input.trv.bak");
    CItinerixDoc doc(nullptr, &m_prompts);
    ASSERT_TRUE(OpenText(doc, damaged));
    doc.SetEditMode(true);
    // Saving elsewhere leaves the damaged file alone, so it needs no backup yet.
    ASSERT_TRUE(doc.OnSaveDocument(PathIn("elsewhere.trv").string()));
    // A backup belongs to the damaged file and not to the save as such, so a new file gets none.
    // This save must not use up the backup either: the next one, over the damaged file, still has
    // to make it.
    EXPECT_FALSE(std::filesystem::exists(PathIn("elsewhere.trv.bak")));
    EXPECT_FALSE(std::filesystem::exists(backup));

    ASSERT_TRUE(doc.OnSaveDocument(path.string()));
    // The backup holds the old bytes exactly, including what could not be read and is therefore
    // missing from the new file.
    EXPECT_EQ(ReadBytes(backup), damaged);
    EXPECT_EQ(ReadBytes(path), doc.BuildFileText());
    // Removed so that a second backup would be noticed. It would also do harm: a backup made now
    // would put the already reduced travel in place of the original bytes.
    std::filesystem::remove(backup);
    ASSERT_TRUE(doc.OnSaveDocument(path.string()));
    EXPECT_FALSE(std::filesystem::exists(backup)) << "the file saved first is no longer damaged";

    // An intact file never gets a backup.
    CItinerixDoc intact(nullptr, &m_prompts);
    // The path now holds the complete travel written by the save above, so a fresh document finds
    // it intact.
    ASSERT_TRUE(intact.OnOpenDocument(path.string()));
    intact.SetEditMode(true);
    ASSERT_TRUE(intact.OnSaveDocument(path.string()));
    EXPECT_FALSE(std::filesystem::exists(backup));
}

// Bytes that are no travel, and why opening them is refused.
struct ForeignCase {
    const char* what;
    // A std::string and not a C string, since several cases have NUL bytes inside.
    std::string bytes;
    // The full text of GetOpenError, which also shows which check refused the bytes.
    std::string reason;
};

// A file that is no travel is refused with the reason, shows nothing and stays as it was:
// opened as an empty travel, its first save would have replaced it.
TEST_F(DocFileTest, FilesThatAreNoTravelAreRefusedWithTheReason) {
    const std::string travel = ReadBytes(FixturePath());
    // The part before the author: the header and the start tag of ROOT. In the fixture the author
    // comes ahead of TRAVEL, so this prefix closed by hand gives a ROOT that holds no TRAVEL.
    const std::string root = travel.substr(0, travel.find("\t<AUTHOR"));
    const std::string notAText = ": it is not text, or it is text in UTF-16 or UTF-32, and not a travel file.";
    // Widens each character by a zero byte in front or behind, which is right for ASCII only; the
    // first 200 bytes of the fixture, all header, meet that. The braces matter: they make a string
    // of these two characters, where parentheses would take the first as a count.
    const auto utf16 = [](std::string_view ascii, bool bigEndian) {
        std::string bytes;
        for (const char c : ascii) bytes += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
        return bytes;
    };
    // The order of checks shows in the reasons. The mark of UTF-32, FF FE 00 00, begins with that
    // of UTF-16, FF FE, so the longer has to be tried first. Byte positions count from 0: in
    // UTF-16 without a mark "<" is byte 0 and its NUL byte 1, and a PNG has 8 bytes of signature
    // before its first NUL. Tags inside comments or inside a foreign first element do not make a
    // travel.
    const ForeignCase cases[] = {
        {"a README", "# Itinerix\n\nA desktop editor for travel descriptions.\n\n    make && ./run\n",
         "The file holds no XML element: it is not a travel file."},
        {"another XML", "<?xml version=\"1.0\"?>\n<!-- <ROOT> -->\n<svg width=\"10\"><TRAVEL></TRAVEL></svg>",
         "The file's first element is <svg>, not <ROOT>: it is not a travel file."},
        {"a travel's own elements without their travel", "<AUTHOR first_name=\"Ива\"></AUTHOR> whatever",
         "The file's first element is <AUTHOR>, not <ROOT>: it is not a travel file."},
        {"a travel cut before its ROOT", travel.substr(0, travel.find("<ROOT")),
         "The file holds no XML element: it is not a travel file."},
        {"a travel cut inside its ROOT's name", travel.substr(0, travel.find("<ROOT") + 3),
         "The file's first element is <RO>, not <ROOT>: it is not a travel file."},
        {"a ROOT without TRAVEL", root + "\t<AUTHOR></AUTHOR>\r\n</ROOT>",
         "The file's <ROOT> holds no <TRAVEL>: it is not a travel file."},
        {"a ROOTS element", "<ROOTS><TRAVEL></TRAVEL></ROOTS>",
         "The file's first element is <ROOTS>, not <ROOT>: it is not a travel file."},
        {"UTF-16, little end first", "\xFF\xFE" + utf16(travel.substr(0, 200), false),
         "The file begins with the byte-order mark of UTF-16: it is not a travel file, which is text in UTF-8 or "
         "Windows-1251."},
        {"UTF-16, big end first", "\xFE\xFF" + utf16(travel.substr(0, 200), true),
         "The file begins with the byte-order mark of UTF-16: it is not a travel file, which is text in UTF-8 or "
         "Windows-1251."},
        {"UTF-32", std::string("\xFF\xFE\0\0<\0\0\0", 8),
         "The file begins with the byte-order mark of UTF-32: it is not a travel file, which is text in UTF-8 or "
         "Windows-1251."},
        {"UTF-16 without a mark", utf16(travel.substr(0, 200), false),
         "The file holds a NUL byte (at byte 1)" + notAText},
        {"a NUL byte in a name", std::string(travel).replace(travel.find("Иван\""), 4, std::string("Ив\0", 5)),
         "The file holds a NUL byte (at byte " + std::to_string(travel.find("Иван\"") + 4) + ")" + notAText},
        {"a PNG image", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16),
         "The file holds a NUL byte (at byte 8)" + notAText},
    };
    for (const ForeignCase& c : cases) {
        CItinerixDoc doc(nullptr, &m_prompts);
        EXPECT_FALSE(OpenText(doc, c.bytes)) << c.what;
        EXPECT_EQ(Said(doc.GetOpenError()), c.reason) << c.what;
        // The refused file must still hold its bytes exactly, whatever they are.
        EXPECT_EQ(ReadBytes(PathIn("input.trv")), c.bytes) << c.what;
    }
    EXPECT_TRUE(m_prompts.messages.empty());
    // The cases all reuse "input.trv", so one entry means that no backup or temporary was made for
    // any of them.
    EXPECT_EQ(EntriesIn(m_dir), 1u) << "nothing written beside them";

    // What a travel may have in front of its ROOT, and a travel written by hand without one.
    for (const std::string& accepted :
         {"\xEF\xBB\xBF" + travel, "<!-- <svg> --><?pi <x>?><!DOCTYPE ROOT>\r\n" + travel.substr(travel.find("<ROOT")),
          std::string("<TRAVEL dateSeen=\"2003-08-01\"></TRAVEL>")}) {
        // The accepted texts have a UTF-8 mark, or a comment, an instruction and a DOCTYPE in
        // front of ROOT, or no ROOT at all. The "<svg>" and "<x>" within the comment and the
        // instruction must be skipped, or they would be taken for the first element.
        CItinerixDoc doc(nullptr, &m_prompts);
        EXPECT_TRUE(OpenText(doc, accepted)) << Said(doc.GetOpenError());
    }
}

TEST_F(DocFileTest, AFileLargerThanTheLimitIsRefusedBeforeItIsRead) {
    const std::string travel = ReadBytes(FixturePath());
    CItinerixDoc small(nullptr, &m_prompts);
    // One byte under the file's size is refused and the exact size below is accepted, so the limit
    // itself is still allowed.
    small.SetOpenSizeLimit(travel.size() - 1);
    EXPECT_FALSE(OpenText(small, travel));
    // A limit that is no whole number of megabytes is told in bytes; the one of 1024 MB further
    // down is told in megabytes.
    EXPECT_EQ(Said(small.GetOpenError()),
              "The file is larger than " + std::to_string(travel.size() - 1) +
                  " bytes, the most a travel file may have (the setting \"Open/limit MB\").");
    CItinerixDoc fits(nullptr, &m_prompts);
    fits.SetOpenSizeLimit(travel.size());
    EXPECT_TRUE(OpenText(fits, travel));

    // Two gigabytes that take no room on the disk: refused by their size, never read.
    const auto sparse = PathIn("sparse.trv");
    WriteBytes(sparse, travel);
    // Growing a file this way fills it with zeros. Had they been read, the reason would tell of a
    // NUL byte, so the reason about the size proves the order of the checks. The wide type is
    // needed because 2 << 30 is 2147483648, one more than a 32-bit int holds.
    std::filesystem::resize_file(sparse, std::uintmax_t{2} << 30);
    CItinerixDoc huge(nullptr, &m_prompts);
    EXPECT_FALSE(huge.OnOpenDocument(sparse.string()));
    EXPECT_EQ(Said(huge.GetOpenError()),
              "The file is larger than 1024 MB, the most a travel file may have (the setting \"Open/limit MB\").");
    EXPECT_TRUE(m_prompts.messages.empty());
}

TEST_F(DocFileTest, TheSizeLimitIsTakenFromTheSettingsInMegabytes) {
    // Sends the user's settings into the test folder, so that the real ones are neither read nor
    // changed. It has to come before the QSettings object, as Qt does not apply a new path to
    // objects that exist already.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.path());
    QSettings settings(QStringLiteral("Itinerix"), QStringLiteral("Itinerix"));
    // An invalid QVariant stands for a missing key. "0.5" gives half of 1048576 bytes, 524288 or 1
    // << 19, and 3 gives 3145728; a text that is no number, a negative number and zero all fall
    // back to the default instead of refusing every file.
    const std::pair<QVariant, std::uint64_t> cases[] = {
        {QVariant(), kDefaultOpenSizeLimit},       {QVariant("0.5"), 1u << 19},
        {QVariant(3), 3u << 20},                   {QVariant("many"), kDefaultOpenSizeLimit},
        {QVariant(-1), kDefaultOpenSizeLimit},     {QVariant(0), kDefaultOpenSizeLimit},
    };
    for (const auto& [value, limit] : cases) {
        if (value.isValid()) {
            settings.setValue("Open/limit MB", value);
        } else {
            // Storing an invalid value is not the same as having no key, so the key itself is
            // removed.
            settings.remove("Open/limit MB");
        }
        // Writes the change out before the limit is read, whichever QSettings object reads it.
        settings.sync();
        EXPECT_EQ(OpenSizeLimitSetting(), limit) << value.toString().toStdString();
    }
}

TEST_F(DocFileTest, ByteOrderMarkAndForeignCharactersAreHandled) {
    // Holds characters that Windows-1251 lacks next to two malformed places: \xC3 followed by "(",
    // which is no continuation byte, and \xE2\x82, a three-byte character without its third byte.
    // They do not make the reader take the whole file for Windows-1251.
    const std::string travel =
        "<TRAVEL dateSeen=\"2003-08-01\"> <MAP mapId=\"1\" mapName=\"北京 и Ярославль\"> "
        "<PLACE placeId=\"1\" placeName=\"bad \xC3\x28 byte \xE2\x82\"> </PLACE></MAP></TRAVEL>";
    CItinerixDoc doc(nullptr, &m_prompts);
    ASSERT_TRUE(OpenText(doc, "\xEF\xBB\xBF" + travel));
    ASSERT_EQ(doc.GetSheets().size(), 1u);
    const CMapSheet& sheet = *doc.GetSheets().front();
    // Characters outside Windows-1251 are kept; malformed bytes become U+FFFD.
    EXPECT_EQ(sheet.GetMapName(), "北京 и Ярославль");
    // The lone \xC3 becomes one U+FFFD and the "(" after it is kept. The two bytes \xE2\x82
    // together become a single U+FFFD, not one each.
    EXPECT_EQ(sheet.GetPlaces()[0]->GetName(), "bad \xEF\xBF\xBD( byte \xEF\xBF\xBD");

    doc.SetEditMode(true);
    const auto saved = PathIn("saved.trv");
    ASSERT_TRUE(doc.OnSaveDocument(saved.string()));
    const std::string bytes = ReadBytes(saved);
    // The mark in front of the opened file is dropped on saving, so the XML declaration comes
    // first.
    EXPECT_EQ(bytes.substr(0, 5), "<?xml") << "no byte-order mark is written";
    EXPECT_NE(bytes.find("mapName=\"北京 и Ярославль\""), std::string::npos);
}

TEST_F(DocFileTest, SavingInViewModeIsRefusedAndWritesNothing) {
    const auto target = PathIn("kept.trv");
    WriteBytes(target, "old contents");
    CItinerixDoc doc(nullptr, &m_prompts);
    // SetEditMode is not called, and a new document is then in view mode, where the two saves
    // below must fail before touching the disk.
    doc.OnNewDocument();
    EXPECT_FALSE(doc.OnSaveDocument(target.string()));
    EXPECT_FALSE(doc.OnSaveDocument(PathIn("new.trv").string()));
    EXPECT_EQ(ReadBytes(target), "old contents");
    EXPECT_FALSE(std::filesystem::exists(PathIn("new.trv")));
    // One message for each refused save, for the existing file as well as for the new one.
    ASSERT_EQ(m_prompts.messages.size(), 2u);
    EXPECT_EQ(m_prompts.messages[0].code, MsgCode::SaveInViewMode);
    // The refusal concerns the mode and not the file, so no path goes with the message, unlike
    // SaveFailed.
    EXPECT_TRUE(m_prompts.messages[0].args.empty());
    EXPECT_EQ(m_prompts.messages[0].buttons, MsgButtons::Ok);
    EXPECT_EQ(m_prompts.messages[0].icon, MsgIcon::Warning);
}

TEST_F(DocFileTest, SuccessfulSaveReplacesTheFileLeavesNoTemporaryAndClearsTheModifiedFlag) {
    const auto target = PathIn("travel.trv");
    WriteBytes(target, "old contents");
    CItinerixDoc doc(nullptr, &m_prompts);
    doc.OnNewDocument();
    doc.SetEditMode(true);
    // Marks the document as changed beforehand; otherwise the cleared flag after the save would
    // prove nothing.
    test_support::Touch(doc);
    ASSERT_TRUE(doc.OnSaveDocument(target.string()));
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(ReadBytes(target), doc.BuildFileText());
    // The target alone is left: the temporary was renamed or removed, and an ordinary old file
    // gets no backup.
    EXPECT_EQ(EntriesIn(m_dir), 1u);
}

TEST_F(DocFileTest, FailedSaveReportsTheFileAndKeepsTheOldOne) {
    // A folder that has the name of a travel, so the save fails on what the path is and not on its
    // spelling.
    const auto folderTarget = PathIn("a folder.trv");
    std::filesystem::create_directory(folderTarget);
    const std::string targets[] = {
        PathIn("missing folder/travel.trv").string(),
        folderTarget.string(),
    };
    for (const std::string& target : targets) {
        CScriptedPrompts prompts;
        CItinerixDoc doc(nullptr, &prompts);
        doc.OnNewDocument();
        doc.SetEditMode(true);
        test_support::Touch(doc);
        EXPECT_FALSE(doc.OnSaveDocument(target));
        // The flag may be cleared only after the file is in place, or the user could close the
        // travel and lose the changes.
        EXPECT_TRUE(doc.IsModified()) << target;
        ASSERT_EQ(prompts.messages.size(), 1u) << target;
        EXPECT_EQ(prompts.messages[0].code, MsgCode::SaveFailed) << target;
        EXPECT_EQ(prompts.messages[0].args, std::vector<std::string>{target});
        const std::string named = "Failed to save the document \"" + target + "\".\n";
        EXPECT_TRUE(prompts.messages[0].text.starts_with(named)) << prompts.messages[0].text;
        // The two targets fail for different reasons, so it is checked only that some text follows
        // the first line.
        EXPECT_GT(prompts.messages[0].text.size(), named.size()) << "the reason is given";
        EXPECT_EQ(prompts.messages[0].icon, MsgIcon::Error);
    }
    EXPECT_TRUE(std::filesystem::is_directory(folderTarget));
    // A save does not create the folders that its path lacks.
    EXPECT_FALSE(std::filesystem::exists(PathIn("missing folder")));
}

TEST_F(DocFileTest, FailedSaveIntoReadOnlyFolderKeepsTheOldFile) {
    // The superuser may write whatever the permission bits say, so the save would succeed and the
    // test would fail without cause.
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
    const auto folder = PathIn("read-only");
    std::filesystem::create_directory(folder);
    const auto target = folder / "travel.trv";
    WriteBytes(target, "old contents");
    // Without the write bit no new file can be created in the folder, although the target itself
    // stays writable. Reading and searching remain allowed, so the target can still be reached.
    std::filesystem::permissions(folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    CItinerixDoc doc(nullptr, &m_prompts);
    doc.OnNewDocument();
    doc.SetEditMode(true);
    EXPECT_FALSE(doc.OnSaveDocument(target.string()));
    // Given back before the checks, so that the temporary folder can be deleted even when one of
    // them fails.
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    EXPECT_EQ(ReadBytes(target), "old contents");
    ASSERT_EQ(m_prompts.messages.size(), 1u);
    EXPECT_EQ(m_prompts.messages[0].icon, MsgIcon::Error);
}

TEST_F(DocFileTest, AWriteThatFailsMidwayIsReportedWithTheSystemsReasonAndLeavesNoTemporary) {
    const auto target = PathIn("travel.trv");
    WriteBytes(target, "old contents");
    CItinerixDoc doc(nullptr, &m_prompts);
    doc.OnNewDocument();
    doc.SetEditMode(true);
    CTravelData travel = doc.GetTravelData();
    // 300000 bytes are well over the limit of 65536 set below, so the write starts normally and
    // then fails. Changing the travel also sets the modified flag that is checked afterwards.
    travel.m_description = std::string(300000, 'x');
    doc.SetTravelData(travel);

    // A file-size limit makes the write fail part way, as a full disk does.
    rlimit previous{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    rlimit small = previous;
    // Only the soft limit is lowered; the hard one stays, so the process may raise the soft limit
    // again without special rights.
    small.rlim_cur = 65536;
    // By default this signal ends the process when a write crosses the limit. Ignored, it lets the
    // write fail with EFBIG, which the save can report. It has to be ignored before the limit
    // takes effect.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool saved = doc.OnSaveDocument(target.string());
    // The limit holds for any file this process writes, so it is lifted right after the save, and
    // before the signal gets its former handler back.
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(saved);
    EXPECT_TRUE(doc.IsModified());
    // The old contents survive because the new text goes to a temporary first and takes the
    // target's name only when complete.
    EXPECT_EQ(ReadBytes(target), "old contents");
    EXPECT_EQ(EntriesIn(m_dir), 1u) << "no temporary is left";
    ASSERT_EQ(m_prompts.messages.size(), 1u);
    EXPECT_EQ(m_prompts.messages[0].code, MsgCode::SaveFailed);
    EXPECT_EQ(m_prompts.messages[0].args, std::vector<std::string>{target.string()});
    EXPECT_EQ(m_prompts.messages[0].text,
              "Failed to save the document \"" + target.string() + "\".\n" + std::strerror(EFBIG));
}

TEST_F(DocFileTest, SaveRemovesTheTemporaryOfAKilledSaveAndKeepsALinkAndThePermissions) {
    const auto target = PathIn("travel.trv");
    WriteBytes(target, "old contents");
    // Narrower than what a new file usually gets, so the check at the end shows that the old
    // file's permissions were carried over to its replacement.
    std::filesystem::permissions(target, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    const auto link = PathIn("link.trv");
    std::filesystem::create_symlink(target, link);
    // What a save killed after writing its temporary, before renaming it, leaves behind.
    WriteBytes(SaveTemporaryPath(target.string()), "half a travel");

    CItinerixDoc doc(nullptr, &m_prompts);
    doc.OnNewDocument();
    doc.SetEditMode(true);
    // The save is given the link, while the leftover lies beside the file it points to. The
    // temporary's name has to come from the real file, or the leftover would stay and the rename
    // would replace the link.
    ASSERT_TRUE(doc.OnSaveDocument(link.string()));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ReadBytes(target), doc.BuildFileText());
    EXPECT_FALSE(std::filesystem::exists(SaveTemporaryPath(target.string())));
    // The file and the link to it; the leftover is gone and no second temporary took its place.
    EXPECT_EQ(EntriesIn(m_dir), 2u);
    EXPECT_EQ(std::filesystem::status(target).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_TRUE(m_prompts.messages.empty());
}

// Renaming a new file over the target would succeed for each of these, and replace what the
// user meant to keep, or what is not a file at all.
TEST_F(DocFileTest, SavingOverAReadOnlyFileOrWhatIsNoRegularFileIsRefusedWithTheReason) {
    struct Target {
        const char* what;
        // Creates the target at the given path. A case may need further files, such as the one a
        // link points to.
        std::function<void(const std::filesystem::path&)> make;
        std::string reason;
    };
    const Target targets[] = {
        {"a read-only file",
         [](const std::filesystem::path& path) {
             WriteBytes(path, "keep me");
             // The folder stays writable, so renaming over this file would work in spite of its
             // permissions; the save has to look at the file itself.
             std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
         },
         "The file is read-only."},
        {"a FIFO", [](const std::filesystem::path& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); },
         "Not a regular file"},
        {"a link to no file",
         [](const std::filesystem::path& path) { std::filesystem::create_symlink(path.string() + ".gone", path); },
         "The name is a symbolic link to a file that does not exist."},
        {"a link to a read-only file",
         [this](const std::filesystem::path& path) {
             // PathIn belongs to the test's object, hence the captured this. The file behind the
             // link has a fixed name so that its contents can be checked at the end.
             const auto real = PathIn("real.trv");
             WriteBytes(real, "keep me");
             std::filesystem::permissions(real, std::filesystem::perms::owner_read);
             std::filesystem::create_symlink(real, path);
         },
         "The file is read-only."},
        {"a folder", [](const std::filesystem::path& path) { std::filesystem::create_directory(path); },
         std::strerror(EISDIR)},
    };
    int n = 0;
    for (const Target& target : targets) {
        // The numbers follow the order of the table: the read-only file is "target1.trv", the name
        // that the last checks use, so it has to stay first.
        const auto path = PathIn(("target" + std::to_string(++n) + ".trv").c_str());
        target.make(path);
        // symlink_status looks at the link itself. Following it would report a link to no file as
        // not found and could not show whether a link was replaced by a regular file.
        const auto before = std::filesystem::symlink_status(path).type();
        CScriptedPrompts prompts;
        CItinerixDoc doc(nullptr, &prompts);
        doc.OnNewDocument();
        doc.SetEditMode(true);
        EXPECT_FALSE(doc.OnSaveDocument(path.string())) << target.what;
        ASSERT_EQ(prompts.messages.size(), 1u) << target.what;
        EXPECT_EQ(prompts.messages[0].code, MsgCode::SaveFailed) << target.what;
        EXPECT_EQ(prompts.messages[0].args, std::vector<std::string>{path.string()}) << target.what;
        EXPECT_EQ(prompts.messages[0].text, "Failed to save the document \"" + path.string() + "\".\n" + target.reason)
            << target.what;
        EXPECT_EQ(std::filesystem::symlink_status(path).type(), before) << target.what;
        // The refusal comes before anything is written, or at least leaves nothing behind.
        EXPECT_FALSE(std::filesystem::exists(SaveTemporaryPath(path.string()))) << target.what;
    }
    EXPECT_EQ(ReadBytes(PathIn("target1.trv")), "keep me");
    EXPECT_EQ(ReadBytes(PathIn("real.trv")), "keep me");
}

// What a save killed before this program started left is removed when its travel opens;
// a newer one may be another editor's save under way, and stays.
TEST_F(DocFileTest, OpeningATravelRemovesTheTemporaryAnEarlierSaveLeft) {
    const auto path = PathIn("travel.trv");
    WriteBytes(path, ReadBytes(FixturePath()));
    const std::string temporary = SaveTemporaryPath(path.string());
    WriteBytes(temporary, "half a travel");
    // An hour back puts the leftover well before the start of this test program, which marks it as
    // abandoned.
    std::filesystem::last_write_time(temporary, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    const auto other = PathIn("other.trv");
    WriteBytes(other, ReadBytes(FixturePath()));
    // Written just now, so it has the right name but is too new to be removed.
    WriteBytes(SaveTemporaryPath(other.string()), "being written");
    // Made old as well, so that its age would allow removal and nothing but its name, which
    // belongs to another travel, protects it.
    WriteBytes(PathIn("third.trv.itx-tmp"), "another travel's");
    std::filesystem::last_write_time(PathIn("third.trv.itx-tmp"),
                                     std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));

    CItinerixDoc doc(nullptr, &m_prompts);
    ASSERT_TRUE(doc.OnOpenDocument(path.string()));
    EXPECT_FALSE(std::filesystem::exists(temporary));
    CItinerixDoc second(nullptr, &m_prompts);
    ASSERT_TRUE(second.OnOpenDocument(other.string()));
    EXPECT_EQ(ReadBytes(SaveTemporaryPath(other.string())), "being written");
    EXPECT_TRUE(std::filesystem::exists(PathIn("third.trv.itx-tmp"))) << "only the opened travel's own";
}

TEST_F(DocFileTest, WithoutPromptsRefusedAndFailedSavesAreQuiet) {
    // A null pointer for the prompts is allowed: the saves below still return their results, but
    // nobody is told.
    CItinerixDoc doc(nullptr, nullptr);
    doc.OnNewDocument();
    EXPECT_FALSE(doc.OnSaveDocument(PathIn("view.trv").string()));
    doc.SetEditMode(true);
    // With edit mode on, this one fails because the folder is missing, so both the refused and the
    // failed save pass through the code that would otherwise prompt.
    EXPECT_FALSE(doc.OnSaveDocument(PathIn("missing/travel.trv").string()));
    EXPECT_TRUE(doc.OnSaveDocument(PathIn("travel.trv").string()));
}

}  // namespace
