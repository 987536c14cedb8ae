#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include <QImage>
#include <QTemporaryDir>

#include "model/itinerix_doc.h"
#include "model/read_split.h"
#include "model_test_support.h"
#include "scripted_prompts.h"

namespace {

using model_test::CScriptedPrompts;

constexpr std::size_t kNever = std::numeric_limits<std::size_t>::max();

std::string Place(int id) {
    const std::string n = std::to_string(id);
    return "\r\n\t\t\t<PLACE  pictUrl=\"\" W=\"120\" serverPlaceId=\"0\" X=\"" + n + "0\" H=\"36\" Y=\"" + n +
           "\" dateSeen=\"2003-07-06\" placeType=\"1\" placeLevel=\"2\" placeName=\"Место " + n + "\" placeId=\"" + n +
           "\" z_order=\"0\"> <DESCRIPTION>о месте " + n + "</DESCRIPTION></PLACE>";
}

std::string Way(int id, int from, int to) {
    const std::string n = std::to_string(id);
    return "\r\n\t\t\t<WAY  wayId=\"" + n + "\" W=\"50\" X=\"" + n + "\" wayLevel=\"0\" H=\"20\" Y=\"" + n +
           "\" endPlaceId=\"" + std::to_string(to) + "\" wayMetric=\"0\" beginPlaceId=\"" + std::to_string(from) +
           "\" dateSeen=\"2003-07-06\" wayType=\"0\" serverWayId=\"0\" z_order=\"1\" wayLong=\"" + n +
           "\" wayName=\"Путь " + n + "\"> <DESCRIPTION>путь</DESCRIPTION></WAY>";
}

std::string Picture(int id, bool withFile) {
    const std::string n = std::to_string(id);
    const std::string file = withFile ? "fileUrl=\"view" + n + ".png\" " : "";
    return "\r\n\t\t\t<PICTURE  pictName=\"Снимок " + n + "\" W=\"64\" X=\"" + n + "\" H=\"48\" Y=\"5\" dateSeen=\"2003-07-07\" " +
           file + "z_order=\"2\"> <DESCRIPTION>снимок</DESCRIPTION></PICTURE>";
}

std::string Section(int way) {
    const std::string n = std::to_string(way);
    return "\r\n\t\t\t<SECTION  wayId=\"" + n + "\" dateStart=\"2003-07-08\" startId=\"" + n +
           "\" dateFinish=\"2003-07-09\" endId=\"" + std::to_string(way + 1) + "\"> <DESCRIPTION>отрезок " + n +
           "</DESCRIPTION></SECTION>";
}

// Sheets of a few dozen objects each, or `scale` times as many (the second without a name,
// so that it takes the first one's), and routes along their ways (the third without number
// and colour). In a scaled travel the pictures name image files "view<n>.png".
std::string Travel(int scale = 1) {
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<ROOT>\r\n\t<AUTHOR third_name=\"Иванов\" first_name=\"Иван\" "
        "age=\"30\" second_name=\"Иванович\" serverId=\"7\"></AUTHOR>\r\n\t<TRAVEL dateSeen=\"2003-07-05\" "
        "dateBegin=\"2003-07-05\" dateEnd=\"2003-07-19\"> \r\n\t\t<DESCRIPTION>Путешествие</DESCRIPTION>";
    int place = 1, way = 1, picture = 1;
    for (int sheet = 1; sheet <= 4; ++sheet) {
        text += "\r\n\t\t<MAP ";
        if (sheet != 2) text += "mapName=\"Лист " + std::to_string(sheet) + "\" ";
        text += "W=\"1000\" X=\"0\" H=\"800\" Y=\"0\" dateSeen=\"2003-07-06\" mapId=\"" + std::to_string(sheet) +
                "\" z_order=\"0\"> \r\n\t\t\t<DESCRIPTION>лист</DESCRIPTION>";
        const int first = place;
        for (int i = 0; i < 12 * sheet * scale; ++i) text += Place(place++);
        for (int i = first; i + 1 < place; ++i) text += Way(way++, i, i + 1);
        for (int i = 0; i < 3 * sheet * scale; ++i) text += Picture(picture++, scale > 1);
        text += "\r\n\t\t</MAP>\r\n";
    }
    for (int route = 1; route <= 4; ++route) {
        text += "\r\n\t\t<ROUTE dateStart=\"2003-07-08\" routeName=\"Маршрут " + std::to_string(route) +
                "\" dateFinish=\"2003-07-10\"";
        if (route != 3) text += " routeId=\"" + std::to_string(route) + "\" color=\"" + std::to_string(route * 1000) + "\"";
        text += "> \r\n\t\t\t<DESCRIPTION>маршрут</DESCRIPTION>";
        for (int w = route; w < way; w += 4) text += Section(w);
        text += "\r\n\t\t</ROUTE>\r\n";
    }
    return text + "\r\n\t</TRAVEL>\r\n</ROOT>";
}

// The text with `from`'s occurrence number `nth` (0 for the first) replaced by `to`.
std::function<std::string(std::string)> Replace(std::string from, std::string to, int nth = 0) {
    return [=](std::string text) {
        std::size_t at = text.find(from);
        for (int i = 0; i < nth && at != std::string::npos; ++i) at = text.find(from, at + 1);
        if (at == std::string::npos) ADD_FAILURE() << "no " << from << " number " << nth;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    };
}

struct CDamage {
    const char* what;
    std::function<std::string(std::string)> damage;
};

class SplitReadingTest : public ::testing::Test {
protected:
    struct COpened {
        std::string saved;
        std::string warning;
        std::size_t sheets = 0;
        std::size_t routes = 0;
        std::vector<std::pair<std::string, bool>> pictures;  // each one's file, and whether it has its image
    };

