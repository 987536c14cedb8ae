// Writes the sample travel into a folder: default.trv, the pictures it shows and data.ini.
// The travel is made through the document's own operations, its dialogs answered by a
// script, and written by its own save.
// Usage: make_sample_travel FOLDER
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>

#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "model/doc_prompts.h"
#include "model/itinerix_doc.h"
#include "res/text/messages.h"

namespace {

namespace fs = std::filesystem;

// Answers every dialog with OK, once the values the builder asks for next are typed in.
class CTypingPrompts : public CDocPrompts {
public:
    // Each typing function stays set until the builder replaces it, so a second dialog of the same
    // kind would receive the same values again. An empty one accepts the dialog as the document
    // filled it.
    std::function<void(CMapSheet&)> sheet;
    std::function<void(CPlace&)> place;
    std::function<void(CWay&)> way;
    std::function<void(CPicture&)> picture;
    std::function<void(CRoute&)> route;

    // The text goes to stderr and the answer is Ok whatever buttons were offered, so a run never
    // stops to wait for a user.
    MsgResult MessageBox(const CDocMessage& message, MsgButtons, MsgIcon) override {
        std::cerr << FormatMessage(message) << '\n';
        return MsgResult::Ok;
    }
    bool EditSheet(CItinerixDoc&, CMapSheet& edited) override { return Type(sheet, edited); }
    // Values are typed into `edited` alone; the const place, the sheet and the three numbers play
    // no part in the answer.
    bool EditPlace(CItinerixDoc&, const CMapSheet&, const CPlace&, CPlace& edited, std::int32_t, std::int32_t,
                   std::int32_t) override {
        return Type(place, edited);
    }
    bool EditWay(CItinerixDoc&, const CWay&, CWay& edited) override { return Type(way, edited); }
    bool EditPicture(CItinerixDoc&, CPicture& edited, std::int32_t) override { return Type(picture, edited); }
    bool EditRoute(CItinerixDoc&, CRoute& edited) override { return Type(route, edited); }

private:
    // T is deduced from both arguments, so a dialog can be paired only with the typing function of
    // its own object type. The test for an empty function matters because calling an empty
    // std::function throws.
    template <class T>
    static bool Type(const std::function<void(T&)>& typing, T& edited) {
        if (typing) typing(edited);
        return true;
    }
};

// --- pictures -------------------------------------------------------------------------

// A new image starts with undefined pixels.
QImage Canvas() {
    // The scenes below draw with absolute coordinates for 180 by 120 pixels: another size here
    // would crop them or leave white margins.
    QImage image(180, 120, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// The gradient runs between the area's own corners, not the image's, so the same helper paints a
// sky or a band of water. QRect's bottom is top + height - 1: for the area (0, 80, 180, 40) the
// colours run from y = 80 to y = 119.
void Sky(QPainter& p, const QRect& area, const QColor& top, const QColor& bottom) {
    QLinearGradient gradient(area.topLeft(), area.bottomLeft());
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    p.fillRect(area, gradient);
}

// cx is the middle and baseY the bottom of the dome, which rises 1.3 widths and carries a cross 8
// pixels high. With baseY 30 and width 14 the tip is at 30 - 18.2 = 11.8 and the cross ends at
// 3.8. The painter is left with the cross's pen and the dome's brush, so a caller sets its own
// before drawing anything that should look different.
void OnionDome(QPainter& p, double cx, double baseY, double width, const QColor& color) {
    QPainterPath dome;
    dome.moveTo(cx - width / 2, baseY);
    // The first control point lies 0.75 widths from the middle while the base ends at 0.5, which
    // makes the sides bulge; the second, at 0.05, draws them in to a point. The next curve mirrors
    // this one, so a change to either factor belongs in both.
    dome.cubicTo(cx - width * 0.75, baseY - width * 0.7, cx - width * 0.05, baseY - width * 0.9, cx, baseY - width * 1.3);
    dome.cubicTo(cx + width * 0.05, baseY - width * 0.9, cx + width * 0.75, baseY - width * 0.7, cx + width / 2, baseY);
    dome.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPath(dome);
    // The dome was filled without an outline; lines drawn with NoPen would not show, so the cross
    // needs a pen again.
    p.setPen(QPen(QColor(120, 90, 20), 1.2));
    p.drawLine(QPointF(cx, baseY - width * 1.3), QPointF(cx, baseY - width * 1.3 - 8));
    p.drawLine(QPointF(cx - 3, baseY - width * 1.3 - 5), QPointF(cx + 3, baseY - width * 1.3 - 5));
}

// height is that of the walls alone; drums, domes and crosses rise above it. With groundY 80,
// width 60, height 30 and five domes the roof is at y = 50, the middle drum reaches 38.1 and its
// dome's tip about 16.7, so a caller must leave room above the walls.
void Church(QPainter& p, double left, double groundY, double width, double height, const QColor& walls,
            const QColor& domes, int domeCount) {
    p.setPen(QPen(QColor(150, 150, 150), 1));
    p.setBrush(walls);
    p.drawRect(QRectF(left, groundY - height, width, height));
    p.setBrush(QColor(70, 70, 80));
    // Windows start at 0.2, 0.45 and 0.7 of the width and are 0.1 wide, which leaves equal margins
    // of 0.2 at both sides. For a width of 60 they start 12, 27 and 42 from the left wall.
    for (int i = 0; i < 3; ++i) {
        p.drawRoundedRect(QRectF(left + width * (0.2 + 0.25 * i), groundY - height * 0.7, width * 0.1, height * 0.3), 3, 3);
    }
    for (int i = 0; i < domeCount; ++i) {
        // One dome needs its own case: the spacing divides by domeCount - 1, and 0.0 / 0 would
        // give a NaN position. Several domes spread from 0.15 to 0.85 of the width: with left 30,
        // width 60 and five domes the centres are 39, 49.5, 60, 70.5 and 81.
        const double cx = domeCount == 1 ? left + width / 2 : left + width * (0.15 + 0.7 * i / (domeCount - 1));
        // The dome at index domeCount / 2 is the large one: index 2 of five, the true middle. An
        // even count has no middle, and the one just right of it is enlarged.
        const double drum = domeCount == 1 || i == domeCount / 2 ? width * 0.22 : width * 0.14;
        // Set again on each pass, because OnionDome leaves the pen of its cross and the dome's
        // colour behind.
        p.setPen(Qt::NoPen);
        p.setBrush(walls.darker(105));
        p.drawRect(QRectF(cx - drum / 2, groundY - height - drum * 0.9, drum, drum * 0.9));
        OnionDome(p, cx, groundY - height - drum * 0.9, drum * 1.25, domes);
    }
}

QImage Lavra() {
    QImage image = Canvas();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    Sky(p, image.rect(), QColor(120, 170, 230), QColor(220, 235, 250));
    p.fillRect(QRect(0, 95, 180, 25), QColor(110, 150, 80));
    p.setPen(QPen(QColor(170, 160, 150), 1));
    p.setBrush(QColor(240, 235, 225));
    p.drawRect(QRect(5, 78, 170, 18));  // the monastery wall
    // Battlements 5 wide, every 10 pixels, drawn with the wall's pen and brush. They span y = 74
    // to 78 and so stand on the wall's top edge.
    for (int x = 5; x < 175; x += 10) p.drawRect(QRect(x, 74, 5, 4));
    // Painted after the wall, since the churches' ground at y = 80 is below the wall's top at 78:
    // they overlap it and hide that part.
    Church(p, 30, 80, 60, 30, QColor(245, 245, 240), QColor(40, 70, 160), 5);
    Church(p, 110, 80, 30, 22, QColor(245, 240, 230), QColor(212, 175, 55), 1);
    // Church has changed pen and brush, so the bell tower sets both anew.
    p.setPen(QPen(QColor(150, 150, 150), 1));
    p.setBrush(QColor(250, 250, 245));
    p.drawRect(QRectF(150, 30, 14, 50));  // the bell tower
    OnionDome(p, 157, 30, 14, QColor(212, 175, 55));
    return image;
}

QImage RostovOnNero() {
    QImage image = Canvas();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Sky and lake meet at y = 80 and together fill the 120 rows; moving the shore means changing
    // both rectangles, and the wall and towers that end there.
    Sky(p, QRect(0, 0, 180, 80), QColor(250, 190, 130), QColor(250, 230, 200));
    Sky(p, QRect(0, 80, 180, 40), QColor(90, 130, 170), QColor(40, 70, 110));  // lake Nero
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(225, 215, 200));
    p.drawRect(QRect(10, 66, 160, 14));
    for (int x = 20; x < 170; x += 36) {
        p.drawRect(QRect(x, 52, 12, 28));
        OnionDome(p, x + 6, 52, 14, QColor(90, 110, 90));
    }
    Church(p, 68, 66, 44, 26, QColor(235, 225, 210), QColor(110, 130, 150), 5);
    p.setPen(QPen(QColor(255, 255, 255, 90), 1));
    // The remainders give the ripples uneven ends without random numbers, so each run draws the
    // same picture. At y = 88 the line runs from 15 + 8 = 23 to 165 - 28 = 137, at y = 94 from 29
    // to 161.
    for (int y = 88; y < 120; y += 6) p.drawLine(QPoint(15 + y % 20, y), QPoint(165 - y % 30, y));
    return image;
}

QImage VolgaAtPlyos() {
    QImage image = Canvas();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    Sky(p, QRect(0, 0, 180, 70), QColor(150, 180, 220), QColor(235, 240, 245));
    QPainterPath hill;
    hill.moveTo(0, 75);
    hill.cubicTo(40, 40, 90, 45, 130, 70);
    hill.lineTo(180, 78);
    // The hill is carried down to the image's lower edge; the river, painted later from y = 85,
    // covers its foot, so no white gap can open between them.
    hill.lineTo(180, 120);
    hill.lineTo(0, 120);
    hill.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(80, 130, 60));
    p.drawPath(hill);
    Sky(p, QRect(0, 85, 180, 35), QColor(70, 110, 150), QColor(30, 60, 100));  // the Volga
    // The hill's crest is at y = 50 near x = 65, so a church with its ground at 56 has its foot
    // within the slope. It has to come after the hill to be seen.
    Church(p, 50, 56, 22, 16, QColor(245, 245, 240), QColor(60, 80, 60), 1);
    p.setBrush(QColor(200, 80, 60));
    p.drawPolygon(QPolygonF({QPointF(110, 100), QPointF(150, 100), QPointF(143, 107), QPointF(116, 107)}));
    p.setPen(QPen(Qt::white, 1.5));
    p.drawLine(QPointF(128, 100), QPointF(128, 86));
    return image;
}

QImage GoldenGate() {
    QImage image = Canvas();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    Sky(p, image.rect(), QColor(100, 150, 215), QColor(215, 230, 245));
    p.fillRect(QRect(0, 100, 180, 20), QColor(150, 140, 120));
    p.setPen(QPen(QColor(160, 150, 130), 1));
    p.setBrush(QColor(240, 232, 215));
    p.drawRect(QRect(40, 45, 100, 56));
    p.setBrush(QColor(60, 50, 40));
    QPainterPath arch;
    arch.moveTo(75, 101);
    arch.lineTo(75, 68);
    // Qt measures these angles counterclockwise from three o'clock. Starting at 180 is the left
    // end, (75, 68), where the line before stopped; the sweep of -180 passes over the top to (105,
    // 68). A positive sweep would bend the arch downwards.
    arch.arcTo(QRectF(75, 56, 30, 24), 180, -180);
    arch.lineTo(105, 101);
    arch.closeSubpath();
    p.drawPath(arch);
    p.setBrush(QColor(245, 240, 228));
    p.drawRect(QRect(68, 28, 44, 17));
    OnionDome(p, 90, 28, 22, QColor(212, 175, 55));
    return image;
}

// The format is named, so it does not depend on the file's extension. A failure is reported with
// its path here, and the caller needs only the result.
bool SavePicture(const QImage& image, const fs::path& path) {
    if (image.save(QString::fromStdString(path.string()), "PNG")) return true;
    std::cerr << "cannot write " << path << '\n';
    return false;
}

// --- the travel -----------------------------------------------------------------------

struct CSheetPlan {
    // The plans hold bare pointers to string literals. These live as long as the program, so a
    // copy of a plan captured in a typing function stays valid after the plan itself is gone.
    const char* name;
    const char* description;
    const char* seen;
};

struct CPlacePlan {
    const char* name;
    int x, y;
    // Positions counted from 0 in the lists of data.ini, not the ids written there, which start at
    // 1.
    std::int32_t type, level;
    const char* description;
};

// A section from `from` along the way to its other end.
struct CLegPlan {
    // Route, way and place belong to the document and are only pointed to here; they must have
    // been made before the plan and must not be deleted while it is in use.
    const CRoute* route;
    const CWay* way;
    const CPlace* from;
    const char* start;
    const char* finish;
    const char* description;
};

struct CRoutePlan {
    const char* name;
    const char* description;
    const char* start;
    const char* finish;
    std::uint32_t color;  // 0x00BBGGRR
};

// Makes the travel's objects as the user would, through the document's operations, typing
// each one's values into its dialog.
class CSampleBuilder {
public:
    // Both are held by reference and must outlive the builder. The prompts must be the ones the
    // document was constructed with, otherwise the typed values reach none of its dialogs.
    CSampleBuilder(CItinerixDoc& doc, CTypingPrompts& prompts) : m_doc(doc), m_prompts(prompts) {}

