// Random travels, written out as the program writes travels, read back to the very same
// text, and saved, opened and saved again to the same bytes and the same data.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <QProcess>
#include <QTemporaryDir>

#include "model/itinerix_doc.h"
#include "model_test_support.h"
#include "tests/support/link_check.h"
#include "tests/support/travel_text.h"
#include "xml/xml_object.h"

namespace {

// The text WriteXml gives for a travel of random values, laid out as the program lays out
// what it writes: attributes in the attribute map's order, texts protected, numbers and
// dates in the file's forms. Ways are stored on the sheet of one of their ends, as the join
// gesture leaves them; some have an end the file numbers cannot link, and some sections
// name no way or a way that is not there.
class CRandomTravel {
public:
    // The seed fixes every value that follows, so a failing seed can be run again by itself. The
    // standard leaves the distributions to the library, so another library may turn the same seed
    // into a different travel.
    explicit CRandomTravel(unsigned seed) : m_rng(seed) {}

    // Meant to be called once per object: the way numbers live in members, so a second call would
    // carry on from the first and let sections name ways of the earlier text.
    std::string Text() {
        std::string text;
        AppendElement(text, "\r\n\t<AUTHOR",
                      Attributes({{"serverId", Int()},
                                  {"first_name", UserText()},
                                  {"second_name", UserText()},
                                  {"third_name", UserText()},
                                  {"age", Number(Between(-5, 120))}}),
                      ">", "", "</AUTHOR>");
        text += "\r\n\t<TRAVEL";
        for (const char* date : {"dateSeen", "dateBegin", "dateEnd"}) text += travel_text::Attribute(date, Date());
        text += "> \r\n\t\t" + travel_text::Description(UserText());

        // The places of all sheets are numbered before any sheet is written, because a way may
        // lead to a place on a later sheet. Numbers rise across sheets with gaps of up to two, for
        // example 1, 3, 6 on one and 7, 10 on the next, so none repeats.
        std::vector<std::vector<std::int32_t>> places(static_cast<std::size_t>(Between(0, 3)));
        std::int32_t nextPlace = 1;
        for (auto& sheet : places) {
            for (int i = Between(0, 6); i > 0; --i) {
                sheet.push_back(nextPlace);
                nextPlace += Between(1, 3);
            }
        }
        std::vector<std::int32_t> all;
        for (const auto& sheet : places) all.insert(all.end(), sheet.begin(), sheet.end());
        // Sheets come before routes because writing them fills m_ways, from which the routes pick
        // the ways their sections name.
        for (const auto& sheet : places) AppendSheet(text, sheet, all);
        for (int r = Between(0, 3); r > 0; --r) AppendRoute(text);
        return text + "\r\n\t</TRAVEL>";
    }

private:
    using Pairs = std::initializer_list<std::pair<const char*, std::string>>;

    // The map decides the order in which attributes are written, so the order of the pairs does
    // not show in the text. It does decide the order of the random draws, since a braced list is
    // evaluated from left to right.
    static CAttributeMap Attributes(Pairs pairs) {
        CAttributeMap attributes;
        for (const auto& [key, value] : pairs) attributes.SetAt(key, value);
        return attributes;
    }
    // The six attributes every element on a sheet carries, and its own.
    CAttributeMap Geometry(Pairs own) {
        // Widths and heights may be negative, which puts the right or bottom edge before the left
        // or top one; such rectangles must survive the trip too.
        CAttributeMap attributes = Attributes({{"dateSeen", Date()},
                                               {"X", Number(Between(-100000, 100000))},
                                               {"Y", Number(Between(-100000, 100000))},
                                               {"W", Number(Between(-500, 2000))},
                                               {"H", Number(Between(-500, 2000))},
                                               {"z_order", Number(Between(-10, 10))}});
        for (const auto& [key, value] : own) attributes.SetAt(key, value);
        return attributes;
    }
    // Writes one element whose content is just a description. The attributes are already drawn
    // when this runs, so the description takes the next random values.
    void AppendChild(std::string& inner, const char* opening, const CAttributeMap& attributes, const char* closing) {
        AppendElement(inner, opening, attributes, "> ", travel_text::Description(UserText()), closing);
    }