    COpened Open(std::string_view bytes, CReadSplit split) {
        const std::filesystem::path path = std::filesystem::path(m_dir.path().toStdString()) / "input.trv";
        {
            std::ofstream file(path, std::ios::binary);
            file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        }
        CScriptedPrompts prompts;
        CItinerixDoc doc(nullptr, &prompts);
        doc.SetReadSplit(split);
        EXPECT_TRUE(doc.OnOpenDocument(path.string()));
        COpened opened{doc.BuildFileText(), model_test::Said(doc.GetOpenWarning()), doc.GetSheets().size(),
                       doc.GetRoutes().size(), {}};
        for (const auto& sheet : doc.GetSheets()) {
            for (const auto& picture : sheet->GetPictures()) {
                if (picture) opened.pictures.emplace_back(picture->GetFileUrl(), picture->GetImage().HasImage());
            }
        }
        return opened;
    }

    // What ReadXml alone reads from the text, linked: opening finds the tags through an
    // index of them, ReadXml by passing over the bytes.
    static std::string ReadWithoutIndex(const std::string& text) {
        CScriptedPrompts prompts;
        CItinerixDoc doc(nullptr, &prompts);
        doc.ReadXml(CAttributeMap(), text);
        doc.LinkAfterLoad();
        return doc.BuildFileText();
    }

    // Read in pieces of every size from a byte to more than a list, the document comes out
    // as it does read in one piece a list on one thread, and as ReadXml reads it.
    COpened ExpectSameEverySplit(const std::string& text, const char* what) {
        COpened whole = Open(text, {kNever, kNever});
        EXPECT_EQ(whole.saved, ReadWithoutIndex(text)) << what;
        for (const std::size_t pieceBytes : {std::size_t{1}, std::size_t{7}, std::size_t{64}, std::size_t{333},
                                             std::size_t{1500}, std::size_t{100000}}) {
            const COpened split = Open(text, {pieceBytes, 0});
            EXPECT_EQ(split.saved, whole.saved) << what << ", pieces of " << pieceBytes;
            EXPECT_EQ(split.warning, whole.warning) << what << ", pieces of " << pieceBytes;
        }
        return whole;
    }

