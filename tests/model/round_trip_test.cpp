// Documents built at random through the model save, open and save again to the same bytes
// and the same data.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <QProcess>
#include <QTemporaryDir>

#include "model/itinerix_doc.h"
#include "model/model_access.h"
#include "model_test_support.h"

namespace {

class CRandomTravel {
public:
    explicit CRandomTravel(unsigned seed) : m_rng(seed) {}

    void Fill(CItinerixDoc& doc) {
        CAuthor author;
        author.SetFirstName(Text());
        author.SetSecondName(Text());
        author.SetThirdName(Text());
        author.SetServerId(Int());
        author.SetAge(Between(-5, 120));
        doc.SetAuthor(author);
        CTravelData travel;
        travel.m_dateBegin = Date();
        travel.m_dateEnd = Date();
        travel.m_travelDateSeen = Date();
        travel.m_description = Text();
        doc.SetTravelData(travel);

        std::int32_t nextPlace = 1;
        std::vector<const CPlace*> allPlaces;
        const int sheets = Between(0, 3);
        for (int s = 0; s < sheets; ++s) {
            auto sheet = std::make_unique<CMapSheet>(&doc, Date(), Between(1, 50));
            Geometry(*sheet);
            CModelAccess::MapName(*sheet) = Text();
            CModelAccess::MapDescription(*sheet) = Text();
            for (int i = Between(0, 6); i > 0; --i) {
                auto place = std::make_unique<CPlace>(nextPlace);
                nextPlace += Between(1, 3);
                Geometry(*place);
                CModelAccess::Name(*place) = Text();
                CModelAccess::Description(*place) = Text();
                CModelAccess::ServerId(*place) = Int();
                CModelAccess::PlaceType(*place) = Between(-1, 5);
                CModelAccess::PlaceLevel(*place) = Between(-1, 5);
                CModelAccess::PictUrl(*place) = Text();
                allPlaces.push_back(place.get());
                CModelAccess::Places(*sheet).push_back(std::move(place));
            }
            for (int i = Between(0, 3); i > 0; --i) {
                auto picture = std::make_unique<CPicture>();
                Geometry(*picture);
                CModelAccess::Name(*picture) = Text();
                CModelAccess::Description(*picture) = Text();
                CModelAccess::FileUrl(*picture) = Pick({"", "lavra.png", "фото 1.jpg", "a&b'.png", "no such image.png"});
                CModelAccess::Pictures(*sheet).push_back(std::move(picture));
            }
            doc.AppendSheet(std::move(sheet));
        }

        // Ways are stored on the sheet of one of their ends, as the join gesture leaves them;
        // some have an end the file numbers cannot link.
        std::int32_t nextWay = 1;
        for (const auto& sheet : doc.GetSheets()) {
            if (sheet->GetPlaces().empty()) continue;
            for (int i = Between(0, 5); i > 0; --i) {
                const CPlace* here = sheet->GetPlaces()[Index(sheet->GetPlaces().size())];
                const CPlace* other = allPlaces[Index(allPlaces.size())];
                auto way = std::make_unique<CWay>(nextWay, CModelAccess::Mutable(nullptr), CModelAccess::Mutable(nullptr));
                nextWay += Between(1, 2);
                if (other == here || Between(0, 5) == 0) {
                    CModelAccess::Begin(*way) = CModelAccess::Mutable(here);
                    CModelAccess::EndPlaceId(*way) = 900000 + Between(0, 99);
                } else if (Between(0, 1) == 0) {
                    CModelAccess::Begin(*way) = CModelAccess::Mutable(here);
                    CModelAccess::End(*way) = CModelAccess::Mutable(other);
                } else {
                    CModelAccess::Begin(*way) = CModelAccess::Mutable(other);
                    CModelAccess::End(*way) = CModelAccess::Mutable(here);
                }
                for (const CPlace* end : {CModelAccess::Begin(*way), CModelAccess::End(*way)}) {
                    if (end != nullptr) CModelAccess::Ways(*end).push_back(CModelAccess::Mutable(way.get()));
                }
                Geometry(*way);
                CModelAccess::Name(*way) = Text();
                CModelAccess::Description(*way) = Text();
                CModelAccess::ServerId(*way) = Int();
                CModelAccess::WayType(*way) = Between(-1, 5);
                CModelAccess::WayLevel(*way) = Between(-1, 5);
                CModelAccess::WayMetric(*way) = Between(-1, 5);
                CModelAccess::WayLong(*way) = Between(-400, 400000) / 4.0;
                m_ways.push_back(way.get());
                CModelAccess::Ways(*sheet).push_back(std::move(way));
            }
        }

        for (int r = Between(0, 3); r > 0; --r) {
            auto route = std::make_unique<CRoute>(Between(0, 20));
            CModelAccess::Name(*route) = Text();
            CModelAccess::Description(*route) = Text();
            CModelAccess::DateStart(*route) = Date();
            CModelAccess::DateFinish(*route) = Date();
            CModelAccess::Color(*route) = static_cast<std::uint32_t>(Int());
            for (int i = Between(0, 4); i > 0; --i) {
                const CSection* section = route->AddSection();
                CModelAccess::DateStart(*section) = Date();
                CModelAccess::DateFinish(*section) = Date();
                CModelAccess::Description(*section) = Text();
                CModelAccess::StartId(*section) = Int();
                CModelAccess::EndId(*section) = Int();
                if (!m_ways.empty() && Between(0, 3) != 0) {
                    const CWay* way = m_ways[Index(m_ways.size())];
                    CModelAccess::WayId(*section) = way->GetId();
                    CModelAccess::Mutable(section)->SetWay(CModelAccess::Mutable(way));
                } else {
                    CModelAccess::WayId(*section) = Between(0, 1) == 0 ? 0 : 50000 + Between(0, 99);
                }
            }
            doc.AppendRoute(std::move(route));
        }
    }

private:
    int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_rng); }
    std::size_t Index(std::size_t size) { return static_cast<std::size_t>(Between(0, static_cast<int>(size) - 1)); }
    std::int32_t Int() {
        return Between(0, 9) == 0 ? std::numeric_limits<std::int32_t>::min()
                                  : std::uniform_int_distribution<std::int32_t>()(m_rng);
    }
    std::string Pick(std::initializer_list<const char*> choices) {
        return *std::next(choices.begin(), Between(0, static_cast<int>(choices.size()) - 1));
    }
    std::string Text() {
        std::string text;
        for (int i = Between(0, 3); i > 0; --i) {
            text += Pick({"", "plain", " ", "\"quoted\"", "'apostrophe'", "a < b > c", "&amp; & &lt;", "Сергиев Посад",
                          "«Лавра»", "北京", "漢字かな", "\r\n\t", "</DESCRIPTION>", "<SECTION wayId=\"1\">", "</MAP>",
                          "=\"", "<DESCRIPTION>"});
        }
        return text;
    }
    DateValue Date() {
        const std::string text = std::to_string(Between(1971, 2037)) + "-" + std::to_string(Between(1, 12)) + "-" +
                                 std::to_string(Between(1, 28));
        return ParseDate(text);
    }
    void Geometry(const CMapObject& object) {
        CModelAccess::Rect(object).left = Between(-100000, 100000);
        CModelAccess::Rect(object).top = Between(-100000, 100000);
        CModelAccess::Rect(object).right = object.GetRect().left + Between(-500, 2000);
        CModelAccess::Rect(object).bottom = object.GetRect().top + Between(-500, 2000);
        CModelAccess::ZOrder(object) = Between(-10, 10);
        CModelAccess::DateSeen(object) = Date();
    }

    std::mt19937 m_rng;
    std::vector<const CWay*> m_ways;
};