    void EditSheet(CItinerixDoc::SheetEntry sheet, const CSheetPlan& plan) {
        // The typing comes before the operation here and in the methods below, because the dialog
        // is answered inside the document's call.
        TypeSheet(plan);
        m_doc.EditSheet(sheet);
    }

    CItinerixDoc::SheetEntry NewSheet(const CSheetPlan& plan) {
        TypeSheet(plan);
        return m_doc.NewSheet();
    }

    const CPlace* Place(CItinerixDoc::SheetEntry sheet, const CPlacePlan& plan) {
        // The plan is captured by copy: the function stays in the prompts after this call, when a
        // plan passed as a temporary no longer exists.
        m_prompts.place = [plan](CPlace& place) {
            // x and y are the box's top left corner, and each box is 130 by 36: a place at (80,
            // 640) fills 80 to 210 across and 640 to 676 down.
            place.SetRect({plan.x, plan.y, plan.x + 130, plan.y + 36});
            place.SetName(plan.name);
            place.SetPlaceType(plan.type);
            place.SetPlaceLevel(plan.level);
            place.SetDescription(plan.description);
        };
        m_doc.InsertPlace(sheet, plan.x, plan.y);
        // The new place is taken to be the last in the sheet's list, so it must be read before
        // anything else is added there. Way relies on the same order.
        return (*sheet)->GetPlaces().back();
    }