    // The content is built in a string of its own and added after the start tag. Within it the
    // order is description, places, ways, pictures, which is the order the comparison with the
    // written text relies on.
    void AppendSheet(std::string& text, const std::vector<std::int32_t>& places, const std::vector<std::int32_t>& all) {
        std::string inner = "\r\n\t\t\t" + travel_text::Description(UserText());
        for (const std::int32_t id : places) {
            AppendChild(inner, "\r\n\t\t\t<PLACE ",
                        Geometry({{"placeId", Number(id)},
                                  {"placeName", UserText()},
                                  {"pictUrl", UserText()},
                                  {"serverPlaceId", Int()},
                                  {"placeType", Number(Between(-1, 5))},
                                  {"placeLevel", Number(Between(-1, 5))}}),
                        "</PLACE>");
        }
        // A sheet without places gets no ways, since each way needs one end here and Index cannot
        // choose from an empty list.
        for (int i = places.empty() ? 0 : Between(0, 5); i > 0; --i) {
            const std::int32_t here = places[Index(places.size())];
            // Drawn from all sheets, this one included, so it may be the same place as here; the
            // next test catches that.
            const std::int32_t other = all[Index(all.size())];
            std::int32_t begin = here;
            std::int32_t end = other;
            // A way from a place to itself is turned into one with an unlinked end, and so is
            // about one in six of the others. Place numbers stay below 100, with at most 18 places
            // in steps of at most 3, so 900000 and up never match one.
            if (other == here || Between(0, 5) == 0) {
                end = 900000 + Between(0, 99);
            } else if (Between(0, 1) == 0) {
                // Half of the linked ways are turned round, so the sheet holds the end place and
                // not the beginning. With here 4 and other 9 the way runs from 4 to 9 or from 9 to
                // 4.
                std::swap(begin, end);
            }
            m_ways.push_back(m_nextWay);
            // The length is a whole number of quarters, from -100 to 100000. Quarters are exact in
            // binary, so 401 / 4.0 is exactly 100.25 and no rounding is mixed into the comparison.
            AppendChild(inner, "\r\n\t\t\t<WAY ",
                        Geometry({{"wayId", Number(m_nextWay)},
                                  {"wayName", UserText()},
                                  {"beginPlaceId", Number(begin)},
                                  {"endPlaceId", Number(end)},
                                  {"serverWayId", Int()},
                                  {"wayType", Number(Between(-1, 5))},
                                  {"wayLevel", Number(Between(-1, 5))},
                                  {"wayLong", FormatReal(Between(-400, 400000) / 4.0)},
                                  {"wayMetric", Number(Between(-1, 5))}}),
                        "</WAY>");
            // Gaps between way numbers keep a number from matching the way's position in the list.
            m_nextWay += Between(1, 2);
        }
        for (int i = Between(0, 3); i > 0; --i) {
            CAttributeMap attributes = Geometry({{"pictName", UserText()}});
            const std::string file = Pick({"", "lavra.png", "фото 1.jpg", "a&b'.png", "no such image.png"});
            // Set only when there is a name, because a picture without one is written with no
            // fileUrl and the text would otherwise differ. None of the names has a path separator,
            // as writing keeps only the part after the last one.
            if (!file.empty()) attributes.SetAt("fileUrl", file);
            AppendChild(inner, "\r\n\t\t\t<PICTURE ", attributes, "</PICTURE>");
        }
        AppendStartTag(text, "\r\n\t\t<MAP",
                       Geometry({{"mapId", Number(Between(1, 50))}, {"mapName", UserText()}}), "> ");
        text += inner + "\r\n\t\t</MAP>\r\n";
    }