void DescribeObject(std::ostream& out, const CMapObject& object) {
    const CRect& r = object.GetRect();
    out << " rect " << r.left << ',' << r.top << ',' << r.right << ',' << r.bottom << " z " << object.GetZOrder()
        << " seen " << object.GetDateSeen() << " id " << object.GetId() << " server " << object.GetServerId() << " name ["
        << object.GetName() << "] text [" << object.GetDescription() << "]";
}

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
            for (const CWay* way : place->GetWays()) out << ' ' << way->GetId();
            out << '\n';
        }
        for (const auto& way : sheet->GetWays()) {
            out << " way";
            DescribeObject(out, *way);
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
            out << " section " << section->GetStartId() << ' ' << section->GetEndId() << ' ' << section->GetWayId() << ' '
                << section->GetDateStart() << ' ' << section->GetDateFinish() << " [" << section->GetDescription() << "] way "
                << (section->GetWay() != nullptr ? std::to_string(section->GetWay()->GetId()) : "none") << '\n';
        }
    }
    return out.str();
}

std::string ReadBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(RoundTrip, RandomDocumentsSaveOpenAndSaveToTheSameBytesAndData) {
    QTemporaryDir dir;
    const std::string first = dir.filePath("first.trv").toStdString();
    const std::string second = dir.filePath("second.trv").toStdString();
    for (unsigned seed = 1; seed <= 60; ++seed) {
        model_test::ZoneGuard zone(seed % 2 == 0 ? "MSK-3" : "EST5EDT,M3.2.0,M11.1.0");
        CItinerixDoc original(nullptr, nullptr);
        CRandomTravel(seed).Fill(original);
        original.SetEditMode(true);
        ASSERT_TRUE(original.OnSaveDocument(first)) << seed;

        CItinerixDoc reopened(nullptr, nullptr);
        ASSERT_TRUE(reopened.OnOpenDocument(first)) << seed;
        EXPECT_EQ(Describe(reopened), Describe(original)) << "seed " << seed;
        reopened.SetEditMode(true);
        ASSERT_TRUE(reopened.OnSaveDocument(second)) << seed;
        EXPECT_EQ(ReadBytes(second), ReadBytes(first)) << "seed " << seed;
    }
}

// Every kind of text and number the program writes stays within the travel schema.
TEST(RoundTrip, RandomDocumentsMeetTheTravelSchema) {
    QTemporaryDir dir;
    QStringList arguments{"--noout", "--schema", ITX_TRAVEL_SCHEMA};
    for (unsigned seed = 1; seed <= 20; ++seed) {
        CItinerixDoc doc(nullptr, nullptr);
        CRandomTravel(seed).Fill(doc);
        doc.SetEditMode(true);
        arguments << dir.filePath(QString::number(seed) + ".trv");
        ASSERT_TRUE(doc.OnSaveDocument(arguments.back().toStdString())) << seed;
    }
    QProcess xmllint;
    xmllint.start("xmllint", arguments);
    ASSERT_TRUE(xmllint.waitForFinished(60000)) << xmllint.errorString().toStdString();
    const QString errors = QString::fromUtf8(xmllint.readAllStandardError());
    EXPECT_EQ(xmllint.exitCode(), 0) << errors.toStdString();
    EXPECT_EQ(errors.count("validates"), 20) << errors.toStdString();
}

}  // namespace