    // The sheet is the one that stores the way; its two places may lie on different sheets.
    const CWay* Way(CItinerixDoc::SheetEntry sheet, const CPlace* from, const CPlace* to, double km, std::int32_t type,
                    std::int32_t level, const char* description) {
        m_prompts.way = [=](CWay& way) {
            way.SetWayLong(km);
            way.SetWayType(type);
            way.SetWayLevel(level);
            // Position 0 is the first metric of data.ini, the kilometre, which the length is given
            // in.
            way.SetWayMetric(0);
            way.SetDescription(description);
        };
        m_doc.ConnectPlaces(sheet, from, to);
        return (*sheet)->GetWays().back();
    }

    // The dialog loads the chosen file, as its OK does.
    void Picture(CItinerixDoc::SheetEntry sheet, const fs::path& file, int x, int y, const char* name,
                 const char* description) {
        // The date is read when the function is made, so the sheet must have its own date by then;
        // the picture takes it over. The file's path is set before the reload, which is given no
        // path of its own.
        m_prompts.picture = [file = file.string(), name, description, seen = (*sheet)->GetDateSeen()](CPicture& picture) {
            picture.SetFileUrl(file);
            picture.ReloadImage();
            picture.SetName(name);
            picture.SetDescription(description);
            picture.SetDateSeen(seen);
        };
        m_doc.InsertPicture(sheet, x, y);
    }