    // Follows the same plan as a sheet: description and sections first into their own string, then
    // the start tag and that string.
    void AppendRoute(std::string& text) {
        std::string inner = "\r\n\t\t\t" + travel_text::Description(UserText());
        for (int i = Between(0, 4); i > 0; --i) {
            // Starts with a number that links to nothing, either 0 or 50000 and up. Way numbers
            // stay below 50, with at most 15 ways in steps of at most 2, so the high ones cannot
            // match.
            std::int32_t way = Between(0, 1) == 0 ? 0 : 50000 + Between(0, 99);
            // Three sections in four take a real way when there is one. The same way may be picked
            // more than once, also by different routes.
            if (!m_ways.empty() && Between(0, 3) != 0) way = m_ways[Index(m_ways.size())];
            AppendChild(inner, "\r\n\t\t\t<SECTION ",
                        Attributes({{"startId", Int()},
                                    {"endId", Int()},
                                    {"wayId", Number(way)},
                                    {"dateStart", Date()},
                                    {"dateFinish", Date()}}),
                        "</SECTION>");
        }
        AppendStartTag(text, "\r\n\t\t<ROUTE",
                       Attributes({{"routeId", Number(Between(0, 20))},
                                   {"color", Int()},
                                   {"routeName", UserText()},
                                   {"dateStart", Date()},
                                   {"dateFinish", Date()}}),
                       "> ");
        text += inner + "\r\n\t\t</ROUTE>\r\n";
    }

    // Both ends are included and low must not be above high, which the distribution requires.
    int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_rng); }
    // The size must be at least 1; an empty list would ask for a number between 0 and -1.
    std::size_t Index(std::size_t size) { return static_cast<std::size_t>(Between(0, static_cast<int>(size) - 1)); }
    static std::string Number(std::int64_t n) { return std::to_string(n); }
    // The distribution by itself gives 0 up to the largest 32-bit value. About one draw in ten is
    // replaced by the smallest, whose sign and eleven characters test the far end of the number
    // format.
    std::string Int() {
        return Number(Between(0, 9) == 0 ? std::numeric_limits<std::int32_t>::min()
                                         : std::uniform_int_distribution<std::int32_t>()(m_rng));
    }
    // Choices are equally likely, and the list must not be empty.
    std::string Pick(std::initializer_list<const char*> choices) {
        return *std::next(choices.begin(), Between(0, static_cast<int>(choices.size()) - 1));
    }
    // A user's text of up to three pieces, each of them one that files and readers trip over.
    std::string UserText() {
        std::string text;
        for (int i = Between(0, 3); i > 0; --i) {
            // Pieces that look like tags must come back as text: if one were written unprotected,
            // a closing tag inside a name or description would end the element early. Blanks and
            // line breaks must not be trimmed, and joined pieces may end in either.
            text += Pick({"", "plain", " ", "\"quoted\"", "'apostrophe'", "a < b > c", "&amp; & &lt;", "Сергиев Посад",
                          "«Лавра»", "北京", "漢字かな", "\r\n\t", "</DESCRIPTION>", "<SECTION wayId=\"1\">", "</MAP>",
                          "=\"", "<DESCRIPTION>"});
        }
        return text;
    }
    std::string Date() {
        // The years fit in a signed 32-bit count of seconds from 1970, which runs out in January
        // 2038, whatever the zone.
        const int year = Between(1971, 2037);
        const int month = Between(1, 12);
        // Stops at 28 so that the day exists in every month, February included.
        const int day = Between(1, 28);
        // A date takes ten characters and the closing zero.
        char text[16];
        std::snprintf(text, sizeof text, "%.4d-%.2d-%.2d", year, month, day);
        return text;
    }

    // All draws share this one generator, so adding or moving a single draw changes everything
    // generated after it for the same seed.
    std::mt19937 m_rng;
    std::vector<std::int32_t> m_ways;  // the numbers of the ways so far
    std::int32_t m_nextWay = 1;
};

// A document read from the text and linked, as opening reads and links a file.
void Read(CItinerixDoc& doc, const std::string& text) {
    doc.ReadXml({}, text);
    // Comes after the whole text is read, since ways and sections are linked by number and may
    // name something that stands later.
    doc.LinkAfterLoad();
}