    QTemporaryDir m_dir;
};

TEST_F(SplitReadingTest, AnIntactTravelReadsTheSameInPiecesAsWhole) {
    const std::string text = Travel();
    const COpened whole = Open(text, {kNever, kNever});
    // The travel is what it seems: every element read, the unnamed sheet named after the
    // first, the unnumbered route numbered and coloured after the second. Those two lack
    // attributes a saved file has, and are told as read incompletely.
    EXPECT_EQ(whole.warning,
              "2 elements (sheet \"Лист 1\", route \"Маршрут 3\") were read incompletely: an attribute or the "
              "description is missing or damaged, or a value is not a number or a date where one belongs; the first "
              "save over it keeps the old file as \"input.trv.bak\"");
    EXPECT_EQ(whole.sheets, 4u);
    EXPECT_EQ(whole.routes, 4u);
    EXPECT_EQ(whole.saved.find("mapName=\"Лист 2\""), std::string::npos);
    EXPECT_NE(whole.saved.find("routeId=\"2\" color=\"2000\"> \r\n\t\t\t<DESCRIPTION>маршрут</DESCRIPTION>"
                               "\r\n\t\t\t<SECTION  wayId=\"2\""),
              std::string::npos);
    EXPECT_NE(whole.saved.find("routeName=\"Маршрут 3\" dateFinish=\"2003-07-10\" routeId=\"2\" color=\"2000\""),
              std::string::npos);
    ExpectSameEverySplit(text, "intact");
}

TEST_F(SplitReadingTest, DamagedTravelsReadTheSameInPiecesAsWhole) {
    const CDamage damages[] = {
        {"a place's end tag broken in the middle of a list", Replace("</PLACE>", "</PLAC>", 20)},
        {"an attribute without quotes ends a list of ways", Replace("wayLevel=\"0\"", "wayLevel=0", 30)},
        {"an attribute without quotes ends a list of sections", Replace("startId=\"", "startId=", 5)},
        {"a stray end tag before a place", Replace("<PLACE  ", "</PLACE><PLACE  ", 15)},
        {"two stray end tags in a row before a way", Replace("<WAY  ", "</WAY> </WAY><WAY  ", 40)},
        {"an empty-element tag among the pictures", Replace("<PICTURE  ", "<PICTURE X=\"9\"/><PICTURE  ", 4)},
        {"a longer name that begins with the tag's", Replace("<PLACE  ", "<PLACEMENT placeId=\"77\"> x </PLACEMENT>"
                                                                      "<PLACE  ", 30)},
        {"a place inside a place", Replace("<DESCRIPTION>о месте 12", "<PLACE placeId=\"99\">inner</PLACE>", 0)},
        {"the last sheet without its end tag", Replace("</MAP>", "</MAPS>", 3)},
        {"a sheet without a number, which takes no objects",
         Replace("mapId=\"1\" ", "", 0)},
        {"a sheet without a number after one with it, which takes the earlier one's",
         Replace("mapId=\"3\" ", "", 0)},
        {"a route's end tag lost, so that its content runs on", Replace("</ROUTE>", "", 1)},
        {"a section start tag broken", Replace("<SECTION  ", "<SECTON  ", 2)},
        {"a place's \"<\" lost, so that the next place is read twice", Replace("<PLACE  ", "PLACE  ", 15)},
        {"a section's \"<\" lost, so that the next section is read twice", Replace("<SECTION  ", "SECTION  ", 3)},
        {"a way's number not a number", Replace("wayId=\"", "wayId=\"x", 12)},
        {"a stray map end tag before the first sheet", Replace("<MAP ", "</MAP><MAP ", 0)},
        {"the text cut in the third sheet", [](std::string text) { return text.substr(0, text.find("<WAY", text.find("mapId=\"3\""))); }},
    };
    const std::string intact = Open(Travel(), {kNever, kNever}).saved;
    for (const CDamage& damage : damages) {
        // Each damage changes what is read, or it would show nothing.
        EXPECT_NE(ExpectSameEverySplit(damage.damage(Travel()), damage.what).saved, intact) << damage.what;
    }
}

// A travel of a few megabytes is read from its file, scanned, counted and read on all
// cores, its pictures looked up there while it is linked: all of it gives what one thread
// gives, damage and the images found beside it included.
TEST_F(SplitReadingTest, ALargeTravelOpenedOnAllCoresIsTheOneOpenedOnOne) {
    const std::string text = Replace("</PLACE>", "</PLAC>", 2000)(Travel(40));
    ASSERT_GT(text.size(), std::size_t{3} << 20);
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    for (int n = 1; n < 1200; n += 3) ASSERT_TRUE(image.save(m_dir.filePath(QString("view%1.png").arg(n))));

    const COpened one = Open(text, {kNever, kNever});
    const COpened all = Open(text, {0, 0});
    EXPECT_NE(one.warning.find("1 of 4800 places"), std::string::npos) << one.warning;
    EXPECT_EQ(all.warning, one.warning);
    EXPECT_EQ(all.saved, one.saved);
    ASSERT_EQ(one.pictures.size(), 1200u);
    EXPECT_EQ(all.pictures, one.pictures);
    EXPECT_EQ(std::count_if(one.pictures.begin(), one.pictures.end(), [](const auto& p) { return p.second; }), 400);
    EXPECT_EQ(one.pictures[0].first, m_dir.filePath("view1.png").toStdString());
    EXPECT_EQ(one.pictures[1].first, "view2.png");
}

TEST_F(SplitReadingTest, StrayTagsAnywhereReadTheSameInPiecesAsWhole) {
    // Each fragment put in at many places, some inside a tag, most between elements.
    const std::string fragments[] = {"</PLACE>", "<WAY ", "</SECTION>", "<PICTURE a='1' b=2>", "</WAY></WAY>"};
    const std::string text = Travel();
    for (const std::string& fragment : fragments) {
        for (std::size_t at = 301; at < text.size(); at += 977) {
            std::string damaged = text;
            damaged.insert(at, fragment);
            const COpened whole = Open(damaged, {kNever, kNever});
            // A fragment that cuts a character in two makes the text one that opening mends first.
            if ((static_cast<unsigned char>(text[at]) & 0xC0) != 0x80) {
                EXPECT_EQ(whole.saved, ReadWithoutIndex(damaged)) << fragment << " at " << at;
            }
            for (const std::size_t pieceBytes : {std::size_t{50}, std::size_t{700}}) {
                const COpened split = Open(damaged, {pieceBytes, 0});
                EXPECT_EQ(split.saved, whole.saved) << fragment << " at " << at << ", pieces of " << pieceBytes;
                EXPECT_EQ(split.warning, whole.warning) << fragment << " at " << at << ", pieces of " << pieceBytes;
            }
        }
    }
}

}  // namespace