    const CRoute* Route(const CRoutePlan& plan) {
        m_prompts.route = [plan](CRoute& route) {
            route.SetName(plan.name);
            route.SetDescription(plan.description);
            route.SetDateStart(ParseDate(plan.start));
            route.SetDateFinish(ParseDate(plan.finish));
        };
        const CRoute* route = *m_doc.NewRoute();
        // The colour is not typed into the dialog: it is a separate operation of the document,
        // possible only once the route exists.
        m_doc.SetRouteColor(route, plan.color);
        return route;
    }

    // Added at the end of its route and filled in as a section form stores it.
    void Leg(const CLegPlan& plan) {
        const CSection* section = m_doc.AddRouteSection(plan.route, plan.from);
        // A way can be travelled from either end, so the destination is whichever end the leg does
        // not start from. `from` must be one of the two: any other place would yield the way's
        // begin.
        const CPlace* to = plan.way->GetBegin() == plan.from ? plan.way->GetEnd() : plan.way->GetBegin();
        m_doc.StoreSection({section, plan.from, plan.way, to, ParseDate(plan.start), ParseDate(plan.finish),
                            plan.description},
                           CItinerixDoc::CSectionField::kWay);
    }

private:
    void TypeSheet(const CSheetPlan& plan) {
        m_prompts.sheet = [plan](CMapSheet& sheet) {
            sheet.SetMapName(plan.name);
            sheet.SetMapDescription(plan.description);
            // Both sheets get this size, and all place boxes must fit in it: the furthest reach
            // 930 + 130 = 1060 across and 640 + 36 = 676 down.
            sheet.SetRect({0, 0, 1100, 760});
            sheet.SetDateSeen(ParseDate(plan.seen));
        };
    }