// The part common to places, ways and pictures. Texts stand in brackets so that an empty one, or
// blanks at its ends, shows up in a failed comparison.
void DescribeObject(std::ostream& out, const CMapObject& object) {
    const CRect& r = object.GetRect();
    out << " rect " << r.left << ',' << r.top << ',' << r.right << ',' << r.bottom << " z " << object.GetZOrder()
        << " seen " << object.GetDateSeen() << " id " << object.GetId() << " server " << object.GetServerId() << " name ["
        << object.GetName() << "] text [" << object.GetDescription() << "]";
}

// A linked end shows the number of the place it points to, an unlinked one the number kept from
// the file, such as "unlinked 900017". A link lost on reopening therefore changes the text even
// when the number is the same.
std::string PlaceNumber(const CPlace* place, std::int32_t fileNumber) {
    return place != nullptr ? std::to_string(place->GetId()) : "unlinked " + std::to_string(fileNumber);
}

// Every stored field, with links shown as the numbers of what they point to.
std::string Describe(const CItinerixDoc& doc) {
    std::ostringstream out;
    const CAuthor& a = doc.GetAuthor();
    out << "author [" << a.GetFirstName() << "][" << a.GetSecondName() << "][" << a.GetThirdName() << "] " << a.GetServerId()
        << ' ' << a.GetAge() << "\ntravel " << doc.GetDateBegin() << ' ' << doc.GetDateEnd() << ' ' << doc.GetTravelDateSeen()
        << " [" << doc.GetDescription() << "]\n";
    for (const auto& sheet : doc.GetSheets()) {
        out << "sheet " << sheet->GetId() << " [" << sheet->GetMapName() << "][" << sheet->GetMapDescription() << "]";
        const CRect& r = sheet->GetRect();
        out << r.left << ',' << r.top << ',' << r.right << ',' << r.bottom << ' ' << sheet->GetZOrder() << ' '
            << sheet->GetDateSeen() << '\n';
        for (const auto& place : sheet->GetPlaces()) {
            out << " place";
            DescribeObject(out, *place);
            out << " type " << place->GetPlaceType() << " level " << place->GetPlaceLevel() << " pict [" << place->GetPictUrl()
                << "] ways";
            // The ways are listed in the order the place holds them, so the comparison also
            // notices a changed order.
            for (const CWay* way : place->GetWays()) out << ' ' << way->GetId();
            out << '\n';
        }
        for (const auto& way : sheet->GetWays()) {
            out << " way";
            DescribeObject(out, *way);
            // Each end passes both its pointer and its file number, and the count of sections
            // shows whether the links from the routes reached the way.
            out << " from " << PlaceNumber(way->GetBegin(), way->GetBeginPlaceId()) << " to "
                << PlaceNumber(way->GetEnd(), way->GetEndPlaceId()) << " type " << way->GetWayType() << " level "
                << way->GetWayLevel() << " long " << way->GetWayLong() << " metric " << way->GetWayMetric() << " sections "
                << way->GetSections().size() << '\n';
        }
        for (const auto& picture : sheet->GetPictures()) {
            out << " picture";
            DescribeObject(out, *picture);
            out << " file [" << picture->GetFileUrl() << "]\n";
        }
    }
    for (const auto& route : doc.GetRoutes()) {
        out << "route " << route->GetId() << " [" << route->GetName() << "][" << route->GetDescription() << "] "
            << route->GetDateStart() << ' ' << route->GetDateFinish() << ' ' << route->GetColor() << '\n';
        for (const auto& section : route->GetSections()) {
            // Gives the stored way number and then the way actually linked, so "50012 ... way
            // none" is a normal result for a section that names no existing way.
            out << " section " << section->GetStartId() << ' ' << section->GetEndId() << ' ' << section->GetWayId() << ' '
                << section->GetDateStart() << ' ' << section->GetDateFinish() << " [" << section->GetDescription() << "] way "
                << (section->GetWay() != nullptr ? std::to_string(section->GetWay()->GetId()) : "none") << '\n';
        }
    }
    return out.str();
}