    CItinerixDoc& m_doc;
    CTypingPrompts& m_prompts;
};

// The order of the entries counts as well as their ids, because the constants below are positions:
// the pier is position 5 and has id 6. An entry inserted in the middle would shift the meaning of
// those after it.
constexpr const char* kDataIni =
    "<metric id=\"1\">км</metric>\r\n"
    "<metric id=\"2\">верста</metric>\r\n"
    "<metric id=\"3\">миля</metric>\r\n"
    "<metric id=\"4\">м</metric>\r\n"
    "<placetype id=\"1\">Город</placetype>\r\n"
    "<placetype id=\"2\">Село</placetype>\r\n"
    "<placetype id=\"3\">Монастырь</placetype>\r\n"
    "<placetype id=\"4\">Кремль</placetype>\r\n"
    "<placetype id=\"5\">Музей</placetype>\r\n"
    "<placetype id=\"6\">Пристань</placetype>\r\n"
    "<placetype id=\"7\">Ночлег</placetype>\r\n"
    "<placelevel id=\"1\">Обязательно посетить</placelevel>\r\n"
    "<placelevel id=\"2\">Стоит заехать</placelevel>\r\n"
    "<placelevel id=\"3\">По пути</placelevel>\r\n"
    "<placelevel id=\"4\">Проездом</placelevel>\r\n"
    "<waytype id=\"1\">Автодорога</waytype>\r\n"
    "<waytype id=\"2\">Железная дорога</waytype>\r\n"
    "<waytype id=\"3\">Река</waytype>\r\n"
    "<waytype id=\"4\">Пешая тропа</waytype>\r\n"
    "<waytype id=\"5\">Просёлок</waytype>\r\n"
    "<waylevel id=\"1\">Федеральная трасса</waylevel>\r\n"
    "<waylevel id=\"2\">Региональная дорога</waylevel>\r\n"
    "<waylevel id=\"3\">Местная дорога</waylevel>\r\n"
    "<waylevel id=\"4\">Бездорожье</waylevel>\r\n";

// Place types and levels as positions in the lists above.
enum : std::int32_t { kTown = 0, kVillage = 1, kMonastery = 2, kKremlin = 3, kPier = 5 };
enum : std::int32_t { kMustSee = 0, kWorthIt = 1, kOnTheWay = 2 };
// These index the waytype list and the next line the waylevel list: kRiver, 2, is the third way
// type, with id 3.
enum : std::int32_t { kRoad = 0, kRailway = 1, kRiver = 2 };
enum : std::int32_t { kFederal = 0, kRegional = 1, kLocal = 2 };

// The pictures are written first, since the picture dialogs load them from the folder while the
// travel is being built; the first one that cannot be written ends the work before data.ini or the
// travel is started.
bool WriteSample(const fs::path& folder) {
    // Used by position, both for saving and when the pictures are put on their sheets: 0 and 3 go
    // to the southern sheet, 1 and 2 to the northern.
    const fs::path pictures[] = {folder / "lavra.png", folder / "rostov.png", folder / "plyos.png",
                                 folder / "golden_gate.png"};
    if (!SavePicture(Lavra(), pictures[0]) || !SavePicture(RostovOnNero(), pictures[1]) ||
        !SavePicture(VolgaAtPlyos(), pictures[2]) || !SavePicture(GoldenGate(), pictures[3])) {
        return false;
    }
    // Binary mode keeps the \r\n as written on platforms that translate line ends. The stream is a
    // temporary, so the file is closed by the end of this statement, before the document is made.
    std::ofstream(folder / "data.ini", std::ios::binary) << kDataIni;

    // Declared before the document, which is given a pointer to it, and therefore destroyed after
    // it.
    CTypingPrompts prompts;
    CItinerixDoc doc(nullptr, &prompts);
    // The first sheet takes the travel's date as it is made.
    doc.SetTravelData({ParseDate("2003-07-05"), ParseDate("2003-07-19"), ParseDate("2003-08-01"),
                       "Малое Золотое кольцо на машине: из Москвы по Ярославскому шоссе на север до Костромы, "
                       "обратно по Волге через Плёс и через Суздаль и Владимир."});
    doc.OnNewDocument();
    CAuthor author;
    author.SetFirstName("Иван");
    author.SetSecondName("Сидоров");
    author.SetThirdName("Петрович");
    author.SetAge(34);
    doc.SetAuthor(author);

    CSampleBuilder build(doc, prompts);
    // The new document must already hold its first sheet here. This entry is used long after the
    // second sheet is added, so adding a sheet must not invalidate it.
    const auto south = doc.GetSheets().begin();
    build.EditSheet(south, {"Московская и Владимирская земли", "От Москвы до Переславля и от Суздаля обратно.", "2003-07-05"});
    const auto north = build.NewSheet({"Ярославская, Костромская и Ивановская земли", "Волжская часть кольца.", "2003-07-09"});

    const CPlace* moscow = build.Place(south, {"Москва", 80, 640, kTown, kOnTheWay, "Старт и финиш, ВДНХ."});
    const CPlace* sergiev = build.Place(south, {"Сергиев Посад", 120, 420, kMonastery, kMustSee,
                                          "Троице-Сергиева лавра, Успенский собор, колокольня."});
    const CPlace* pereslavl = build.Place(south, {"Переславль-Залесский", 160, 160, kTown, kWorthIt,
                                            "Плещеево озеро, Горицкий монастырь, ботик Петра I."});
    const CPlace* suzdal = build.Place(south, {"Суздаль", 760, 150, kKremlin, kMustSee,
                                         "Кремль, Спасо-Евфимиев монастырь, музей деревянного зодчества."});
    const CPlace* vladimir = build.Place(south, {"Владимир", 700, 420, kTown, kMustSee,
                                           "Золотые ворота, Успенский и Дмитриевский соборы."});
    const CPlace* bogolyubovo = build.Place(south, {"Боголюбово", 930, 330, kVillage, kWorthIt,
                                              "Церковь Покрова на Нерли: полтора километра пешком по лугу."});
    const CPlace* rostov = build.Place(north, {"Ростов Великий", 140, 600, kKremlin, kMustSee,
                                         "Ростовский кремль на берегу озера Неро, звоны."});
    const CPlace* yaroslavl = build.Place(north, {"Ярославль", 200, 300, kTown, kMustSee,
                                            "Церковь Ильи Пророка, Стрелка, набережная Волги."});
    const CPlace* kostroma = build.Place(north, {"Кострома", 560, 140, kTown, kWorthIt,
                                           "Ипатьевский монастырь, торговые ряды."});
    const CPlace* plyos = build.Place(north, {"Плёс", 860, 300, kPier, kWorthIt, "Левитановские места, пристань."});
    const CPlace* ivanovo = build.Place(north, {"Иваново", 820, 560, kTown, kOnTheWay, "Ночлег."});

    const CWay* w1 = build.Way(south, moscow, sergiev, 72, kRoad, kFederal, "Ярославское шоссе, М8.");
    const CWay* w2 = build.Way(south, sergiev, pereslavl, 68, kRoad, kFederal, "");
    // This way crosses sheets: it starts on the southern one and is stored with its end on the
    // northern. The way from Ivanovo to Suzdal does the reverse.
    const CWay* w3 = build.Way(north, pereslavl, rostov, 66, kRoad, kFederal, "Через Петровское.");
    const CWay* w4 = build.Way(north, rostov, yaroslavl, 57, kRoad, kFederal, "");
    const CWay* w5 = build.Way(north, yaroslavl, kostroma, 80, kRoad, kRegional, "Вдоль Волги через Красный Профинтерн.");
    const CWay* w6 = build.Way(north, kostroma, plyos, 72, kRiver, kRegional, "Теплоходом по Волге.");
    const CWay* w7 = build.Way(north, plyos, ivanovo, 71, kRoad, kRegional, "");
    const CWay* w8 = build.Way(south, ivanovo, suzdal, 78, kRoad, kRegional, "Через Лежнево.");
    const CWay* w9 = build.Way(south, suzdal, bogolyubovo, 31, kRoad, kLocal, "");
    const CWay* w10 = build.Way(south, bogolyubovo, vladimir, 11, kRoad, kRegional, "");
    const CWay* w11 = build.Way(south, vladimir, moscow, 185, kRailway, kFederal, "Электричкой с Курского вокзала.");

    build.Picture(south, pictures[0], 330, 400, "Троице-Сергиева лавра", "Вид от Пафнутьева сада.");
    build.Picture(south, pictures[3], 440, 610, "Золотые ворота", "Владимир, 1164 год.");
    build.Picture(north, pictures[1], 380, 540, "Ростов с озера Неро", "");
    build.Picture(north, pictures[2], 640, 330, "Волга у Плёса", "Вечер на Соборной горе.");

    // Blue is the high byte in this order: 0xC00000 is blue 192 without green or red, where the
    // usual RGB reading would give a dark red.
    const CRoute* there = build.Route({"Туда: по Ярославской дороге", "Пять дней, ночёвки в Переславле, Ростове и Ярославле.",
                                       "2003-07-05", "2003-07-11", 0xC00000});  // blue
    const CRoute* back = build.Route({"Обратно: Волгой и через Владимир", "Теплоход до Плёса, дальше снова на машине.",
                                      "2003-07-13", "2003-07-19", 0x008000});  // green
    // Legs are appended to their route in this order, so it is the order of travel: each starts
    // where the one before ended, the second route starts in Kostroma, where the first stops, and
    // the last leg returns to Moscow.
    const CLegPlan legs[] = {
        {there, w1, moscow, "2003-07-05", "2003-07-05", "Выехали в семь утра."},
        {there, w2, sergiev, "2003-07-06", "2003-07-06", ""},
        {there, w3, pereslavl, "2003-07-07", "2003-07-07", "Купались в Плещеевом озере."},
        {there, w4, rostov, "2003-07-09", "2003-07-09", ""},
        {there, w5, yaroslavl, "2003-07-11", "2003-07-11", ""},
        {back, w6, kostroma, "2003-07-13", "2003-07-13", "Теплоход «Москва-86»."},
        {back, w7, plyos, "2003-07-14", "2003-07-14", ""},
        {back, w8, ivanovo, "2003-07-15", "2003-07-15", ""},
        {back, w9, suzdal, "2003-07-17", "2003-07-17", "Покров на Нерли."},
        {back, w10, bogolyubovo, "2003-07-18", "2003-07-18", ""},
        {back, w11, vladimir, "2003-07-19", "2003-07-19", ""},
    };
    for (const CLegPlan& leg : legs) build.Leg(leg);

    // Switched on before the save, as documents have a message of their own for saving in view
    // mode, MsgCode::SaveInViewMode.
    doc.SetEditMode(true);
    return doc.OnSaveDocument((folder / "default.trv").string());
}

}  // namespace

// Exit codes: 0 when the travel was saved, 1 when a picture or the save failed, 2 for a wrong
// number of arguments.
int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::cerr << "usage: make_sample_travel FOLDER\n";
        return 2;
    }
    // Must precede the application object, whose constructor picks the platform plugin. The
    // offscreen one needs no display, and this replaces any value already in the environment.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    return WriteSample(fs::path(argv[1])) ? 0 : 1;
}