// Binary mode keeps line ends as they are on disk. A file that cannot be opened gives an empty
// string, so callers make sure first that it was saved.
std::string ReadBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Each seed goes from text to document and back to text, then to a first file, a second document
// and a second file. Every step is compared with the one before, so the failing check tells which
// step lost something.
TEST(RoundTrip, RandomDocumentsSaveOpenAndSaveToTheSameBytesAndData) {
    QTemporaryDir dir;
    const std::string first = dir.filePath("first.trv").toStdString();
    const std::string second = dir.filePath("second.trv").toStdString();
    for (unsigned seed = 1; seed <= 60; ++seed) {
        // Even seeds use a fixed zone three hours ahead of UTC, odd ones a zone behind UTC with
        // summer time, so a date that slips by an hour or a day shows. It is declared first and so
        // outlives both documents.
        model_test::ZoneGuard zone(seed % 2 == 0 ? "MSK-3" : "EST5EDT,M3.2.0,M11.1.0");
        const std::string text = CRandomTravel(seed).Text();
        CItinerixDoc original(nullptr, nullptr);
        Read(original, text);
        // An empty string stands for no broken link. This is checked before writing, since the
        // written text could match even if the pointers were wrong.
        EXPECT_EQ(link_check::BrokenLink(original), "") << seed;
        CAttributeMap unused;
        std::string written;
        original.WriteXml(unused, written);
        // Works only because the generator lays its text out exactly as WriteXml does; a change to
        // the written form has to be made in both.
        EXPECT_EQ(written, text) << "seed " << seed;
        original.SetEditMode(true);
        ASSERT_TRUE(original.OnSaveDocument(first)) << seed;

        CItinerixDoc reopened(nullptr, nullptr);
        ASSERT_TRUE(reopened.OnOpenDocument(first)) << seed;
        // Compares the data itself, links included, which equal bytes alone would not prove.
        EXPECT_EQ(Describe(reopened), Describe(original)) << "seed " << seed;
        reopened.SetEditMode(true);
        ASSERT_TRUE(reopened.OnSaveDocument(second)) << seed;
        // Saving what was just opened must change nothing, so opening and saving again cannot
        // slowly alter a travel.
        EXPECT_EQ(ReadBytes(second), ReadBytes(first)) << "seed " << seed;
    }
}

// Every kind of text and number the program writes stays within the travel schema.
TEST(RoundTrip, RandomDocumentsMeetTheTravelSchema) {
    QTemporaryDir dir;
    // The options come first and the loop adds the files behind them, so xmllint runs once for all
    // the travels.
    QStringList arguments{"--noout", "--schema", ITX_TRAVEL_SCHEMA};
    for (unsigned seed = 1; seed <= 20; ++seed) {
        CItinerixDoc doc(nullptr, nullptr);
        Read(doc, CRandomTravel(seed).Text());
        doc.SetEditMode(true);
        arguments << dir.filePath(QString::number(seed) + ".trv");
        // Stops at the first travel that cannot be saved, before xmllint is given a file that is
        // not there.
        ASSERT_TRUE(doc.OnSaveDocument(arguments.back().toStdString())) << seed;
    }
    QProcess xmllint;
    xmllint.start("xmllint", arguments);
    // Also fails when xmllint is not installed or cannot start, and then the error string says
    // why. The limit is one minute for all files together.
    ASSERT_TRUE(xmllint.waitForFinished(60000)) << xmllint.errorString().toStdString();
    // xmllint reports its verdict on each file on the error stream, the good ones included, so
    // this text is not empty when all goes well.
    const QString errors = QString::fromUtf8(xmllint.readAllStandardError());
    EXPECT_EQ(xmllint.exitCode(), 0) << errors.toStdString();
    // One "validates" for each seed, so this number must follow the limit of the loop. A rejected
    // file is reported as "fails to validate", which does not contain the word counted here.
    EXPECT_EQ(errors.count("validates"), 20) << errors.toStdString();
}

}  // namespace
